/*
 * Writes page files to disk and opens them through the Open dialog, by dropping them, at the start
 * and by calling openPage, then checks what became of the list, the settings, the preview path and
 * the history. One sample page serves as file and as expectation, so a test can compare the state
 * with the very values the file was made from. Answers to questions and dialogs are queued before
 * the step that asks for them, because the asking happens within that step. A dropped page opens
 * only when the waiting events are handled, which is why some helpers process them and others do
 * not.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "html/Document.h"
#include "html/ReadPage.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"
#include "ui/MainWindowDriver.h"
#include "ui/PageHistory.h"
#include "ui/frmDocProperties.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace pagesmith;
using namespace pagesmith::test;

namespace {

// A page as the panels would have made it: a coloured, centred heading, a paragraph and a link.
ElementList samplePage() {
    ElementList page;
    // Elements count from 1, and 0 means before the first. Each insertion makes the entry, which
    // the assignment then overwrites as a whole.
    page.InsertElementAfter(0, ElementKind::Heading);
    // The fields are filled by position and mean something different for each kind. For a heading
    // the text is the third, which kind::Heading::Text reads back as "Welcome".
    page.Items[1] = {
        ElementKind::Heading, "H2 (Very Large)", "Welcome", "FF0000", "center", "true", "255", ""};
    page.InsertElementAfter(1, ElementKind::Paragraph);
    // The text holds a line break, so the round trip also covers a paragraph of two lines.
    page.Items[2] = {
        ElementKind::Paragraph, "First line\r\nsecond line", "", "false", "false", "", "", ""};
    page.InsertElementAfter(2, ElementKind::HypertextLink);
    page.Items[3] = {ElementKind::HypertextLink, "Home", "top", "index.htm", "", "", "", ""};
    return page;
}

DocumentSettings sampleSettings() {
    DocumentSettings settings;
    // These values have to differ from a default DocumentSettings, or a page opened without its
    // settings would go unnoticed.
    ApplyDocumentSettings(settings, {"My Page", "keywords", "home, page", "", ""},
                          {0x00FFFFFF, 0x00800000, 255, 0x00008000, 65535});
    return settings;
}

// The bytes that "Generate HTML Document" writes for the sample, as the first test confirms. Each
// call gives the same bytes, so a file can be compared with a new call.
QByteArray sampleFile() {
    return QByteArray::fromStdString(
        EncodeWindows1252Html(AssembleDocument(samplePage(), sampleSettings())));
}

QList<QUrl> urlsOf(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
    }
    return urls;
}

// Drags the files (the addresses a file manager's drag carries) over the main window's title and
// lets go, and leaves the events that follow waiting; true when the window took them.
bool letGoOfUrls(QWidget& window, const QList<QUrl>& urls) {
    // Deleted when the function returns, while the opening is still waiting, so the window has to
    // take the addresses out of it during the drop.
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    const QPoint place(window.width() / 2, 20);
    QDragEnterEvent enter(place, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    // A window that refuses the drag never gets a drop, so none is sent; refusal on entering and
    // refusal of the drop both come back as false.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(place), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

bool letGoOfFiles(QWidget& window, const QStringList& paths) {
    return letGoOfUrls(window, urlsOf(paths));
}

// The same, and the events that follow handled.
bool dropUrls(QWidget& window, const QList<QUrl>& urls) {
    const bool taken = letGoOfUrls(window, urls);
    // The answer of the drop is kept first, as it says only that the files were taken; the page
    // itself opens during this call.
    QCoreApplication::processEvents();
    return taken;
}

bool dropFiles(QWidget& window, const QStringList& paths) {
    return dropUrls(window, urlsOf(paths));
}

// Reads a field from the properties dialog that belongs to the window, whether or not it is on
// view. A missing dialog gives a text that no expectation matches, so the comparison fails
// readably.
QString docPropertiesText(const ui::frmMain& window, const char* name) {
    auto* dialog = window.findChild<ui::frmDocProperties*>();
    if (dialog == nullptr) {
        return QStringLiteral("<no dialog>");
    }
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

} // namespace

class OpenPageTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlOOpensThePageWithAllItsSettings();
    void droppedPageFileOpens();
    void droppedPageWithANameThatIsNotUtf8Opens();
    void pageDroppedJustBeforeGenerateOpensAfterIt();
    void otherDropsAreRefused_data();
    void otherDropsAreRefused();
    void pageGivenAtStartOpensWhenTheWindowShows();
    void emptyPageOpensAsAtStart();
    void replacingAskedFirst();
    void fileThatCannotBeOpenedChangesNothing_data();
    void fileThatCannotBeOpenedChangesNothing();
};

void OpenPageTest::ctrlOOpensThePageWithAllItsSettings() {
    MainWindowDriver person;
    const QString page = person.path(QStringLiteral("index.htm"));
    writeFile(page, sampleFile());
    // Queued before the key press, since the dialog is asked while the key is being handled.
    person.fakes.openPage.answer(page.toStdString());
    QTest::keyClick(&person.window(), Qt::Key_O, Qt::ControlModifier);

    QCOMPARE(person.fakes.openPage.askCount, 1);
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Paragraph", "Hypertext Link"}));
    // Opening selects the first element, so the heading's panel is on view with the heading's
    // values in it.
    QCOMPARE(person.state.Elements.Current, 1);
    QCOMPARE(person.visiblePanel(), QStringLiteral("Picture7"));
    QCOMPARE(person.textOf("Text1"), QStringLiteral("Welcome"));
    QCOMPARE(person.textOf("Text15"), QStringLiteral("FF0000"));
    QVERIFY(person.state.Settings == sampleSettings());
    QCOMPARE(docPropertiesText(person.window(), "Text1"), QStringLiteral("My Page"));
    QCOMPARE(docPropertiesText(person.window(), "Text6"), QStringLiteral("FFFFFF"));
    // The preview file moves to the folder of the opened page.
    QCOMPARE(person.state.PreviewPath, person.path(QStringLiteral("cv~temp.htm")).toStdString());
    // The Save dialog will suggest the opened file, with choice 1 for a name ending in .htm; the
    // .html file in the next test gives 2.
    QCOMPARE(person.fakes.saveDocument.preselected,
             std::optional<FileDialog::Choice>({page.toStdString(), 1}));
    QVERIFY(person.fakes.messages.texts.empty());
    QVERIFY(person.fakes.questions.texts.empty());
    // An opened page starts with one state in its history, so there is no earlier page to go back
    // to.
    QCOMPARE(person.window().history().count(), 1);

    // Generated again unchanged, the page is the same file.
    person.fakes.saveDocument.answer(page.toStdString(), 1);
    person.press(QStringLiteral("Command1"));
    // Comparing every byte shows that reading lost nothing, including details that the checks
    // above do not look at.
    QCOMPARE(contentOf(page), sampleFile());
}

void OpenPageTest::droppedPageFileOpens() {
    MainWindowDriver person;
    const QString page = person.path(QStringLiteral("page.html"));
    writeFile(page, sampleFile());
    QVERIFY(dropFiles(person.window(), {page}));
    QCOMPARE(person.state.Elements.Count, 3);
    QCOMPARE(person.fakes.saveDocument.preselected,
             std::optional<FileDialog::Choice>({page.toStdString(), 2}));

    // The palette still drops into the list as before.
    person.drop(ElementKind::Table);
    // The drop goes in after the current element. That is number 1, the heading, so Table becomes
    // the second.
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Table", "Paragraph", "Hypertext Link"}));
}

// A drop handled in the same turn as the click on "Generate HTML Document" (the window was busy
// when both came) comes due while the save dialog is up; the page, large enough to be assembled
// meanwhile, is not replaced until the dialog has returned.
// The drag carries the name's bytes percent-encoded; as a QString the name would be lost.
void OpenPageTest::droppedPageWithANameThatIsNotUtf8Opens() {
    MainWindowDriver person;
    // Put together as bytes: \xe9 followed by a full stop is not valid UTF-8. The escape ends at
    // the full stop, since that is no hexadecimal digit.
    const QByteArray page = QFile::encodeName(person.path(QStringLiteral("lat"))) + "\xe9.htm";
    // Keeps the closing slash, so the preview's file name can be added directly below.
    const QByteArray folder = page.left(page.lastIndexOf('/') + 1);
    // The C library takes the name's bytes as they are, while QFile would want them as a QString
    // first.
    FILE* file = std::fopen(page.constData(), "wb");
    QVERIFY(file != nullptr);
    const QByteArray bytes = sampleFile();
    QCOMPARE(std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file),
             std::size_t(bytes.size()));
    QCOMPARE(std::fclose(file), 0);

    QVERIFY(
        dropUrls(person.window(), {QUrl::fromEncoded("file://" + page.toPercentEncoding("/"))}));

    const std::vector<std::string>& messages = person.fakes.messages.texts;
    // front() must not be called on an empty list, so the text is chosen by the same condition.
    QVERIFY2(messages.empty(), messages.empty() ? "" : messages.front().c_str());
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Paragraph", "Hypertext Link"}));
    // Compared as bytes again: the folder has to be cut from the name without changing its
    // encoding.
    QCOMPARE(person.state.PreviewPath, (folder + "cv~temp.htm").toStdString());
    QCOMPARE(person.fakes.saveDocument.preselected,
             std::optional<FileDialog::Choice>({page.toStdString(), 1}));
}

void OpenPageTest::pageDroppedJustBeforeGenerateOpensAfterIt() {
    MainWindowDriver person;
    person.drop(ElementKind::Table);
    // One column of 100000 rows makes the page large, and its last row is easy to find in the
    // result.
    person.type(QStringLiteral("Text9"), QStringLiteral("100000"));
    person.type(QStringLiteral("Text10"), QStringLiteral("1"));
    const QString page = person.path(QStringLiteral("page.htm"));
    writeFile(page, sampleFile());
    // Meant for the question about replacing the table, which is expected only after the save is
    // over.
    person.fakes.questions.answers.push_back(true);
    const std::string mine = person.path(QStringLiteral("mine.htm")).toStdString();
    person.fakes.saveDocument.answer(mine);
    std::size_t questionsWhileOpen = 0;
    // Runs while the save dialog is up and handles the waiting drop there, as a real dialog's loop
    // would. The count taken right after it shows whether the page was held back.
    person.fakes.saveDocument.whileOpen = [&] {
        // The dialog's own event loop.
        QCoreApplication::processEvents();
        questionsWhileOpen = person.fakes.questions.texts.size();
    };

    // Not dropFiles, which would handle the waiting events and open the page before the click.
    QVERIFY(letGoOfFiles(person.window(), {page}));
    qobject_cast<QPushButton*>(&person.control(QStringLiteral("Command1")))->click();

    QCOMPARE(questionsWhileOpen, std::size_t{0});
    // The last row is in the file and in the kept text, so the table was saved whole and not the
    // page that was dropped.
    QVERIFY(contentOf(QString::fromStdString(mine)).contains("<TD>row 100000"));
    QVERIFY(person.state.PageText.find("<TD>row 100000") != std::string::npos);
    // Only now does the drop come due: it asks its one question, gets the queued Yes and replaces
    // the table.
    QCoreApplication::processEvents();
    QCOMPARE(person.fakes.questions.texts.size(), std::size_t{1});
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Paragraph", "Hypertext Link"}));
}

// The files hold a valid page in both rows, so it is the name's ending or the number of files that
// leads to the refusal.
void OpenPageTest::otherDropsAreRefused_data() {
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a text file") << QStringList{"notes.txt"};
    QTest::newRow("two pages") << QStringList{"a.htm", "b.htm"};
}

void OpenPageTest::otherDropsAreRefused() {
    QFETCH(QStringList, names);
    MainWindowDriver person;
    QStringList paths;
    for (const QString& name : names) {
        paths.append(person.path(name));
        writeFile(paths.back(), sampleFile());
    }
    QVERIFY(!dropFiles(person.window(), paths));
    QCOMPARE(person.state.Elements.Count, 0);
    // A refused drop is silent; it shows no message.
    QVERIFY(person.fakes.messages.texts.empty());
}

void OpenPageTest::pageGivenAtStartOpensWhenTheWindowShows() {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("index.htm"));
    writeFile(page, sampleFile());
    ProgramState state;
    state.BrowserFile = folder.filePath(QStringLiteral("browser_dir.cv")).toStdString();
    // State and fakes are declared before the window, so they are destroyed after it.
    FakeServices fakes;
    ui::frmMain window(state, fakes.services(), [] { return std::string(); });
    window.openPageWhenShown(page.toStdString());
    // The call only notes the path. Nothing is read until the window is shown.
    QCOMPARE(state.Elements.Count, 0);
    window.show();
    // Keeps handling events until the count is 3 or time runs out, as the page need not be there
    // when show() returns.
    QTRY_COMPARE(state.Elements.Count, 3);
    QCOMPARE(state.Elements.Items[1].*kind::Heading::Text, std::string("Welcome"));
    QVERIFY(fakes.messages.texts.empty());
}

void OpenPageTest::emptyPageOpensAsAtStart() {
    MainWindowDriver person;
    person.drop(ElementKind::Image);
    const QString page = person.path(QStringLiteral("empty.htm"));
    // A page without elements still makes a file with content, unlike the file of zero bytes that
    // is refused further down.
    writeFile(page, QByteArray::fromStdString(EncodeWindows1252Html(
                        AssembleDocument(ElementList{}, DocumentSettings{}))));
    person.fakes.questions.answers.push_back(true);
    QVERIFY(person.window().openPage(page.toStdString()));
    QVERIFY(person.nodeTexts().isEmpty());
    // With no element there is nothing to select: Current is 0 and the hint panel is back.
    QCOMPARE(person.state.Elements.Current, 0);
    QCOMPARE(person.visiblePanel(), QStringLiteral("Picture6"));
}

void OpenPageTest::replacingAskedFirst() {
    MainWindowDriver person;
    person.drop(ElementKind::Image);
    // A copy, so that it keeps the old values while the window works on person.state.
    const ProgramState before = person.state;
    const QString page = person.path(QStringLiteral("index.htm"));
    writeFile(page, sampleFile());

    person.fakes.questions.answers.push_back(false);
    // A No makes openPage return false and leaves the elements, the preview path and the suggested
    // file name as they were.
    QVERIFY(!person.window().openPage(page.toStdString()));
    // The question names the file without its folder.
    QCOMPARE(person.fakes.questions.texts,
             std::vector<std::string>{"Replace the page you are editing with index.htm?"});
    QCOMPARE(person.nodeTexts(), QStringList{"Image"});
    QCOMPARE(person.state.Elements.Count, before.Elements.Count);
    QCOMPARE(person.state.PreviewPath, before.PreviewPath);
    QVERIFY(!person.fakes.saveDocument.preselected);

    // The file is read once the question is answered: a page saved meanwhile opens as it is then.
    person.fakes.questions.answers.push_back(true);
    person.fakes.questions.whileOpen = [&] {
        // Rewrites the file while the question is up, so finding the old heading would mean it was
        // read too early.
        writeFile(page, sampleFile().replace("Welcome", "Saved meanwhile"));
    };
    QVERIFY(person.window().openPage(page.toStdString()));
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Paragraph", "Hypertext Link"}));
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::Text, std::string("Saved meanwhile"));
    // The dropped image and its steps are gone from the history, which begins anew with the opened
    // page.
    QCOMPARE(person.window().history().count(), 1);
}

void OpenPageTest::fileThatCannotBeOpenedChangesNothing_data() {
    // Also decides what the test creates under that name. A name without a branch there, such as
    // missing.htm, is never created.
    QTest::addColumn<QString>("name");
    // Only a part of the message; the test looks for it together with the full path.
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.htm"
                             << "No such file or directory";
    QTest::newRow("folder") << "folder.htm"
                            << "Is a directory";
    QTest::newRow("pipe") << "pipe.htm"
                          << "Not a regular file";
    QTest::newRow("unreadable") << "locked.htm"
                                << "Permission denied";
    QTest::newRow("larger than a page") << "huge.htm"
                                        << "Larger than the limit";
    QTest::newRow("preview file") << "cv~temp.htm"
                                  << "This is a preview file";
    QTest::newRow("empty") << "empty.htm"
                           << "The file is empty.";
    QTest::newRow("changed by hand") << "edited.htm"
                                     << "has been changed since";
}

void OpenPageTest::fileThatCannotBeOpenedChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    if (name == "locked.htm" && ::geteuid() == 0) {
        QSKIP("root reads every file, so a file without read permission reads like any other");
    }
    MainWindowDriver person;
    person.drop(ElementKind::Paragraph);
    const std::string previewBefore = person.state.PreviewPath;
    const QString path = person.path(name);
    if (name == "folder.htm") {
        QVERIFY(QDir().mkdir(path));
    } else if (name == "pipe.htm") {
        // Opening a pipe for reading waits until someone writes to it, so the kind of file has to
        // be known before it is read, or this row would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (name == "locked.htm") {
        // No permission bits at all, so even the owner cannot read it.
        writeFile(path, sampleFile(), QFile::Permissions());
    } else if (name == "huge.htm") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size to be refused. resize sets the length without
        // the test having to write the content.
        QVERIFY(huge.resize(static_cast<qint64>(MaxPageFileBytes) + 1));
    } else if (name == "cv~temp.htm") {
        // Holds the elements alone, without the document around them, under the name the preview
        // uses.
        writeFile(path, QByteArray::fromStdString(RenderFragments(samplePage())));
    } else if (name == "empty.htm") {
        writeFile(path, QByteArray());
    } else if (name == "edited.htm") {
        // Same colour and same length, only in small letters: even a change without effect on the
        // page counts as an edit.
        writeFile(path, sampleFile().replace("#FFFFFF", "#ffffff"));
    }

    // Asked first, since the page has an element; the file is read once the answer is Yes.
    person.fakes.questions.answers.push_back(true);
    QVERIFY(!person.window().openPage(path.toStdString()));
    // One question and one message: the failure is reported once, after the Yes, and nothing is
    // asked again.
    QCOMPARE(person.fakes.questions.texts.size(), std::size_t{1});
    QCOMPARE(person.fakes.messages.texts.size(), std::size_t{1});
    const QString message = QString::fromStdString(person.fakes.messages.texts.front());
    QVERIFY2(message.contains(path) && message.contains(reason), qPrintable(message));
    QCOMPARE(person.nodeTexts(), QStringList{"Paragraph"});
    QCOMPARE(person.state.Elements.Count, 1);
    // Settings still at their defaults show that a page that fails to open does not leave part of
    // its values behind.
    QVERIFY(person.state.Settings == DocumentSettings{});
    QCOMPARE(person.state.PreviewPath, previewBefore);
    QVERIFY(!person.fakes.saveDocument.preselected);
}

PAGESMITH_TEST_MAIN(OpenPageTest)
#include "test_open_page.moc"
