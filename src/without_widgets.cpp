// Links the core and the controllers alone, without Qt Widgets (see CMakeLists.txt): nothing here
// runs.
int main() {
    return 0;
}
