/*
 * Presses the main window's generate and preview buttons and checks the files, messages and
 * program starts that follow. A test builds a fixture in a fresh temporary folder, gives the fake
 * dialogs and launcher their answers, presses a button, and then reads the fakes, the ProgramState
 * and the disk. The answers have to be in place before the press, because the click runs the whole
 * command before it returns. PreviewPath links the two commands: a generated document sets it, and
 * a later preview is written there.
 */
#include "FakeServices.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestPages.h"
#include "model/ElementKinds.h"
#include "model/ProgramState.h"
#include "platform/Files.h"
#include "ui/WindowProbes.h"
#include "ui/frmMain.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace pagesmith;
using namespace pagesmith::ui;
using test::contentOf;
using test::control;
using test::writeFile;

namespace {

const std::string BrowserPrompt = "Please locate your default web browser's executable file.";

// The main window of a run in a fresh folder, which holds the browser location file and the
// working directory.
struct GeneratePreviewFixture {
    // Member order matters here. The folder comes first because workingDirectory is built from it,
    // and the window comes last so that it is destroyed before the state and the fakes it works
    // on, and before the folder is deleted.
    QTemporaryDir folder;
    QString workingDirectory = folder.filePath("work dir");
    ProgramState state;
    test::FakeServices fakes;
    std::unique_ptr<frmMain> window;

    // The working directory is the fixture's folder unless readWorkingDirectory is given.
    explicit GeneratePreviewFixture(const QByteArray& storedBrowser = {},
                                    WorkingDirectory readWorkingDirectory = {}) {
        // The location file is written even when no browser is given, as an empty file. That is
        // why browser_dir.cv appears in the folder listings the tests expect.
        state.BrowserFile = path("browser_dir.cv");
        writeFile(state.BrowserFile, storedBrowser);
        QDir().mkpath(workingDirectory);
        // The lambda keeps a pointer to this fixture, so the fixture must stay where it was built.
        if (!readWorkingDirectory) {
            readWorkingDirectory = [this] { return workingDirectory.toStdString(); };
        }
        window =
            std::make_unique<frmMain>(state, fakes.services(), std::move(readWorkingDirectory));
        // Inserting after position 0 puts the heading in Items[1], as positions count from 1. Its
        // size "H1 (Largest)" and text "Hi" come out as <H1>Hi</H1>, which the tests look for in
        // the written files.
        QVERIFY(state.Elements.InsertElementAfter(0, ElementKind::Heading));
        state.Elements.Items[1].*kind::Heading::Size = "H1 (Largest)";
        state.Elements.Items[1].*kind::Heading::Text = "Hi";
    }
    std::string path(const QString& relative) const {
        return folder.filePath(relative).toStdString();
    }
    // QDir sorts by name and ignores case unless told otherwise, so expected lists must be written
    // in that order: "browser_dir.cv", "page.htm", "work dir". Folders are listed too, which shows
    // whether the working directory is still there.
    QStringList files() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // click() emits the signal directly, so the command has ended when this returns and the
    // results can be checked at once.
    void press(const char* button) {
        control<QPushButton>(*window, QString::fromLatin1(button)).click();
    }
    void generate() { press("Command1"); }
    void preview() { press("Command2"); }
};

// Permission bits do not hold root back, so a test that relies on a read-only folder cannot fail a
// write under root.
bool runsAsRoot() {
    return ::geteuid() == 0;
}

// Brings the test back to the working directory it started in.
class WorkingDirectoryRestorer {
public:
    WorkingDirectoryRestorer() = default;
    // A copy would set the working directory a second time when it is destroyed.
    WorkingDirectoryRestorer(const WorkingDirectoryRestorer&) = delete;
    WorkingDirectoryRestorer& operator=(const WorkingDirectoryRestorer&) = delete;
    ~WorkingDirectoryRestorer() { QDir::setCurrent(m_previous); }

private:
    // Read when the object is built, so the restorer must be declared before the test changes
    // directory.
    const QString m_previous = QDir::currentPath();
};

// A file that does not exist gives an invalid time, and two invalid times compare equal. A
// comparison before and after therefore also holds when the file was missing both times.
QDateTime modifiedAt(const QString& path) {
    return QFileInfo(path).lastModified();
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
class GeneratePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void cancelledSaveWritesNothing();
    void savedNameGetsTheExtensionOfItsType_data();
    void savedNameGetsTheExtensionOfItsType();
    void documentThatCannotBeWrittenIsReported_data();
    void documentThatCannotBeWrittenIsReported();
    void previewAsksForTheBrowserOnlyWhenNoneIsKnown_data();
    void previewAsksForTheBrowserOnlyWhenNoneIsKnown();
    void cancelledBrowserDialogStartsNothing();
    void browserDialogOpensAtTheDesktopsBrowser();
    void previewFollowsTheSavedDocument();
    void browserThatCannotStartIsReported();
    void previewInARemovedWorkingDirectoryIsRefused();
};

void GeneratePreviewTest::cancelledSaveWritesNothing() {
    GeneratePreviewFixture fixture;
    // A path that no command here would produce, so finding it unchanged proves that a cancelled
    // save leaves PreviewPath alone.
    fixture.state.PreviewPath = "/elsewhere/cv~temp.htm";
    fixture.fakes.saveDocument.cancelNext();

    fixture.generate();

    QCOMPARE(fixture.fakes.saveDocument.askCount, 1);
    QCOMPARE(fixture.files(), QStringList({"browser_dir.cv", "work dir"}));
    QCOMPARE(fixture.state.PreviewPath, std::string("/elsewhere/cv~temp.htm"));
    QVERIFY(fixture.fakes.messages.texts.empty());
}

// The shared rows must supply the columns chosen, type and written, which the test fetches by
// name.
void GeneratePreviewTest::savedNameGetsTheExtensionOfItsType_data() {
    test::AddSavedNameRows();
}

void GeneratePreviewTest::savedNameGetsTheExtensionOfItsType() {
    QFETCH(QString, chosen);
    QFETCH(int, type);
    QFETCH(QString, written);
    GeneratePreviewFixture fixture;
    // The dialog hands back the name as typed together with the number of the file type; written
    // is the name expected on disk.
    fixture.fakes.saveDocument.answer(fixture.path(chosen), type);

    fixture.generate();

    // The comparison depends on sort order, so a row's written name has to fall between
    // "browser_dir.cv" and "work dir".
    QCOMPARE(fixture.files(), QStringList({"browser_dir.cv", written, "work dir"}));
    const QByteArray document = contentOf(fixture.folder.filePath(written));
    QVERIFY(document.startsWith("<HTML>\r\n"));
    QVERIFY(document.contains("\r\n<H1>Hi</H1>\r\n"));
    QVERIFY(document.endsWith("</HTML>"));
    // Generating sets the preview path beside the document, although no preview has been asked for
    // yet.
    QCOMPARE(fixture.state.PreviewPath, fixture.path("cv~temp.htm"));
    QVERIFY(fixture.fakes.messages.texts.empty());
    // Busy once the save dialog has returned, while the document is finished and written.
    QCOMPARE(fixture.fakes.busy.begins, 1);
    // Depth zero shows that the one begin was matched by an end.
    QCOMPARE(fixture.fakes.busy.depth, 0);
}

void GeneratePreviewTest::documentThatCannotBeWrittenIsReported_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("a folder holds the name") << false;
    QTest::newRow("read-only folder") << true;
}

// The old file stays as it was, and one message names the path.
void GeneratePreviewTest::documentThatCannotBeWrittenIsReported() {
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder && runsAsRoot()) {
        QSKIP("root writes into read-only folders");
    }
    GeneratePreviewFixture fixture;
    const QString target = fixture.folder.filePath("site/page.htm");
    // One row creates a folder at the target path itself, the other creates just its parent. In
    // both the save fails, for different reasons.
    QDir().mkpath(fixture.folder.filePath(readOnlyFolder ? "site" : "site/page.htm"));
    if (readOnlyFolder) {
        writeFile(target, "old page");
        // The folder loses its write permission, not page.htm, so creating, renaming or removing
        // entries in it is what gets refused.
        QFile::setPermissions(fixture.folder.filePath("site"), QFile::ReadOwner | QFile::ExeOwner);
    }
    fixture.fakes.saveDocument.answer(target.toStdString(), 1);

    fixture.generate();

    // Put back before the checks, because a failing check leaves the test at once and the
    // temporary folder could then not be emptied.
    QFile::setPermissions(fixture.folder.filePath("site"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (readOnlyFolder) {
        QCOMPARE(contentOf(target), QByteArray("old page"));
    } else {
        QVERIFY(QFileInfo(target).isDir());
    }
    QCOMPARE(fixture.fakes.messages.texts.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(fixture.fakes.messages.texts.front()).contains(target));
    // The listing also shows that no partly written file was left beside page.htm.
    QCOMPARE(
        QDir(fixture.folder.filePath("site")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList({"page.htm"}));
}

void GeneratePreviewTest::previewAsksForTheBrowserOnlyWhenNoneIsKnown_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("no browser known") << QByteArray();
    QTest::newRow("browser known, blanks in its path") << QByteArray("/usr/bin/web browser");
}

void GeneratePreviewTest::previewAsksForTheBrowserOnlyWhenNoneIsKnown() {
    QFETCH(QByteArray, stored);
    GeneratePreviewFixture fixture(stored);
    const bool known = !stored.isEmpty();
    const std::string chosen = "/opt/chosen browser";
    // Answered in both rows, so a needless question in the row with a known browser would show up
    // as an askCount of 1.
    fixture.fakes.locateBrowser.answer(chosen);

    fixture.preview();

    const std::string browser = known ? stored.toStdString() : chosen;
    QCOMPARE(fixture.fakes.locateBrowser.askCount, known ? 0 : 1);
    QCOMPARE(fixture.fakes.messages.texts,
             known ? std::vector<std::string>{} : std::vector<std::string>{BrowserPrompt});
    // A browser chosen in the dialog is stored for later previews; a known one stays as it was.
    QCOMPARE(contentOf(QString::fromStdString(fixture.state.BrowserFile)),
             QByteArray::fromStdString(browser));
    // The first preview of a run goes to the working directory.
    const QString previewFile = fixture.workingDirectory + "/cv~temp.htm";
    // The program is passed as one string, blanks included, and the file path has a blank from
    // "work dir" as well. Neither may be split into arguments.
    QCOMPARE(fixture.fakes.launcher.calls,
             (std::vector<test::FakeLauncher::Call>{{browser, previewFile.toStdString()}}));
    // The preview holds the elements alone, after a line break, without the <HTML> frame that a
    // generated document has.
    QCOMPARE(contentOf(previewFile), QByteArray("\r\n<H1>Hi</H1>"));
}

void GeneratePreviewTest::cancelledBrowserDialogStartsNothing() {
    GeneratePreviewFixture fixture;
    fixture.fakes.locateBrowser.cancelNext();

    fixture.preview();

    QCOMPARE(fixture.fakes.locateBrowser.askCount, 1);
    QVERIFY(fixture.fakes.launcher.calls.empty());
    // Cancelling ends the preview before its file is written, and PreviewPath and the location
    // file stay empty.
    QVERIFY(QDir(fixture.workingDirectory).isEmpty());
    QCOMPARE(fixture.state.PreviewPath, std::string());
    QCOMPARE(contentOf(QString::fromStdString(fixture.state.BrowserFile)), QByteArray());
}

// The person confirms the dialog as it opens; the question and the stored location are as ever.
void GeneratePreviewTest::browserDialogOpensAtTheDesktopsBrowser() {
    GeneratePreviewFixture fixture;
    const std::string desktops = "/usr/lib/firefox-esr/firefox-esr";
    fixture.fakes.desktopBrowser.answer = desktops;
    fixture.fakes.locateBrowser.answer(desktops);

    fixture.preview();

    // The dialog must open with the desktop's browser already chosen, as file type 1.
    QCOMPARE(fixture.fakes.locateBrowser.preselected,
             std::optional<FileDialog::Choice>({desktops, 1}));
    QCOMPARE(fixture.fakes.messages.texts, std::vector<std::string>{BrowserPrompt});
    QCOMPARE(contentOf(QString::fromStdString(fixture.state.BrowserFile)),
             QByteArray::fromStdString(desktops));
    QCOMPARE(fixture.fakes.launcher.calls.size(), std::size_t(1));
    QCOMPARE(fixture.fakes.launcher.calls.front().program, desktops);
}

// Generating "site/index" moves the preview from the working directory to "site/cv~temp.htm". The
// order of the two presses matters: a preview pressed first would go to the working directory.
void GeneratePreviewTest::previewFollowsTheSavedDocument() {
    GeneratePreviewFixture fixture("/usr/bin/browser");
    QDir().mkpath(fixture.folder.filePath("site"));
    fixture.fakes.saveDocument.answer(fixture.path("site/index"), 2);

    fixture.generate();
    fixture.preview();

    const std::string previewFile = fixture.path("site/cv~temp.htm");
    QCOMPARE(fixture.state.PreviewPath, previewFile);
    QCOMPARE(fixture.fakes.launcher.calls,
             (std::vector<test::FakeLauncher::Call>{{"/usr/bin/browser", previewFile}}));
    QCOMPARE(contentOf(QString::fromStdString(previewFile)), QByteArray("\r\n<H1>Hi</H1>"));
    QVERIFY(QDir(fixture.workingDirectory).isEmpty());
}

void GeneratePreviewTest::browserThatCannotStartIsReported() {
    GeneratePreviewFixture fixture("/usr/bin/no such browser");
    fixture.fakes.launcher.failureReason = "The file does not exist.";

    fixture.preview();

    // The fake records the call even when it reports a failure, so one call is expected along with
    // the message.
    QCOMPARE(fixture.fakes.launcher.calls.size(), std::size_t{1});
    QCOMPARE(fixture.fakes.messages.texts.size(), std::size_t{1});
    const QString message = QString::fromStdString(fixture.fakes.messages.texts.front());
    QVERIFY(message.contains("/usr/bin/no such browser"));
    QVERIFY(message.contains("The file does not exist."));
}

// The program's own reading of the working directory, which was removed under it: the preview
// ends in its failure message and never lands in another folder such as the root.
void GeneratePreviewTest::previewInARemovedWorkingDirectoryIsRefused() {
    GeneratePreviewFixture fixture("/usr/bin/browser", CurrentFolder);
    const QString inRoot = QStringLiteral("/cv~temp.htm");
    const QDateTime rootFileBefore = modifiedAt(inRoot);
    // Declared after the fixture and so destroyed before it: the process is back in its old
    // directory when the temporary folder is deleted.
    const WorkingDirectoryRestorer restorer;
    QVERIFY(QDir::setCurrent(fixture.workingDirectory));
    // Linux lets a process remove its own current directory, after which the directory has no path
    // to read.
    QVERIFY(QDir().rmdir(fixture.workingDirectory));

    fixture.preview();

    QCOMPARE(fixture.fakes.messages.texts,
             std::vector<std::string>{"The preview could not be written to \"cv~temp.htm\".\nThe "
                                      "working folder cannot be found; it may have been removed. "
                                      "Generate the document first, and the preview goes beside "
                                      "it."});
    QVERIFY(fixture.fakes.launcher.calls.empty());
    // A refused preview leaves no path behind that a later one could reuse.
    QCOMPARE(fixture.state.PreviewPath, std::string());
    QCOMPARE(modifiedAt(inRoot), rootFileBefore);
    // The missing "work dir" shows that the preview did not create the folder again.
    QCOMPARE(fixture.files(), QStringList({"browser_dir.cv"}));
}

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
PAGESMITH_TEST_MAIN(GeneratePreviewTest)
#include "test_generate_preview.moc"
