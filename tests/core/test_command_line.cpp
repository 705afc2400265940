#include "platform/CommandLine.h"

#include <QTest>

#include <optional>
#include <string>
#include <vector>

using namespace pagesmith;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::optional<std::string>)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void argumentsGiveThePage_data();
    void argumentsGiveThePage();
};

void TestCommandLine::argumentsGiveThePage_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<std::string>("currentFolder");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<std::optional<std::string>>("page");

    using Page = std::optional<std::string>;
    const std::string here = "/home/me/site";
    QTest::newRow("nothing") << std::vector<std::string>{} << here << true << Page();
    QTest::newRow("a page here") << std::vector<std::string>{"index.htm"} << here << true
                                 << Page("/home/me/site/index.htm");
    QTest::newRow("a page elsewhere") << std::vector<std::string>{"/srv/www/index.htm"} << here
                                      << true << Page("/srv/www/index.htm");
    QTest::newRow("a name that is not UTF-8") << std::vector<std::string>{"lat\xe9.htm"} << here
                                              << true << Page("/home/me/site/lat\xe9.htm");
    QTest::newRow("an option") << std::vector<std::string>{"-x.htm"} << here << false << Page();
    QTest::newRow("a page after the end of the options")
        << std::vector<std::string>{"--", "-x.htm"} << here << true << Page("/home/me/site/-x.htm");
    QTest::newRow("the end of the options alone")
        << std::vector<std::string>{"--"} << here << true << Page();
    QTest::newRow("two pages after the end of the options")
        << std::vector<std::string>{"--", "a.htm", "b.htm"} << here << false << Page();
    QTest::newRow("two pages") << std::vector<std::string>{"a.htm", "b.htm"} << here << false
                               << Page();
    QTest::newRow("the end of the options after the page")
        << std::vector<std::string>{"a.htm", "--"} << here << false << Page();
    QTest::newRow("no known working folder")
        << std::vector<std::string>{"index.htm"} << std::string() << true << Page("index.htm");
}

void TestCommandLine::argumentsGiveThePage() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(std::string, currentFolder);
    QFETCH(bool, valid);
    QFETCH(std::optional<std::string>, page);
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }

    const CommandLine read = ReadCommandLine(argv, currentFolder);

    QCOMPARE(read.valid, valid);
    QCOMPARE(read.page, page);
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
