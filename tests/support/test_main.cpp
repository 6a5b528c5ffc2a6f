#include "support/test_main.h"

#include "support/dialog_clock.h"

#include <QByteArray>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace OvraTest {
namespace {

std::map<std::string, Runner>& registered() {
    static std::map<std::string, Runner> tests;
    return tests;
}

// The file's path below tests/: from the absolute path the build gives the compiler, or from the
// path relative to the build folder that a compiler cache with a base folder gives it instead
// ("../tests/views/tst_x.cpp").
std::string pathBelowTests(const std::string& sourceFile) {
    const std::string root = OVRA_TESTS_SOURCE_DIR "/";
    if (sourceFile.compare(0, root.size(), root) == 0) return sourceFile.substr(root.size());
    std::string path = sourceFile;
    while (path.rfind("../", 0) == 0 || path.rfind("./", 0) == 0) path.erase(0, path.find('/') + 1);
    if (path.rfind("tests/", 0) == 0) path.erase(0, 6);
    return path;
}

// "<tests>/views/settings/tst_category_tab.cpp" -> "views_settings_category_tab"; a file directly
// in tests/ is of the "app" area.
std::string testName(const std::string& sourceFile) {
    const std::string path = pathBelowTests(sourceFile);
    const std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string("app") : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : folder)
        if (c == '/') c = '_';
    if (file.rfind("tst_", 0) == 0) file.erase(0, 4);
    if (const std::size_t dot = file.rfind('.'); dot != std::string::npos) file.erase(dot);
    return folder + '_' + file;
}

void listTests(std::FILE* out) {
    for (const auto& [name, run] : registered()) std::fprintf(out, "%s\n", name.c_str());
}

}  // namespace

bool registerTests(const char* sourceFile, Runner run) {
    const bool added = registered().emplace(testName(sourceFile), run).second;
    if (!added) std::fprintf(stderr, "two test files named %s\n", testName(sourceFile).c_str());
    return added;
}

int runRegisteredTests(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "--list") {
        listTests(stdout);
        return 0;
    }
    const auto found = registered().find(name);
    if (found == registered().end()) {
        std::fprintf(stderr, "usage: %s TEST [QTest options]\n", argc > 0 ? argv[0] : "test");
        if (!name.empty()) std::fprintf(stderr, "no test named %s\n", name.c_str());
        std::fprintf(stderr, "the tests of this program:\n");
        listTests(stderr);
        return 2;
    }
    DialogClock::install();
    // The test sees the program's name and the options after the test's name.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(int(arguments.size()) - 1, arguments.data());
}

}  // namespace OvraTest
