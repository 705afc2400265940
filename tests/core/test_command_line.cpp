/*
 * Checks how the command line arguments and the working folder become one request and, where a
 * window is to open, the path of the page. A single table holds the cases, and one slot turns each
 * row's strings into an argv-like list, calls ReadCommandLine and compares both results. The rows
 * hold no program name, so the first entry is already an argument.
 */
#include "StandardMetaTypes.h"
#include "TestMain.h"
#include "platform/CommandLine.h"

#include <QTest>

#include <optional>
#include <string>
#include <vector>

using namespace pagesmith;

// Lets QtTest keep the enum in a table column. The macro has to stand at global scope, outside any
// namespace.
Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void argumentsGiveTheRequestAndThePage_data();
    void argumentsGiveTheRequestAndThePage();
};

void TestCommandLine::argumentsGiveTheRequestAndThePage_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<std::string>("currentFolder");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<std::optional<std::string>>("page");

    using Page = std::optional<std::string>;
    using Arguments = std::vector<std::string>;
    constexpr auto Open = CommandLine::Request::OpenWindow;
    constexpr auto Wrong = CommandLine::Request::Wrong;
    const std::string here = "/home/me/site";
    QTest::newRow("nothing") << Arguments{} << here << Open << Page();
    QTest::newRow("a page here") << Arguments{"index.htm"} << here << Open
                                 << Page("/home/me/site/index.htm");
    QTest::newRow("a page elsewhere")
        << Arguments{"/srv/www/index.htm"} << here << Open << Page("/srv/www/index.htm");
    // The single byte E9 is not valid UTF-8, so the path must pass through byte for byte; a detour
    // through decoded text would change it.
    QTest::newRow("a name that is not UTF-8")
        << Arguments{"lat\xe9.htm"} << here << Open << Page("/home/me/site/lat\xe9.htm");
    QTest::newRow("an option") << Arguments{"-x.htm"} << here << Wrong << Page();
    // After "--" a leading dash belongs to the name, while the row before has the same name
    // refused as an option.
    QTest::newRow("a page after the end of the options")
        << Arguments{"--", "-x.htm"} << here << Open << Page("/home/me/site/-x.htm");
    QTest::newRow("the end of the options alone") << Arguments{"--"} << here << Open << Page();
    QTest::newRow("two pages after the end of the options")
        << Arguments{"--", "a.htm", "b.htm"} << here << Wrong << Page();
    QTest::newRow("two pages") << Arguments{"a.htm", "b.htm"} << here << Wrong << Page();
    // Here "--" comes too late to end the options, and the whole line is refused.
    QTest::newRow("the end of the options after the page")
        << Arguments{"a.htm", "--"} << here << Wrong << Page();
    // Without a folder the name stays relative; joining it with a slash would point at the root
    // folder.
    QTest::newRow("no known working folder")
        << Arguments{"index.htm"} << std::string() << Open << Page("index.htm");

    QTest::newRow("--help") << Arguments{"--help"} << here << CommandLine::Request::Help << Page();
    QTest::newRow("--version") << Arguments{"--version"} << here << CommandLine::Request::Version
                               << Page();
    // Help and version are accepted alone; together with a page or with each other they are
    // refused.
    QTest::newRow("--help with a page") << Arguments{"--help", "a.htm"} << here << Wrong << Page();
    QTest::newRow("a page with --version")
        << Arguments{"a.htm", "--version"} << here << Wrong << Page();
    QTest::newRow("--help and --version")
        << Arguments{"--help", "--version"} << here << Wrong << Page();
    QTest::newRow("a page named --help")
        << Arguments{"--", "--help"} << here << Open << Page("/home/me/site/--help");
    // The option must match in full, so a longer word with the same start is refused.
    QTest::newRow("an option like --help") << Arguments{"--helps"} << here << Wrong << Page();
    QTest::newRow("a short option") << Arguments{"-h"} << here << Wrong << Page();
}

void TestCommandLine::argumentsGiveTheRequestAndThePage() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(std::string, currentFolder);
    QFETCH(CommandLine::Request, request);
    QFETCH(std::optional<std::string>, page);
    // Holds pointers into the strings of arguments, which must stay alive and unchanged until the
    // call below has returned.
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }

    const CommandLine read = ReadCommandLine(argv, currentFolder);

    QCOMPARE(read.request, request);
    // A refused line gives no page, even where it named one or two.
    QCOMPARE(read.page, page);
}

PAGESMITH_TEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
