/*
 * Checks how the default browser's program is found: the program named by a desktop entry's text,
 * the list of application folders, the search along PATH, and the lookup that needs all of these
 * results. The first two tests work on strings alone; the last two build real files in a Scratch
 * folder and write "%1" in their rows where its path belongs. A function ending in _data fills a
 * table, and the slot of the same name then runs once per row, fetching the columns by name. An
 * empty expected program means that none is found.
 */
#include "StandardMetaTypes.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/DesktopBrowser.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

using namespace pagesmith;
using pagesmith::test::writeFile;

namespace {

// The execute bit is what separates a program from a plain file in the search tests, so every file
// meant to be found is written with this.
const QFile::Permissions Executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A scratch folder whose name stands for "%1" in the tables' paths.
struct Scratch {
    // QTemporaryDir removes the folder with its contents when it is destroyed. Scratch is a local
    // of the test function, so files of one row can't leak into the next.
    QTemporaryDir folder;

    // QString::arg replaces every "%1", so "%1/bin1:%1/bin2" becomes a PATH of two full folders.
    // Text without "%1", such as an empty expected result, comes back unchanged.
    std::string path(const QString& text) const { return text.arg(folder.path()).toStdString(); }
    // Must return void, because a failing QVERIFY leaves by a plain return. The default
    // permissions lack the execute bit, which the "not executable" rows rely on.
    void write(const QString& relative, const QByteArray& bytes,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) const {
        // The parent folder has to exist before the file is written: "bin1/browser" needs bin1.
        // For "browser" the parent is ".", which is there already, and mkpath accepts that.
        QVERIFY(QDir(folder.path()).mkpath(QFileInfo(relative).path()));
        writeFile(folder.filePath(relative), bytes, permissions);
    }
};

} // namespace

// Qt Test pairs a slot with its table by the _data suffix, so the two must be renamed together. A
// QFETCH must also match the name and type given to addColumn.
class TestDesktopBrowser : public QObject {
    Q_OBJECT

private slots:
    void execLineGivesTheProgram_data();
    void execLineGivesTheProgram();
    void applicationFoldersFollowTheXdgVariables_data();
    void applicationFoldersFollowTheXdgVariables();
    void programIsFoundOnPath_data();
    void programIsFoundOnPath();
    void defaultBrowserIsTheProgramOfTheNamedEntry_data();
    void defaultBrowserIsTheProgramOfTheNamedEntry();
};

void TestDesktopBrowser::execLineGivesTheProgram_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<std::string>("program");

    QTest::newRow("a name") << QByteArray("[Desktop Entry]\nName=Firefox\nExec=firefox-esr %u\n")
                            << std::string("firefox-esr");
    QTest::newRow("a full path") << QByteArray(
                                        "[Desktop Entry]\nExec=/usr/lib/firefox-esr/firefox-esr %u")
                                 << std::string("/usr/lib/firefox-esr/firefox-esr");
    QTest::newRow("a quoted path with a blank")
        << QByteArray("[Desktop Entry]\nExec=\"/opt/My Browser/browse\" %U")
        << std::string("/opt/My Browser/browse");
    QTest::newRow("quotes and backslashes escaped in quotes")
        << QByteArray("[Desktop Entry]\nExec=\"/opt/say \\\\\"hi\\\\\" \\\\\\\\ there\" %u")
        << std::string("/opt/say \"hi\" \\ there");
    // The \s becomes a blank inside the quotes, so it belongs to the path and doesn't end the
    // program's name.
    QTest::newRow("a blank written as \\s, in quotes")
        << QByteArray("[Desktop Entry]\nExec=\"/opt/my\\sbrowser/run\" %u")
        << std::string("/opt/my browser/run");
    // Neither env nor the NAME=value words after it are the program; the first word past them is.
    QTest::newRow("after env and its variables")
        << QByteArray("[Desktop Entry]\nExec=env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/"
                      "applications/firefox_firefox.desktop LANG=C /snap/bin/firefox %u")
        << std::string("/snap/bin/firefox");
    QTest::newRow("blanks around the equals sign")
        << QByteArray("[Desktop Entry]\nExec = chromium %U") << std::string("chromium");
    // The carriage return after the group header matters most here: if it were kept, the header
    // would not match. The one after %U lies behind the program's name.
    QTest::newRow("CRLF line ends")
        << QByteArray("[Desktop Entry]\r\nExec=chromium %U\r\n") << std::string("chromium");
    QTest::newRow("not TryExec nor a comment")
        << QByteArray("[Desktop Entry]\nTryExec=wrong\n# Exec=wrong\nExec=right %u")
        << std::string("right");
    // The action's group comes first, so taking the first Exec line of the text would give
    // "wrong".
    QTest::newRow("not an action's Exec")
        << QByteArray("[Desktop Action new-window]\nExec=wrong --new-window\n"
                      "[Desktop Entry]\nExec=right %u\n")
        << std::string("right");
    // The reverse case: the main group ends at the next header, so an Exec below that header
    // doesn't count.
    QTest::newRow("only an action's Exec")
        << QByteArray("[Desktop Entry]\nName=Browser\n[Desktop Action new-window]\nExec=wrong\n")
        << std::string();
    QTest::newRow("Exec outside any group") << QByteArray("Exec=wrong\n") << std::string();
    QTest::newRow("an empty Exec") << QByteArray("[Desktop Entry]\nExec=\n") << std::string();
    // %u is a placeholder for the address to open, not a program.
    QTest::newRow("a field code first")
        << QByteArray("[Desktop Entry]\nExec=%u\n") << std::string();
    QTest::newRow("env alone") << QByteArray("[Desktop Entry]\nExec=env A=1\n") << std::string();
}

void TestDesktopBrowser::execLineGivesTheProgram() {
    QFETCH(QByteArray, entry);
    QFETCH(std::string, program);
    QCOMPARE(DesktopEntryProgram(entry.toStdString()), program);
}

// A null QByteArray stands for an unset variable.
void TestDesktopBrowser::applicationFoldersFollowTheXdgVariables_data() {
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QByteArray>("dataDirs");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<std::vector<std::string>>("folders");

    using Folders = std::vector<std::string>;
    // A default-constructed QByteArray is null, whereas QByteArray("") is empty but not null. The
    // "unset" and "empty" rows differ in just this.
    const QByteArray unset;
    const std::string homeFolder = "/home/me/.local/share/applications";
    const std::string usrLocal = "/usr/local/share/applications";
    const std::string usr = "/usr/share/applications";
    QTest::newRow("unset") << unset << unset << QByteArray("/home/me")
                           << Folders{homeFolder, usrLocal, usr};
    // The slash at the end of "/b/" must not be doubled when "applications" is appended.
    QTest::newRow("set") << QByteArray("/data") << QByteArray("/a:/b/") << QByteArray("/home/me")
                         << Folders{"/data/applications", "/a/applications", "/b/applications"};
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << QByteArray("/home/me")
                           << Folders{homeFolder, usrLocal, usr};
    // "data" is relative, so the default below the home folder is used instead. Of
    // "/a:relative::/b", the relative part and the empty part between the two colons drop out, and
    // the others keep their order.
    QTest::newRow("relative folders are ignored")
        << QByteArray("data") << QByteArray("/a:relative::/b") << QByteArray("/home/me")
        << Folders{homeFolder, "/a/applications", "/b/applications"};
    // Without a home folder the user's default can't be built, so the list starts with the system
    // folders.
    QTest::newRow("no home") << unset << unset << unset << Folders{usrLocal, usr};
}

void TestDesktopBrowser::applicationFoldersFollowTheXdgVariables() {
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, dataDirs);
    QFETCH(QByteArray, home);
    QFETCH(std::vector<std::string>, folders);
    // constData() of a null array points to an empty string, not to null, so the null case is
    // chosen by hand to keep "unset" apart from "empty". The pointers stay valid through the call
    // because the fetched arrays are locals of the test.
    const auto variable = [](const QByteArray& value) {
        return value.isNull() ? nullptr : value.constData();
    };
    QCOMPARE(ApplicationFolders(variable(dataHome), variable(dataDirs), variable(home)), folders);
}

// The scratch folder holds browser, bin1/browser, bin2/browser and bin2/other (executable),
// bin1/plain (not executable) and the folder bin1/folder; the test runs in it.
void TestDesktopBrowser::programIsFoundOnPath_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found");

    const QString both = "%1/bin1:%1/bin2";
    QTest::newRow("the first folder's") << "browser" << both << "%1/bin1/browser";
    QTest::newRow("in a later folder") << "other" << both << "%1/bin2/other";
    QTest::newRow("not executable") << "plain" << both << "";
    // Folders usually carry execute bits too, so a test of the permission alone would accept this
    // one.
    QTest::newRow("a folder") << "folder" << both << "";
    QTest::newRow("missing") << "missing" << both << "";
    // PATH is empty here, which shows that a full path is checked directly and not searched for.
    QTest::newRow("a full path") << "%1/bin2/browser"
                                 << ""
                                 << "%1/bin2/browser";
    QTest::newRow("a full path, not executable") << "%1/bin1/plain" << both << "";
    // The test runs in the scratch folder, where bin1/browser exists and is executable. The empty
    // result therefore comes from the path being relative, not from a missing file.
    QTest::newRow("a relative path") << "bin1/browser" << both << "";
    // Both stand for the working folder, which holds bin1/browser.
    QTest::newRow("an empty folder in PATH") << "browser"
                                             << ":%1/nothing"
                                             << "";
    QTest::newRow("a relative folder in PATH") << "browser"
                                               << "bin1"
                                               << "";
    QTest::newRow("no program") << "" << both << "";
}

void TestDesktopBrowser::programIsFoundOnPath() {
    QFETCH(QString, program);
    QFETCH(QString, path);
    QFETCH(QString, found);
    Scratch scratch;
    scratch.write("bin1/browser", "#!/bin/sh\n", Executable);
    scratch.write("bin2/browser", "#!/bin/sh\n", Executable);
    scratch.write("bin2/other", "#!/bin/sh\n", Executable);
    scratch.write("bin1/plain", "text");
    // A decoy in the working folder: if the empty part of ":%1/nothing" were read as the working
    // folder, this file would be found.
    scratch.write("browser", "#!/bin/sh\n", Executable);
    QVERIFY(QDir(scratch.folder.path()).mkpath("bin1/folder"));
    // The working folder belongs to the whole process, so it is saved here to be put back after
    // the call.
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(scratch.folder.path()));

    const std::string onPath = ProgramOnPath(scratch.path(program), scratch.path(path));

    // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
    // later rows in a folder that Scratch then deletes.
    QDir::setCurrent(workingFolder);
    QCOMPARE(onPath, scratch.path(found));
}

// The scratch folder holds the application folders data1 and data2, the browsers bin/one and
// bin/two (PATH is bin), and the fallback fallback/x-www-browser when it exists.
void TestDesktopBrowser::defaultBrowserIsTheProgramOfTheNamedEntry_data() {
    QTest::addColumn<QString>("entryId");
    QTest::addColumn<bool>("fallbackExists");
    QTest::addColumn<QString>("program");

    const QString fallback = "%1/fallback/x-www-browser";
    QTest::newRow("an entry of the first folder") << "first.desktop" << true << "%1/bin/one";
    QTest::newRow("an entry of the second folder") << "second.desktop" << true << "%1/bin/two";
    // Both folders hold both.desktop, naming "one" in data1 and "two" in data2; the order of the
    // folders decides.
    QTest::newRow("the first folder's entry hides the second's")
        << "both.desktop" << true << "%1/bin/one";
    // The entry is found, but its program "gone" is not in bin, so the lookup goes on to the
    // fallback.
    QTest::newRow("an entry whose program is missing") << "gone.desktop" << true << fallback;
    QTest::newRow("an entry that does not exist") << "none.desktop" << true << fallback;
    // From data1/applications this path leads back to the existing first.desktop. Getting the
    // fallback and not bin/one shows that the id itself is refused.
    QTest::newRow("an id that leads out of the folder")
        << "../../data1/applications/first.desktop" << true << fallback;
    QTest::newRow("an id that is no desktop entry") << "first" << true << fallback;
    QTest::newRow("no answer") << "" << true << fallback;
    QTest::newRow("no answer and no fallback") << "" << false << "";
}

void TestDesktopBrowser::defaultBrowserIsTheProgramOfTheNamedEntry() {
    QFETCH(QString, entryId);
    QFETCH(bool, fallbackExists);
    QFETCH(QString, program);
    Scratch scratch;
    scratch.write("bin/one", "#!/bin/sh\n", Executable);
    scratch.write("bin/two", "#!/bin/sh\n", Executable);
    scratch.write("data1/applications/first.desktop", "[Desktop Entry]\nExec=one %u\n");
    scratch.write("data1/applications/both.desktop", "[Desktop Entry]\nExec=one %u\n");
    scratch.write("data1/applications/gone.desktop", "[Desktop Entry]\nExec=gone %u\n");
    scratch.write("data2/applications/second.desktop", "[Desktop Entry]\nExec=two %u\n");
    scratch.write("data2/applications/both.desktop", "[Desktop Entry]\nExec=two %u\n");
    if (fallbackExists) {
        scratch.write("fallback/x-www-browser", "#!/bin/sh\n", Executable);
    }
    // The order is the precedence: data1 is searched before data2.
    const std::vector<std::string> folders = {scratch.path("%1/data1/applications"),
                                              scratch.path("%1/data2/applications")};

    // The fallback's path is passed even in the row where the file was not written, so the empty
    // result there shows that its existence is checked.
    QCOMPARE(DefaultBrowserProgram(entryId.toStdString(), folders, scratch.path("%1/bin"),
                                   scratch.path("%1/fallback/x-www-browser")),
             scratch.path(program));
}

PAGESMITH_TEST_APPLESS_MAIN(TestDesktopBrowser)
#include "test_desktop_browser.moc"
