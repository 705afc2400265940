/*
 * Keeps a table of test runs by name and starts the one the first argument names. The table fills
 * during static initialisation, before main() looks anything up.
 */
#include "TestMain.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace pagesmith::test {
namespace {

// A local static is built on first use, so registrations work in whatever order the source files
// initialise.
std::map<std::string, TestRun>& registry() {
    static std::map<std::string, TestRun> runs;
    return runs;
}

// "tests/ui/test_undo.cpp" -> "test_undo"
std::string fileStem(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the name starts at the beginning.
    const auto nameStart = path.find_last_of('/') + 1;
    return path.substr(nameStart, path.find_last_of('.') - nameStart);
}

int listTests(const char* program) {
    std::fprintf(stderr, "usage: %s TEST [QtTest arguments]\nTEST is one of:\n", program);
    for (const auto& [name, run] : registry()) {
        std::fprintf(stderr, "  %s\n", name.c_str());
    }
    return 2;
}

} // namespace

bool registerTest(const char* sourcePath, TestRun run) {
    registry().emplace(fileStem(sourcePath), run);
    return true;
}

} // namespace pagesmith::test

int main(int argc, char* argv[]) {
    using pagesmith::test::registry;
    if (argc < 2 || !registry().contains(argv[1])) {
        return pagesmith::test::listTests(argv[0]);
    }
    // The test sees the program's name and the arguments after the test's own.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    // For "tests test_undo -v2", argc is 3 and the test gets 2: the program's name and "-v2".
    return registry().at(argv[1])(argc - 1, arguments.data());
}
