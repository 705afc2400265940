#pragma once

// The tests of one kind are one program: each test class registers itself under its file's name,
// and the program runs the class named by its first argument, with QtTest's own arguments after
// it. So every class still runs in a process of its own, as CTest starts each one apart.
//
//     pagesmith_ui_tests test_undo -v2 undoRestoresTheList
//
// The three forms match QtTest's QTEST_MAIN (the application the program's Qt modules give),
// QTEST_GUILESS_MAIN (a QCoreApplication) and QTEST_APPLESS_MAIN (none).

#include <QTest>

namespace pagesmith::test {

using TestRun = int (*)(int argc, char* argv[]);

// Registers the run of the class defined in the source file at the path; returns true.
bool registerTest(const char* sourcePath, TestRun run);

} // namespace pagesmith::test

#define PAGESMITH_TEST_WRAPPER(TestObject, ...)                                                    \
    namespace {                                                                                    \
    const bool TestObject##Registered =                                                            \
        pagesmith::test::registerTest(__FILE__, [](int argc, char* argv[]) {                       \
            QTest::Internal::callInitMain<TestObject>();                                           \
            __VA_ARGS__                                                                            \
            TestObject tc;                                                                         \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            return QTest::qExec(&tc, argc, argv);                                                  \
        });                                                                                        \
    }

#define PAGESMITH_TEST_MAIN(TestObject) PAGESMITH_TEST_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define PAGESMITH_TEST_GUILESS_MAIN(TestObject)                                                    \
    PAGESMITH_TEST_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define PAGESMITH_TEST_APPLESS_MAIN(TestObject) PAGESMITH_TEST_WRAPPER(TestObject)
