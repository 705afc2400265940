/*
 * Runs the save, preview, import and browser location commands without a window, on real files in
 * a temporary folder. Fakes stand in for the dialogs, the message box, the browser start and the
 * busy cursor, and record what the commands asked of them. A test makes its own Session, prepares
 * state, files and answers, calls a command and then compares files, messages and recorded calls.
 * A fake dialog that was given no answer acts as a cancelled one.
 */
#include "Fakes.h"
#include "StandardMetaTypes.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestPages.h"
#include "html/Commands.h"
#include "html/Document.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"

#include <QTest>

#include <string>
#include <sys/stat.h>

using namespace pagesmith;
using pagesmith::test::contentOf;
using pagesmith::test::FakeBusyIndicator;
using pagesmith::test::FakeDesktopBrowser;
using pagesmith::test::FakeFileDialog;
using pagesmith::test::FakeLauncher;
using pagesmith::test::FakeMessageBox;
using pagesmith::test::listing;
using pagesmith::test::writeFile;

namespace {

// Must match the program's message to the letter. The tests compare the whole list of messages, so
// an additional or missing one fails too.
const std::string BrowserPrompt = "Please locate your default web browser's executable file.";

// Appends a heading. Elements count from 1: on an empty list the insertion goes after 0, Count
// becomes 1 and the new record is Items[1]. A QVERIFY that fails here leaves just this helper, and
// the calling test runs on with the failure recorded. The left alignment and the missing rule add
// no markup, so the text "Hi" comes out as a bare <H1>Hi</H1>.
void addHeading(ProgramState& state, const std::string& text) {
    QVERIFY(state.Elements.InsertElementAfter(state.Elements.Count, ElementKind::Heading));
    ElementRecord& heading = state.Elements.Items[static_cast<std::size_t>(state.Elements.Count)];
    heading.*kind::Heading::Size = "H1 (Largest)";
    heading.*kind::Heading::Text = text;
    heading.*kind::Heading::Alignment = "left";
    heading.*kind::Heading::RuleBelow = "false";
}

// A run of the program in a fresh folder: the browser location file and the working directory
// (its name holds a blank) live there.
struct Session {
    // Must stay the first member: workingDirectory is initialized through path(), which reads dir.
    // Being first it is also destroyed last, and the folder with all that the test wrote goes with
    // it.
    QTemporaryDir dir;
    ProgramState state;
    FakeFileDialog saveDialog;
    FakeFileDialog browserDialog;
    FakeDesktopBrowser desktopBrowser;
    FakeMessageBox messages;
    FakeLauncher launcher;
    FakeBusyIndicator busy;
    std::string workingDirectory = path("work dir");

    Session() {
        // The file is named but not created, while the working directory is. A fresh session
        // folder therefore lists "work dir" and nothing else, which several tests compare against.
        state.BrowserFile = path("browser_dir.cv");
        QDir().mkpath(QString::fromStdString(workingDirectory));
    }
    std::string path(const std::string& relative) const {
        return dir.path().toStdString() + "/" + relative;
    }
    // Where the preview is expected as long as the state holds no preview path from a saved
    // document.
    std::string workingPreview() const { return workingDirectory + "/cv~temp.htm"; }
    // Writes the file and leaves state.BrowserPath as it is, so that a test can make the two
    // differ.
    void knowBrowser(const QByteArray& location) { writeFile(state.BrowserFile, location); }
    void generate() { GenerateDocument(state, saveDialog, messages, busy); }
    void preview() {
        PreviewDocument(state, browserDialog, desktopBrowser, messages, launcher, busy,
                        workingDirectory);
    }
};

} // namespace

// Qt Test runs the private slots as tests and calls the slot named with _data first to get the
// rows. The two names must match, or the test finds no data to fetch. Since the tests share no
// Session, their order does not matter.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void cancelledSaveWritesNothing();
    void savedNameGetsExtensionOfType_data();
    void savedNameGetsExtensionOfType();
    void otherExtensionIsLeftAlone();
    void savingTwiceReplacesTheFile();
    void unwritableDocumentEndsInOneMessage_data();
    void unwritableDocumentEndsInOneMessage();
    void pageTextHoldsTheWholeDocumentAtEveryEnd_data();
    void pageTextHoldsTheWholeDocumentAtEveryEnd();

    void browserIsAskedForOnlyWhenFileHoldsNone_data();
    void browserIsAskedForOnlyWhenFileHoldsNone();
    void cancelledBrowserDialogEndsPreview();
    void browserDialogOpensAtTheDesktopsBrowser_data();
    void browserDialogOpensAtTheDesktopsBrowser();
    void passedOverLocationIsToldAtTheFirstPreviewOnly();
    void largePageIsReadUnderTheBusyCursor_data();
    void largePageIsReadUnderTheBusyCursor();
    void chosenBrowserIsStoredAndStarted();
    void answerReplacesALocationFileTooLargeToRead();
    void browserLocationThatCannotBeStoredStillServes_data();
    void browserLocationThatCannotBeStoredStillServes();
    void savedBrowserLocationIsTaken();
    void browserLocationThatCannotBeSavedIsNotTaken_data();
    void browserLocationThatCannotBeSavedIsNotTaken();
    void previewFileHoldsFragmentsOnly_data();
    void previewFileHoldsFragmentsOnly();
    void previewGoesBesideTheSavedDocument();
    void unwritablePreviewStartsNoBrowser();
    void browserThatCannotStartEndsInMessage();

    void busyCursorShowsWhileAssemblingAndWriting_data();
    void busyCursorShowsWhileAssemblingAndWriting();

    void importedFileIsReadAsText_data();
    void importedFileIsReadAsText();
    void fileThatCannotBeImportedSaysWhy_data();
    void fileThatCannotBeImportedSaysWhy();
};

// The save dialog has no answer here and so counts as cancelled. The page is assembled all the
// same and stays in PageText.
void TestCommands::cancelledSaveWritesNothing() {
    Session session;
    addHeading(session.state, "Hi");
    // A path from an earlier save, to show that cancelling does not move the place of the preview.
    session.state.PreviewPath = "/earlier/cv~temp.htm";

    session.generate();

    QCOMPARE(session.saveDialog.askCount, 1);
    QCOMPARE(session.state.PreviewPath, std::string("/earlier/cv~temp.htm"));
    QVERIFY(session.state.PageText.starts_with("<HTML>"));
    QCOMPARE(listing(session.dir.path().toStdString()), QStringList{"work dir"});
    QVERIFY(session.messages.texts.empty());
}

void TestCommands::savedNameGetsExtensionOfType_data() {
    test::AddSavedNameRows();
}

void TestCommands::savedNameGetsExtensionOfType() {
    QFETCH(QString, chosen);
    QFETCH(int, type);
    QFETCH(QString, written);
    Session session;
    // One character outside Windows-1252 and one inside it. U+4F60 is 20320 in decimal and has to
    // be written as &#20320;, while the e with acute accent becomes the single byte E9.
    addHeading(session.state, "\u4f60 & caf\u00e9");
    const std::string folder = session.path("my site");
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    session.saveDialog.answer(folder + "/" + chosen.toStdString(), type);

    session.generate();

    // The whole folder is compared, so a second file under the name as it was chosen would fail
    // the row too.
    QCOMPARE(listing(folder), QStringList{written});
    const QByteArray document = contentOf(folder + "/" + written.toStdString());
    // PageText keeps the characters themselves, and just the file gets the encoded form. For this
    // heading the two therefore differ.
    QCOMPARE(document.toStdString(), EncodeWindows1252Html(session.state.PageText));
    QVERIFY(document.contains("&#20320; & caf\xe9"));
    QVERIFY(document.endsWith("</HTML>"));
    // Saving also moves the preview into the document's folder.
    QCOMPARE(session.state.PreviewPath, folder + "/cv~temp.htm");
    QVERIFY(session.messages.texts.empty());
}

void TestCommands::otherExtensionIsLeftAlone() {
    Session session;
    writeFile(session.path("index.htm"), "the .htm page");
    // Type 2 adds its own extension, so "index.htm" has to end up as "index.html". The existing
    // page whose name was picked must keep its content.
    session.saveDialog.answer(session.path("index.htm"), 2);

    session.generate();

    QCOMPARE(contentOf(session.path("index.htm")), QByteArray("the .htm page"));
    // The page holds ASCII only, so the bytes in the file equal PageText without encoding.
    QCOMPARE(contentOf(session.path("index.html")).toStdString(), session.state.PageText);
}

// The second document is much shorter than the first, 0 headings after 20. If the file were
// overwritten without being cut to the new length, the end of the first document would remain.
void TestCommands::savingTwiceReplacesTheFile() {
    Session session;
    for (int count = 0; count < 20; ++count) {
        addHeading(session.state, "a long heading that makes the first document longer");
    }
    session.saveDialog.answer(session.path("index.htm"));
    session.generate();
    session.state.Elements = ElementList{};
    session.saveDialog.answer(session.path("index.htm"));

    session.generate();

    const QByteArray written = contentOf(session.path("index.htm"));
    // Comparing the size first makes leftover bytes show as a plain difference of two numbers.
    QCOMPARE(written.size(), qsizetype(session.state.PageText.size()));
    QCOMPARE(written.toStdString(), session.state.PageText);
}

void TestCommands::unwritableDocumentEndsInOneMessage_data() {
    QTest::addColumn<std::string>("chosenName");
    QTest::addColumn<std::string>("writtenName");
    QTest::addColumn<std::string>("reason");

    QTest::newRow("folder does not exist")
        << std::string("gone/index.htm") << std::string("gone/index.htm")
        << std::string("No such file or directory");
    // "site" gets the extension of its type, and the resulting "site.htm" is a folder that the
    // test creates. The message has to name the path that was tried, not the one chosen.
    QTest::newRow("name taken by a folder")
        << std::string("site") << std::string("site.htm") << std::string("Is a directory");
}

void TestCommands::unwritableDocumentEndsInOneMessage() {
    QFETCH(std::string, chosenName);
    QFETCH(std::string, writtenName);
    QFETCH(std::string, reason);
    Session session;
    QVERIFY(QDir().mkpath(QString::fromStdString(session.path("site.htm"))));
    // Taken after the folder is made and before saving, so that any file left behind by the failed
    // attempt shows up as a difference.
    const QStringList before = listing(session.dir.path().toStdString());
    session.saveDialog.answer(session.path(chosenName));

    session.generate();

    const std::string target = session.path(writtenName);
    QCOMPARE(session.messages.texts,
             std::vector<std::string>{"The document could not be saved as \"" + target + "\".\n" +
                                      reason});
    QCOMPARE(listing(session.dir.path().toStdString()), before);
    QVERIFY(listing(session.path("site.htm")).isEmpty());
    // The preview path follows the chosen target even though the write failed: "gone/index.htm"
    // gives "gone/cv~temp.htm".
    QCOMPARE(session.state.PreviewPath,
             QFileInfo(QString::fromStdString(target)).path().toStdString() + "/cv~temp.htm");
}

void TestCommands::pageTextHoldsTheWholeDocumentAtEveryEnd_data() {
    QTest::addColumn<QString>("folder");
    // The test creates the folder "site" but not "missing", which makes the write fail. An empty
    // name sets no answer, so the dialog counts as cancelled.
    QTest::newRow("written") << "site";
    QTest::newRow("not written") << "missing";
    QTest::newRow("save dialog cancelled") << "";
}

// The document is assembled while the save dialog is up, on a page large enough that the
// dialog's answer comes first; the dialog reads the page meanwhile, as the window may.
void TestCommands::pageTextHoldsTheWholeDocumentAtEveryEnd() {
    QFETCH(QString, folder);
    Session session;
    addHeading(session.state, "\u4f60 & caf\u00e9");
    QVERIFY(session.state.Elements.InsertElementAfter(1, ElementKind::Table));
    // 100000 rows of one column make assembling take long enough to be still under way when the
    // fake dialog answers.
    session.state.Elements.Items[2].*kind::Table::Rows = "100000";
    session.state.Elements.Items[2].*kind::Table::Columns = "1";
    session.state.Settings.Title = "Title";
    QVERIFY(QDir().mkpath(QString::fromStdString(session.path("site"))));
    const std::string file = session.path(folder.toStdString() + "/index.htm");
    if (!folder.isEmpty()) {
        session.saveDialog.answer(file);
    }
    std::string seen;
    // Runs while the dialog is open and reads the heading and the title. Both must still be in the
    // state at that time, so the assembly may not move them out.
    session.saveDialog.whileOpen = [&] {
        seen = session.state.Elements.Items[1].*kind::Heading::Text + session.state.Settings.Title;
    };

    session.generate();

    QCOMPARE(seen, std::string("\u4f60 & caf\u00e9Title"));
    // Assembled anew from the same state as the reference. All three rows must leave this text in
    // PageText, whether or not a file was written.
    const std::string document = AssembleDocument(session.state.Elements, session.state.Settings);
    QCOMPARE(session.state.PageText, document);
    if (folder == "site") {
        QCOMPARE(contentOf(file).toStdString(), EncodeWindows1252Html(document));
    }
    QCOMPARE(QFileInfo::exists(QString::fromStdString(file)), folder == "site");
    // Just the failed write is told. Cancelling is no failure and shows nothing.
    QCOMPARE(session.messages.texts.size(), std::size_t(folder == "missing" ? 1 : 0));
}

void TestCommands::browserIsAskedForOnlyWhenFileHoldsNone_data() {
    QTest::addColumn<QByteArray>("fileHolds");
    QTest::addColumn<std::string>("inMemory");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<std::string>("started");

    QTest::newRow("stored location") << QByteArray("/usr/bin/browser") << std::string() << false
                                     << std::string("/usr/bin/browser");
    // The file counts, not the location in memory: with "old" in memory and "new" in the file,
    // "new" is started.
    QTest::newRow("file changed since start")
        << QByteArray("/usr/bin/new") << std::string("/usr/bin/old") << false
        << std::string("/usr/bin/new");
    // An emptied file means that no browser is known. The location in memory does not step in, so
    // the dialog is asked and its answer started.
    QTest::newRow("file emptied since start")
        << QByteArray() << std::string("/usr/bin/old") << true << std::string("/opt/chosen");
}

void TestCommands::browserIsAskedForOnlyWhenFileHoldsNone() {
    QFETCH(QByteArray, fileHolds);
    QFETCH(std::string, inMemory);
    QFETCH(bool, asked);
    QFETCH(std::string, started);
    Session session;
    session.knowBrowser(fileHolds);
    session.state.BrowserPath = inMemory;
    // An answer is ready in all rows, so the count of questions shows whether the dialog was
    // needed.
    session.browserDialog.answer("/opt/chosen");

    session.preview();

    QCOMPARE(session.browserDialog.askCount, asked ? 1 : 0);
    // Nor is the desktop asked for its browser at every preview.
    QCOMPARE(session.desktopBrowser.askCount, asked ? 1 : 0);
    QCOMPARE(session.messages.texts,
             asked ? std::vector<std::string>{BrowserPrompt} : std::vector<std::string>{});
    // The outer parentheses are needed because QCOMPARE is a macro: the preprocessor would take
    // the comma between the braces as one between macro arguments.
    QCOMPARE(session.launcher.calls,
             (std::vector<FakeLauncher::Call>{{started, session.workingPreview()}}));
}

void TestCommands::cancelledBrowserDialogEndsPreview() {
    Session session;
    addHeading(session.state, "Hi");

    session.preview();

    QCOMPARE(session.messages.texts, std::vector<std::string>{BrowserPrompt});
    QCOMPARE(session.browserDialog.askCount, 1);
    QVERIFY(session.launcher.calls.empty());
    // The browser is settled before the preview is written, so giving up at the dialog leaves no
    // preview file behind.
    QVERIFY(listing(session.workingDirectory).isEmpty());
    QCOMPARE(contentOf(session.state.BrowserFile), QByteArray());
    QCOMPARE(session.state.BrowserPath, std::string());
}

void TestCommands::browserDialogOpensAtTheDesktopsBrowser_data() {
    QTest::addColumn<std::string>("desktopNames");
    QTest::newRow("the desktop names one") << std::string("/usr/lib/firefox-esr/firefox-esr");
    QTest::newRow("the desktop names none") << std::string();
}

// The person confirms the dialog as it opens, or chooses a browser where the desktop named none;
// the question is the same either way.
void TestCommands::browserDialogOpensAtTheDesktopsBrowser() {
    QFETCH(std::string, desktopNames);
    Session session;
    session.desktopBrowser.answer = desktopNames;
    // With a name from the desktop the answer is that same name, as if the dialog were confirmed
    // unchanged. Otherwise it is a location of the person's own.
    const std::string chosen = desktopNames.empty() ? "/opt/chosen" : desktopNames;
    session.browserDialog.answer(chosen);

    session.preview();

    // The desktop's browser is put before the person as the dialog's first choice, with type 1.
    // With none named the dialog must open without a preselection, not with an empty path.
    QCOMPARE(session.browserDialog.preselected,
             desktopNames.empty() ? std::nullopt
                                  : std::optional<FileDialog::Choice>({desktopNames, 1}));
    QCOMPARE(session.messages.texts, std::vector<std::string>{BrowserPrompt});
    QCOMPARE(contentOf(session.state.BrowserFile), QByteArray::fromStdString(chosen));
}

void TestCommands::passedOverLocationIsToldAtTheFirstPreviewOnly() {
    Session session;
    session.knowBrowser("/usr/bin/browser");
    // A notice waiting in the state. The first preview shows it and empties it, which is why the
    // second one has nothing to tell.
    session.state.BrowserFileNotice =
        "The browser location in \"/opt/x/browser_dir.cv\" is not used.";

    session.preview();
    session.preview();

    QCOMPARE(
        session.messages.texts,
        std::vector<std::string>{"The browser location in \"/opt/x/browser_dir.cv\" is not used."});
    // The notice is information and not a failure: the browser starts at both previews.
    QCOMPARE(session.launcher.calls.size(), std::size_t(2));
    QCOMPARE(session.state.BrowserFileNotice, std::string());
}

void TestCommands::largePageIsReadUnderTheBusyCursor_data() {
    QTest::addColumn<int>("paragraphBytes");
    QTest::addColumn<int>("busyTimes");
    QTest::newRow("ordinary page") << 1000 << 0;
    // The paragraph alone has 1 << 20 = 1048576 bytes, exactly 1 MiB. The markup around it takes
    // the page file over that size.
    QTest::newRow("page over 1 MiB") << (1 << 20) << 1;
}

void TestCommands::largePageIsReadUnderTheBusyCursor() {
    QFETCH(int, paragraphBytes);
    QFETCH(int, busyTimes);
    Session session;
    // Inserting after 0 puts the paragraph in front, so its record is Items[1].
    QVERIFY(session.state.Elements.InsertElementAfter(0, ElementKind::Paragraph));
    (session.state.Elements.Items[1].*kind::Paragraph::Text)
        .assign(static_cast<std::size_t>(paragraphBytes), 'p');
    const std::string page = session.path("page.htm");
    writeFile(page, QByteArray::fromStdString(EncodeWindows1252Html(
                        AssembleDocument(session.state.Elements, session.state.Settings))));

    const PageFile file = ReadPageFile(page, session.busy);

    QCOMPARE(file.failure, std::string());
    QCOMPARE(session.busy.begins, busyTimes);
    // Begins and ends must balance. A depth other than 0 would mean that the busy cursor stays on
    // after reading.
    QCOMPARE(session.busy.depth, 0);
}

void TestCommands::chosenBrowserIsStoredAndStarted() {
    Session session;
    // Blanks in the folder and in the program name: the location must reach the launcher as one
    // program and not be split into a program and arguments.
    const std::string browser = "/opt/My Browser/run browser";
    session.browserDialog.answer(browser);

    session.preview();
    session.preview();

    QCOMPARE(contentOf(session.state.BrowserFile).toStdString(), browser);
    // Two previews, one question: the second takes the location that the first stored.
    QCOMPARE(session.browserDialog.askCount, 1);
    QCOMPARE(session.messages.texts, std::vector<std::string>{BrowserPrompt});
    const FakeLauncher::Call expected{browser, session.workingPreview()};
    QCOMPARE(session.launcher.calls, (std::vector<FakeLauncher::Call>{expected, expected}));
}

void TestCommands::answerReplacesALocationFileTooLargeToRead() {
    Session session;
    // 10 * 1024 * 1024 = 10485760 bytes. The content is not taken as a location, so the preview
    // goes on as if no browser were known.
    session.knowBrowser(QByteArray(10 * 1024 * 1024, 'x'));
    session.browserDialog.answer("/opt/chosen");

    session.preview();

    QCOMPARE(session.browserDialog.askCount, 1);
    QCOMPARE(contentOf(session.state.BrowserFile), QByteArray("/opt/chosen"));
    // The answer replaces the content under the same name, with no helper file left beside it.
    QCOMPARE(listing(session.dir.path().toStdString()),
             (QStringList{"browser_dir.cv", "work dir"}));
    QCOMPARE(session.launcher.calls,
             (std::vector<FakeLauncher::Call>{{"/opt/chosen", session.workingPreview()}}));
}

void TestCommands::browserLocationThatCannotBeStoredStillServes_data() {
    QTest::addColumn<bool>("fileFolderMissing");
    QTest::addColumn<std::string>("chosen");
    QTest::addColumn<std::string>("reason");

    QTest::newRow("folder of the file gone")
        << true << std::string("/opt/browser") << std::string("No such file or directory");
    // A page can write such a character as a number, but a location cannot be respelled that way.
    // The store is refused, and the message names the character.
    QTest::newRow("character outside the code page")
        << false << std::string("/opt/\u4f60/browser")
        << std::string("The location holds the character U+4F60, which the file's code page "
                       "(Windows-1252) cannot store");
}

void TestCommands::browserLocationThatCannotBeStoredStillServes() {
    QFETCH(bool, fileFolderMissing);
    QFETCH(std::string, chosen);
    QFETCH(std::string, reason);
    Session session;
    if (fileFolderMissing) {
        // The folder "gone" is not created, so the file cannot be created in it either.
        session.state.BrowserFile = session.path("gone/browser_dir.cv");
    }
    session.browserDialog.answer(chosen);

    session.preview();

    // The order matters: first the question for the browser, then the message that its answer
    // could not be stored.
    QCOMPARE(session.messages.texts,
             (std::vector<std::string>{BrowserPrompt,
                                       "The browser location could not be saved in \"" +
                                           session.state.BrowserFile + "\".\n" + reason}));
    // Failing to store the location does not end the preview. The chosen browser starts from the
    // answer itself.
    QCOMPARE(session.launcher.calls,
             (std::vector<FakeLauncher::Call>{{chosen, session.workingPreview()}}));
}

// "Save Changes" of Configure: a longer location before leaves nothing behind.
void TestCommands::savedBrowserLocationIsTaken() {
    Session session;
    session.knowBrowser("/usr/bin/a much longer browser");
    session.state.BrowserPath = "/usr/bin/a much longer browser";

    // The blank at the end belongs to the location and has to survive in memory and in the file.
    // An empty return value means that the location was saved.
    QCOMPARE(SaveBrowserLocation(session.state, "/opt/b "), std::string());

    QCOMPARE(session.state.BrowserPath, std::string("/opt/b "));
    QCOMPARE(contentOf(session.state.BrowserFile), QByteArray("/opt/b "));
}

void TestCommands::browserLocationThatCannotBeSavedIsNotTaken_data() {
    // The same two causes and reasons as for the preview, so a change to those rows changes both
    // tests.
    browserLocationThatCannotBeStoredStillServes_data();
}

// The message is the preview's, and the location held before stays in memory and in the file.
void TestCommands::browserLocationThatCannotBeSavedIsNotTaken() {
    QFETCH(bool, fileFolderMissing);
    QFETCH(std::string, chosen);
    QFETCH(std::string, reason);
    Session session;
    session.knowBrowser("/usr/bin/old");
    session.state.BrowserPath = "/usr/bin/old";
    if (fileFolderMissing) {
        // Set after the old location was written to the usual file. In this row that file is no
        // longer the target, yet it still must hold the old location at the end.
        session.state.BrowserFile = session.path("gone/browser_dir.cv");
    }

    const std::string failure = SaveBrowserLocation(session.state, chosen);

    QCOMPARE(failure, "The browser location could not be saved in \"" + session.state.BrowserFile +
                          "\".\n" + reason);
    // Memory changes only after a successful store. Taking the new location first would leave
    // memory and file different after a failure.
    QCOMPARE(session.state.BrowserPath, std::string("/usr/bin/old"));
    QCOMPARE(contentOf(session.path("browser_dir.cv")), QByteArray("/usr/bin/old"));
}

void TestCommands::previewFileHoldsFragmentsOnly_data() {
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QByteArray>("expected");

    // The file is still written for a page without elements. It just holds no bytes.
    QTest::newRow("empty page writes zero bytes") << QStringList{} << QByteArray("");
    QTest::newRow("one heading") << QStringList{"Hi"} << QByteArray("\r\n<H1>Hi</H1>");
    // A line break stands before each heading and none after it, so two headings follow each other
    // without a blank line and the file ends with the last tag.
    QTest::newRow("two headings, nothing between")
        << QStringList{"A", "B"} << QByteArray("\r\n<H1>A</H1>\r\n<H1>B</H1>");
    QTest::newRow("character outside the code page")
        << QStringList{"\u4f60\u00e9"} << QByteArray("\r\n<H1>&#20320;\xe9</H1>");
}

void TestCommands::previewFileHoldsFragmentsOnly() {
    QFETCH(QStringList, headings);
    QFETCH(QByteArray, expected);
    Session session;
    session.knowBrowser("/usr/bin/browser");
    // Settings that belong to the document's frame. The exact comparison below fails if the
    // preview takes over any of them.
    session.state.Settings.Title = "TITLE-NOT-IN-PREVIEW";
    session.state.Settings.MetaName = "META-NOT-IN-PREVIEW";
    session.state.Settings.BackgroundHex = "123456";
    for (const QString& text : headings) {
        addHeading(session.state, text.toStdString());
    }

    session.preview();

    const QByteArray written = contentOf(session.workingPreview());
    QCOMPARE(written, expected);
    // The preview is the only file in the working directory, so writing it leaves nothing else
    // there.
    QCOMPARE(listing(session.workingDirectory), QStringList{"cv~temp.htm"});
    QCOMPARE(session.launcher.calls.size(), std::size_t(1));
    QVERIFY(session.messages.texts.empty());
}

void TestCommands::previewGoesBesideTheSavedDocument() {
    Session session;
    session.knowBrowser("/usr/bin/browser");
    // Longer than the later page and written to the working directory, since no document has been
    // saved yet. It serves at the end to show that this first file was not touched again.
    addHeading(session.state, "a first page, longer than the second");
    session.preview();
    const std::string site = session.path("my site");
    QVERIFY(QDir().mkpath(QString::fromStdString(site)));
    session.saveDialog.answer(site + "/index.htm");
    // From here on the state's preview path points into the site folder.
    session.generate();
    session.state.Elements = ElementList{};
    addHeading(session.state, "short");

    session.preview();
    session.preview();

    QCOMPARE(contentOf(site + "/cv~temp.htm"), QByteArray("\r\n<H1>short</H1>"));
    QCOMPARE(session.launcher.calls.size(), std::size_t(3));
    QCOMPARE(session.launcher.calls[0].argument, session.workingPreview());
    // Call 0 is the preview before saving, calls 1 and 2 are those after it. The last one shows
    // that the new place holds for more than one preview.
    QCOMPARE(session.launcher.calls[2].argument, site + "/cv~temp.htm");
    QVERIFY(contentOf(session.workingPreview()).contains("a first page"));
}

void TestCommands::unwritablePreviewStartsNoBrowser() {
    Session session;
    session.knowBrowser("/usr/bin/browser");
    // The folder does not exist, as if it had been removed after a document was saved there.
    session.state.PreviewPath = session.path("removed folder/cv~temp.htm");

    session.preview();

    QCOMPARE(session.messages.texts,
             std::vector<std::string>{"The preview could not be written to \"" +
                                      session.state.PreviewPath +
                                      "\".\nNo such file or directory"});
    // Without the file the browser would open on a page that is not there, so the failed write has
    // to end the preview.
    QVERIFY(session.launcher.calls.empty());
}

void TestCommands::browserThatCannotStartEndsInMessage() {
    Session session;
    session.knowBrowser("/opt/not a program");
    // With a reason set, the fake launcher reports a failed start. The message must pass that
    // reason on between the location and the advice.
    session.launcher.failureReason = "Permission denied";

    session.preview();

    QCOMPARE(session.messages.texts,
             std::vector<std::string>{"The web browser \"/opt/not a program\" could not be "
                                      "started.\nPermission denied\nSet its location under "
                                      "\"Configure\"."});
    // The page is written before the browser is started, and a failed start does not remove it.
    QVERIFY(QFileInfo::exists(QString::fromStdString(session.workingPreview())));
}

// Where the busy cursor went away: how many dialogs had been asked, how many messages shown, and
// whether the file was written by then.
void TestCommands::busyCursorShowsWhileAssemblingAndWriting_data() {
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("folder");
    // One text for each time the busy cursor goes away, in order, so the length of the list also
    // tells how often it was shown.
    QTest::addColumn<QStringList>("atEachEnd");
    QTest::addColumn<int>("messagesAfter");

    // The document is assembled while the save dialog is up; the busy cursor comes once it has
    // returned and stays until the document is complete and written.
    QTest::newRow("document written")
        << false << "site" << QStringList{"asked 1, shown 0, written yes"} << 0;
    // "shown 0" with one message afterwards: the busy cursor has to go before the message box
    // opens, or it would stand over a box that waits for the person.
    QTest::newRow("document not written")
        << false << "missing" << QStringList{"asked 1, shown 0, written no"} << 1;
    // Cancelling ends the busy time too, since the page is still completed for PageText.
    QTest::newRow("save dialog cancelled")
        << false << "" << QStringList{"asked 1, shown 0, written no"} << 0;
    // A preview has two busy times, one for assembling and one for writing. That is why the file
    // is absent at the first end and present at the second.
    QTest::newRow("preview written")
        << true << "site"
        << QStringList{"asked 0, shown 0, written no", "asked 0, shown 0, written yes"} << 0;
    QTest::newRow("preview not written")
        << true << "missing"
        << QStringList{"asked 0, shown 0, written no", "asked 0, shown 0, written no"} << 1;
}

void TestCommands::busyCursorShowsWhileAssemblingAndWriting() {
    QFETCH(bool, preview);
    QFETCH(QString, folder);
    QFETCH(QStringList, atEachEnd);
    QFETCH(int, messagesAfter);
    Session session;
    session.knowBrowser("/usr/bin/browser");
    addHeading(session.state, "Hi");
    QVERIFY(QDir().mkpath(QString::fromStdString(session.path("site"))));
    const std::string file = session.path(folder.toStdString() + "/index.htm");
    if (preview) {
        // The preview is sent to the same path that a save would use, so one check for the file
        // serves both commands.
        session.state.PreviewPath = file;
    } else if (!folder.isEmpty()) {
        session.saveDialog.answer(file);
    }
    QStringList seen;
    // Called as the busy cursor ends, while the command is still running. Checking after the
    // command would not tell whether the file or the message came before that moment.
    session.busy.onEnd = [&] {
        seen << QStringLiteral("asked %1, shown %2, written %3")
                    .arg(session.saveDialog.askCount)
                    .arg(session.messages.texts.size())
                    .arg(QFileInfo::exists(QString::fromStdString(file)) ? "yes" : "no");
    };

    if (preview) {
        session.preview();
    } else {
        session.generate();
    }

    QCOMPARE(seen, atEachEnd);
    QCOMPARE(session.busy.depth, 0);
    QCOMPARE(session.messages.texts.size(), std::size_t(messagesAfter));
}

void TestCommands::importedFileIsReadAsText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::string>("text");
    // Without a byte-order mark the bytes are read as Windows-1252, where 80 is the euro sign. The
    // line break stays CR LF.
    QTest::newRow("code page") << QByteArray("first\r\nsecond \x80")
                               << std::string("first\r\nsecond \u20ac");
    // The mark selects UTF-8 and is not part of the text. The literal is split after it because C,
    // a and f are hexadecimal digits and would otherwise be read into the last escape.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                              "Caf\xc3\xa9 \xe4\xbd\xa0")
                                                << std::string("Caf\u00e9 \u4f60");
    // An empty file is a valid import with empty text, not a failure.
    QTest::newRow("empty file") << QByteArray() << std::string();
}

void TestCommands::importedFileIsReadAsText() {
    QFETCH(QByteArray, bytes);
    QFETCH(std::string, text);
    Session session;
    writeFile(session.path("notes.txt"), bytes);

    const ImportedText imported = ImportTextFile(session.path("notes.txt"));

    QCOMPARE(imported.failure, std::string());
    QCOMPARE(imported.text, text);
}

void TestCommands::fileThatCannotBeImportedSaysWhy_data() {
    QTest::addColumn<std::string>("name");
    QTest::addColumn<std::string>("reason");
    QTest::newRow("missing file") << std::string("missing.txt")
                                  << std::string("No such file or directory");
    QTest::newRow("folder") << std::string("folder") << std::string("Is a directory");
    // Opening a pipe that has no writer normally waits for one, so the kind of file has to be
    // found out without waiting. Otherwise this row would hang instead of failing.
    QTest::newRow("pipe") << std::string("pipe") << std::string("Not a regular file");
    // 16 * 1024 * 1024 = 16777216 is the limit named in the message. The test writes one byte
    // more, the smallest size that is refused.
    QTest::newRow("larger than 16 MiB")
        << std::string("large.txt") << std::string("Larger than the limit of 16777216 bytes");
}

void TestCommands::fileThatCannotBeImportedSaysWhy() {
    QFETCH(std::string, name);
    QFETCH(std::string, reason);
    Session session;
    // All the obstacles are set up for each row, and the row's name picks one. "missing.txt" is
    // the one name that nothing creates.
    QVERIFY(QDir().mkpath(QString::fromStdString(session.path("folder"))));
    QCOMPARE(::mkfifo(session.path("pipe").c_str(), 0600), 0);
    writeFile(session.path("large.txt"), QByteArray(16 * 1024 * 1024 + 1, 'x'));
    const std::string path = session.path(name);

    const ImportedText imported = ImportTextFile(path);

    QCOMPARE(imported.failure, "The file \"" + path + "\" could not be imported.\n" + reason);
    // No part of the file comes back with a failure, not even of the one that is too large by a
    // single byte.
    QCOMPARE(imported.text, std::string());
}

// The test class with Q_OBJECT is defined in this source file, so its moc file has to be included
// here, below the class. Without it the meta-object would be missing at link time.
PAGESMITH_TEST_APPLESS_MAIN(TestCommands)
#include "test_commands.moc"
