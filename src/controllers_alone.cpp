// Links the controllers with the core alone (see CMakeLists.txt): nothing here runs.
int main() {
    return 0;
}
