/*
 * Exercises the Qt-backed desktop services against real dialogs, processes, cursors and files. A
 * modal dialog blocks the call that opens it, so a test first registers a handler through
 * onNextModalDialog, then makes the blocking call, and the handler inspects and closes the dialog
 * from inside it. Results are checked after the call returns, or copied out of the handler through
 * captured locals. Tests that touch the disk build their programs, links and folders in a
 * QTemporaryDir, so they do not depend on which browser the machine has.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/qt/BrowserLocationFolder.h"
#include "platform/qt/QtBusyCursor.h"
#include "platform/qt/QtColorDialog.h"
#include "platform/qt/QtDesktopBrowser.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtLauncher.h"
#include "platform/qt/QtMessageBox.h"
#include "ui/WindowProbes.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace pagesmith;
using test::onNextModalDialog;
using test::writeFile;

namespace {

// Descriptions and patterns alternate between bars. The types count pairs from 1, so "Unix HTML
// (*.html)" is type 2.
const QString DocumentFilters =
    QStringLiteral("HTML Documents (*.htm)|*.htm|Unix HTML (*.html)|*.html");

// Chooses file with the given type in the save dialog about to open, after check has looked at
// the dialog as it opened. A dialog that refuses the choice is cancelled.
void chooseFile(const QString& file, const QString& nameFilter,
                const std::function<void(QFileDialog&)>& check = {}) {
    // Captured by copy because the handler runs during the later ask(), when the parameters of
    // chooseFile are already gone.
    onNextModalDialog([=](QWidget& widget) {
        // A reference cast throws std::bad_cast if some other kind of widget opened, so a wrong
        // dialog cannot pass unnoticed.
        auto& dialog = dynamic_cast<QFileDialog&>(widget);
        if (check) {
            check(dialog);
        }
        dialog.selectNameFilter(nameFilter);
        dialog.selectFile(file);
        // QFileDialog makes accept() protected while QDialog has it public. The call is virtual,
        // so the file dialog's own acceptance checks still run.
        static_cast<QDialog&>(dialog).accept();
        // A refused choice leaves the dialog open and the caller blocked inside ask(). Rejecting
        // it lets the test go on and fail on the empty result.
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
}

// Sets an environment variable for as long as it lives.
class EnvironmentVariable {
public:
    // The members take the old state before the body overwrites it. The separate flag tells a
    // variable that was unset from one that was set to an empty value.
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentVariable() {
        if (m_wasSet) {
            qputenv(m_name, m_before);
        } else {
            qunsetenv(m_name);
        }
    }
    // A copy would restore the variable a second time, possibly over a value set since.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    bool m_wasSet;
    QByteArray m_before;
};

// Cancels the file dialog about to open after check has looked at it.
void cancelFileDialog(std::function<void(QFileDialog&)> check) {
    // The check is moved into the handler because it runs after this function has returned.
    // Whatever the check finds, reject() follows, which ends the blocking ask().
    onNextModalDialog([check = std::move(check)](QWidget& widget) {
        auto& dialog = dynamic_cast<QFileDialog&>(widget);
        check(dialog);
        dialog.reject();
    });
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending, which then runs once per row.
class QtServicesTest : public QObject {
    Q_OBJECT

private slots:
    void filterListsBecomeNameFilters_data();
    void filterListsBecomeNameFilters();
    void saveDialogKeepsTheLastNameAndType();
    void openDialogsAreSetUpForTheirFiles_data();
    void preselectedNameThatIsNotUtf8ComesBackAsItsBytes();
    void openDialogsAreSetUpForTheirFiles();
    void browserDialogTakesItsPreselectedProgramOnEnter();
    void desktopBrowserIsWhatXdgSettingsNames_data();
    void desktopBrowserIsWhatXdgSettingsNames();
    void colorDialogOpensWithTheInitialColor();
    void messageBoxHasOkOnlyAndTheProgramCaption();
    void busyCursorShowsUntilEveryBeginHasEnded();
    void launcherRefusesWhatIsNoProgram_data();
    void launcherRefusesWhatIsNoProgram();
    void launcherPassesExactlyOneArgument();
    void browserLocationFileGoesWhereTheProgramFolderAllows_data();
    void browserLocationFileGoesWhereTheProgramFolderAllows();
    void systemFoldersAreWherePackagesInstall_data();
    void systemFoldersAreWherePackagesInstall();
    void browserLocationOthersCouldChangeIsPassedOver();
};

void QtServicesTest::filterListsBecomeNameFilters_data() {
    // Column names and types must match the QFETCH lines of the test, which look the values up by
    // name.
    QTest::addColumn<QString>("filterList");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::newRow("documents") << DocumentFilters
                               << QStringList({"HTML Documents (*.htm)", "Unix HTML (*.html)"});
    QTest::newRow("all files") << "All Files (*)|*|Executable Files (*.exe)|*.exe"
                               << QStringList({"All Files (*)", "Executable Files (*.exe)"});
    // Here the pattern has to be added in parentheses. In the rows above, the description already
    // ends with it, and adding it again would give "All Files (*) (*)".
    QTest::newRow("pattern not in the description")
        << "Text|*.txt" << QStringList({"Text (*.txt)"});
    // An empty list gives no filters at all, not one filter with an empty name.
    QTest::newRow("empty") << "" << QStringList();
}

void QtServicesTest::filterListsBecomeNameFilters() {
    QFETCH(QString, filterList);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(QtNameFilters(filterList), nameFilters);
}

// The name of an opened page, offered again by Generate: a QString cannot hold its bytes.
void QtServicesTest::preselectedNameThatIsNotUtf8ComesBackAsItsBytes() {
    QTemporaryDir folder;
    QtFileDialog dialog(QtFileDialog::Mode::Save, DocumentFilters, QString());
    // In UTF-8 the byte E9 opens a three-byte sequence, and the "." after it cannot continue one,
    // so the name is invalid there. The byte is appended to the std::string because passing it
    // through QString would lose it.
    const std::string page = QFile::encodeName(folder.filePath("lat")).toStdString() + "\xe9.htm";
    dialog.preselect({page, 1});
    // Accepts the dialog untouched, so the path that comes back can only stem from the
    // preselection.
    onNextModalDialog([](QWidget& widget) { static_cast<QDialog&>(widget).accept(); });

    const auto chosen = dialog.ask();

    QVERIFY(chosen);
    QCOMPARE(chosen->path, page);
}

void QtServicesTest::saveDialogKeepsTheLastNameAndType() {
    QTemporaryDir folder;
    QtFileDialog dialog(QtFileDialog::Mode::Save, DocumentFilters, QString());
    const QString page = folder.filePath("page");
    // A failing QCOMPARE returns only from this inner function, so chooseFile still goes on to
    // close the dialog.
    chooseFile(page, "Unix HTML (*.html)", [](QFileDialog& shown) {
        QCOMPARE(shown.acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(shown.nameFilters(),
                 QStringList({"HTML Documents (*.htm)", "Unix HTML (*.html)"}));
        // With no default suffix the typed name "page" must come back as it is, without ".htm" or
        // ".html" added.
        QCOMPARE(shown.defaultSuffix(), QString());
    });

    const auto first = dialog.ask();

    QVERIFY(first);
    QCOMPARE(QString::fromStdString(first->path), page);
    // The second filter was chosen and types count from 1, hence 2.
    QCOMPARE(first->type, 2);

    QString openedWithFile;
    QString openedWithFilter;
    onNextModalDialog([&](QWidget& widget) {
        auto& shown = dynamic_cast<QFileDialog&>(widget);
        // value(0) gives an empty string when nothing is selected, where indexing an empty list
        // would be invalid.
        openedWithFile = shown.selectedFiles().value(0);
        openedWithFilter = shown.selectedNameFilter();
        shown.reject();
    });
    // The same QtFileDialog is asked again, so it must open with the name and type of the first
    // answer. Cancelling gives an empty result.
    QVERIFY(!dialog.ask());
    QCOMPARE(openedWithFile, page);
    QCOMPARE(openedWithFilter, QStringLiteral("Unix HTML (*.html)"));
}

// Which existing file an open dialog takes is Qt's own; what matters is how it is set up.
void QtServicesTest::openDialogsAreSetUpForTheirFiles_data() {
    QTest::addColumn<bool>("browser");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<QString>("defaultSuffix");
    QTest::newRow("import") << false
                            << QStringList({"Text Files (*.txt)", "HTML Documents (*.htm)"})
                            << "txt";
    // Programs carry no ".exe" ending here.
    QTest::newRow("browser program")
        << true << QStringList({"All Files (*)", "Executable Files (*.exe)"}) << "";
}

void QtServicesTest::openDialogsAreSetUpForTheirFiles() {
    QFETCH(bool, browser);
    QFETCH(QStringList, nameFilters);
    QFETCH(QString, defaultSuffix);
    // The suffix is passed as ".txt" but expected as "txt", because QFileDialog drops a leading
    // dot from its default suffix.
    const auto dialog = browser
                            ? MakeBrowserProgramDialog()
                            : std::make_unique<QtFileDialog>(
                                  QtFileDialog::Mode::Open,
                                  "Text Files (*.txt)|*.txt|HTML Documents (*.htm)|*.htm", ".txt");
    // Set only after every comparison in the handler has passed. Without it, a dialog that never
    // opened would look the same as one that was cancelled.
    bool checked = false;
    cancelFileDialog([&](QFileDialog& shown) {
        QCOMPARE(shown.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(shown.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(shown.nameFilters(), nameFilters);
        QCOMPARE(shown.defaultSuffix(), defaultSuffix);
        checked = true;
    });

    QVERIFY(!dialog->ask());
    QVERIFY(checked);
}

// The preview's question offers the desktop's browser this way: the person confirms with Enter.
void QtServicesTest::browserDialogTakesItsPreselectedProgramOnEnter() {
    QTemporaryDir folder;
    const QString browser = folder.filePath("firefox-esr");
    writeFile(browser, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto dialog = MakeBrowserProgramDialog();
    dialog->preselect({browser.toStdString(), 1});
    onNextModalDialog([](QWidget& widget) {
        // The key goes to the widget that has the focus, as a real key press would, and to the
        // dialog itself only if nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &widget,
                        Qt::Key_Return);
        // If Enter did not close the dialog, rejecting it gives an empty result and a failed test
        // in place of a hang.
        if (widget.isVisible()) {
            dynamic_cast<QDialog&>(widget).reject();
        }
    });

    const auto chosen = dialog->ask();

    QVERIFY(chosen);
    QCOMPARE(chosen->path, browser.toStdString());
}

// xdg-settings is a script in the scratch folder that answers with the given body, or missing;
// the desktop entry browser.desktop in $XDG_DATA_HOME/applications starts bin/browse, and the
// fallback x-www-browser exists.
void QtServicesTest::desktopBrowserIsWhatXdgSettingsNames_data() {
    QTest::addColumn<QByteArray>("xdgSettings");
    QTest::addColumn<QString>("program");
    const QString fallback = "x-www-browser";
    // The script answers only when its arguments are exactly "get default-web-browser". With
    // others the bracket test fails, nothing is printed, and the fallback would come back, so this
    // row also checks the call itself.
    QTest::newRow("names an entry")
        << QByteArray("[ \"$*\" = 'get default-web-browser' ] && echo browser.desktop")
        << "bin/browse";
    // Prints a valid entry and then fails: the exit status must count for more than the output.
    QTest::newRow("fails") << QByteArray("echo browser.desktop; exit 1") << fallback;
    QTest::newRow("answers nothing") << QByteArray("true") << fallback;
    // With exec the shell's own process becomes the sleep, so ending that one process leaves no
    // child behind.
    QTest::newRow("never ends") << QByteArray("exec sleep 600") << fallback;
    // An empty body means that the test writes no script at all.
    QTest::newRow("is missing") << QByteArray() << fallback;
}

void QtServicesTest::desktopBrowserIsWhatXdgSettingsNames() {
    QFETCH(QByteArray, xdgSettings);
    QFETCH(QString, program);
    QTemporaryDir folder;
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!xdgSettings.isEmpty()) {
        writeFile(folder.filePath("xdg-settings"), "#!/bin/sh\n" + xdgSettings + "\n", executable);
    }
    QVERIFY(QDir(folder.path()).mkpath("data/applications") && QDir(folder.path()).mkpath("bin"));
    // The expected program is the bare path, so the quotes and the %u placeholder for the address
    // must be gone from the result.
    writeFile(folder.filePath("data/applications/browser.desktop"),
              "[Desktop Entry]\nExec=\"" + folder.filePath("bin/browse").toUtf8() + "\" %u\n");
    writeFile(folder.filePath("bin/browse"), "#!/bin/sh\n", executable);
    writeFile(folder.filePath("x-www-browser"), "#!/bin/sh\n", executable);
    const EnvironmentVariable dataHome("XDG_DATA_HOME", folder.filePath("data").toUtf8());
    // Points at a folder that is not created, so desktop entries installed on the machine cannot
    // take part. Both variables stay set until the test function ends, past the call to program().
    const EnvironmentVariable dataDirs("XDG_DATA_DIRS", folder.filePath("none").toUtf8());
    QtDesktopBrowser desktop(folder.filePath("xdg-settings"),
                             folder.filePath("x-www-browser").toStdString(), 300);

    QCOMPARE(desktop.program(), folder.filePath(program).toStdString());
}

void QtServicesTest::colorDialogOpensWithTheInitialColor() {
    QtColorDialog dialog;
    QColor openedWith;
    onNextModalDialog([&](QWidget& widget) {
        auto& shown = dynamic_cast<QColorDialog&>(widget);
        openedWith = shown.currentColor();
        shown.setCurrentColor(QColor(0x12, 0x34, 0x56));
        shown.accept();
    });

    // Colour values hold red in the lowest byte: 0x00336699 is red 99, green 66, blue 33. On the
    // way back, the chosen 12, 34, 56 becomes 0x00563412.
    QCOMPARE(dialog.pick(0x00336699), std::optional<ColorValue>(0x00563412));
    QCOMPARE(openedWith, QColor(0x99, 0x66, 0x33));

    onNextModalDialog([](QWidget& widget) { dynamic_cast<QDialog&>(widget).reject(); });
    // Cancelling must give an empty optional and not 0, since 0 is itself a colour, black.
    QCOMPARE(dialog.pick(0), std::optional<ColorValue>());
}

void QtServicesTest::messageBoxHasOkOnlyAndTheProgramCaption() {
    QtMessageBox messages;
    // The tags are there to show that the text is taken literally. Under QMessageBox's default
    // automatic format they would turn into bold type.
    const QString text = QStringLiteral("The file <b>x</b> could not be saved.");
    bool checked = false;
    onNextModalDialog([&](QWidget& widget) {
        auto& box = dynamic_cast<QMessageBox&>(widget);
        QCOMPARE(box.windowTitle(), QStringLiteral("Corvane Pagesmith"));
        QCOMPARE(box.text(), text);
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(box.icon(), QMessageBox::NoIcon);
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        checked = true;
        box.accept();
    });

    messages.show(text.toStdString());

    QVERIFY(checked);
}

void QtServicesTest::busyCursorShowsUntilEveryBeginHasEnded() {
    QtBusyCursor busy;
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    busy.begin();
    busy.begin();
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    busy.end();
    // Two begins and one end: the cursor must stay until the second end, so nested work cannot
    // clear it early.
    QVERIFY(QApplication::overrideCursor() != nullptr);
    busy.end();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void QtServicesTest::launcherRefusesWhatIsNoProgram_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "The file does not exist.";
    QTest::newRow("not executable") << "page.htm"
                                    << "The file is not an executable program.";
    // Folders normally carry the execute bit too, as permission to enter them, so looking at that
    // bit alone would not refuse this one.
    QTest::newRow("folder") << "folder"
                            << "The file is not an executable program.";
}

void QtServicesTest::launcherRefusesWhatIsNoProgram() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    writeFile(folder.filePath("page.htm"), "<P>", QFile::ReadOwner | QFile::WriteOwner);
    QDir(folder.path()).mkdir("folder");

    const Outcome started = QtLauncher().start(folder.filePath(name).toStdString(), "argument");

    QCOMPARE(QString::fromStdString(started.reason), reason);
}

// Blanks and shell characters reach the program unchanged, as its one argument.
void QtServicesTest::launcherPassesExactlyOneArgument() {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("my browser");
    const QString program = folder.filePath("my browser/browse");
    const QString received = folder.filePath("received");
    // printf repeats its format for each argument, so a single argument "a" gives "1|a|". The
    // output goes to a .part file that is then renamed, so the received file is complete as soon
    // as it exists.
    writeFile(
        program,
        QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1.part'\nmv '%1.part' '%1'\n")
            .arg(received)
            .toUtf8(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A shell would split this at the blanks, end the command at the semicolon and expand $HOME.
    // Any of these would change the count or the text received.
    const std::string argument = folder.filePath("work dir/cv~temp.htm; echo $HOME").toStdString();

    const Outcome started = QtLauncher().start(program.toStdString(), argument);
    QVERIFY2(started.ok(), started.reason.c_str());

    // The script may still be running when start() returns, so the test polls for its file.
    QTRY_VERIFY(QFile::exists(received));
    QFile result(received);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), "1|" + QByteArray::fromStdString(argument) + "|");
}

// Program folders are given in the scratch folder, which holds the build folder "bin", a
// read-only "readonly", and the links "to-bin" and "to-usr-bin"; absolute ones as they are.
void QtServicesTest::browserLocationFileGoesWhereTheProgramFolderAllows_data() {
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("beside");
    QTest::newRow("a build folder") << "bin" << true;
    QTest::newRow("a link to a build folder") << "to-bin" << true;
    QTest::newRow("a folder gone") << "gone" << false;
    QTest::newRow("a read-only folder") << "readonly" << false;
    // Root could write there; an installed program still never does.
    QTest::newRow("/usr/bin") << "/usr/bin" << false;
    // The link itself lies in the scratch folder, so the row holds only if the link's target
    // decides.
    QTest::newRow("a link to /usr/bin") << "to-usr-bin" << false;
}

void QtServicesTest::browserLocationFileGoesWhereTheProgramFolderAllows() {
    QFETCH(QString, programFolder);
    QFETCH(bool, beside);
    // Root is not bound by the permission bits, so the folder would count as writable and the
    // expected result would not hold.
    if (programFolder == "readonly" && ::geteuid() == 0) {
        QSKIP("root writes into read-only folders");
    }
    QTemporaryDir folder;
    const QDir scratch(folder.path());
    QVERIFY(scratch.mkdir("bin") && scratch.mkdir("readonly"));
    QVERIFY(QFile::setPermissions(folder.filePath("readonly"), QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::link(folder.filePath("bin"), folder.filePath("to-bin")));
    QVERIFY(QFile::link("/usr/bin", folder.filePath("to-usr-bin")));
    // absoluteFilePath returns an absolute path such as "/usr/bin" unchanged and puts "bin" under
    // the scratch folder. It does not resolve links, so "to-bin" keeps its name in the expected
    // file path.
    const QString program = scratch.absoluteFilePath(programFolder);
    const QString config = folder.filePath("home/.config/Corvane/Pagesmith");

    const BrowserLocationChoice chosen = BrowserLocationFileIn(program, config, "browser_dir.cv");

    QCOMPARE(chosen.file, ((beside ? program : config) + "/browser_dir.cv").toStdString());
    // Falling back to the settings folder is ordinary here and gives no notice, unlike passing
    // over a file that already exists.
    QCOMPARE(chosen.notice, std::string());
    // The settings folder does not exist beforehand. It must be created when it is chosen, and
    // must not appear when the file goes beside the program.
    QCOMPARE(QFileInfo(config).isDir(), !beside);
}

void QtServicesTest::systemFoldersAreWherePackagesInstall_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("system");
    QTest::newRow("/usr/bin") << "/usr/bin" << true;
    QTest::newRow("/usr/local/bin") << "/usr/local/bin" << true;
    QTest::newRow("/usr itself") << "/usr" << true;
    QTest::newRow("below /opt") << "/opt/corvane/pagesmith/bin" << true;
    QTest::newRow("/bin") << "/bin" << true;
    QTest::newRow("/sbin") << "/sbin" << true;
    // Shares its first letters with /usr but is another folder, so whole path parts must be
    // compared and not a plain text prefix.
    QTest::newRow("a name that starts like /usr") << "/usr2/bin" << false;
    QTest::newRow("a name that starts like /opt") << "/optional/bin" << false;
    // The usr part counts only directly below the root, not deeper in a path.
    QTest::newRow("usr below a home") << "/home/me/usr/bin" << false;
    QTest::newRow("a person's own programs") << "/home/me/.local/bin" << false;
    QTest::newRow("a build folder") << "/home/me/pagesmith/build/dev" << false;
    QTest::newRow("the root") << "/" << false;
}

void QtServicesTest::systemFoldersAreWherePackagesInstall() {
    QFETCH(QString, folder);
    QFETCH(bool, system);
    QCOMPARE(IsSystemFolder(folder), system);
}

// The program copied into a folder everyone may write: the location there could name any program.
void QtServicesTest::browserLocationOthersCouldChangeIsPassedOver() {
    QTemporaryDir folder;
    const QString program = folder.filePath("bin");
    const QString config = folder.filePath("home/.config/Corvane/Pagesmith");
    QVERIFY(QDir(folder.path()).mkdir("bin"));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::WriteOther |
                                               QFile::ExeOther));
    // The file must already be there: the notice is about an existing location that is passed
    // over.
    writeFile(program + "/browser_dir.cv", "/tmp/planted");

    const BrowserLocationChoice chosen = BrowserLocationFileIn(program, config, "browser_dir.cv");

    QCOMPARE(chosen.file, (config + "/browser_dir.cv").toStdString());
    // The notice has to name the file passed over, the folder that is the reason, and the file
    // used in its place.
    QCOMPARE(chosen.notice,
             ("The browser location in \"" + program + "/browser_dir.cv\" is not used.\n" +
              "The folder \"" + program + "\" may be changed by other users. The location is " +
              "kept in \"" + config + "/browser_dir.cv\" instead.")
                 .toStdString());
}

// The class is declared in a source file, so the code that moc generates for its Q_OBJECT has to
// be included below, after the class is complete.
PAGESMITH_TEST_MAIN(QtServicesTest)
#include "test_qt_services.moc"
