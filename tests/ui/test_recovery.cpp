#include "TestFiles.h"
#include "TestMain.h"
#include "html/Document.h"
#include "model/ElementKinds.h"
#include "model/PageJson.h"
#include "platform/CodePage.h"
#include "ui/MainWindowDriver.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"
#include "ui/RecoveryKeeper.h"
#include "ui/WindowProbes.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace pagesmith;
using test::MainWindowDriver;

namespace {

const std::string RestoreQuestion =
    "Restore the page you were editing when Corvane Pagesmith last closed? (";

// The per-user state folder that outlives one run of the program and is there at the next.
struct StateFolder {
    QTemporaryDir home;
    std::string folder = home.filePath(QStringLiteral("pagesmith")).toStdString();

    QStringList pageFiles() const {
        return QDir(QString::fromStdString(folder))
            .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    }
    // A file that outlives the runs, as a person's pages do.
    std::string pageFile(const QString& name) const { return home.filePath(name).toStdString(); }
    QStringList setAside() const {
        return QDir(QString::fromStdString(folder))
            .entryList({QStringLiteral("*.unreadable*")}, QDir::Files, QDir::Name);
    }
};

// A run of the program keeping its page in the state folder, the Restore question answered as
// given (no answer: No).
std::unique_ptr<MainWindowDriver> startProgram(const StateFolder& state,
                                               std::deque<bool> answers = {},
                                               const QByteArray& storedBrowser = {}) {
    auto run = std::make_unique<MainWindowDriver>(storedBrowser, [&](MainWindowDriver& person) {
        person.state.RecoveryFolder = state.folder;
        person.fakes.questions.answers = std::move(answers);
    });
    // The offer comes once the window stands.
    QCoreApplication::processEvents();
    return run;
}

// The page as a person builds it: a heading, a paragraph with a colour, a link, the document's
// title and text colour.
void buildPage(MainWindowDriver& person) {
    person.drop(ElementKind::Heading);
    person.choose("Combo5", "H2 (Very Large)");
    person.type("Text1", "Garden news");
    person.drop(ElementKind::Paragraph);
    person.type("Text2", "Roses \"bloom\"\nand lilies");
    person.pickColor("Picture13", 0x00336699);
    person.drop(ElementKind::HypertextLink);
    person.type("Text3", "More");
    person.type("Text18", "more.htm");
    person.window().treeView2().setFocus();
}

// What the window would write and show: the elements with every slot, the one shown, the settings.
struct Kept {
    SavedPage page;
    QByteArray document;
};

Kept keptBy(const MainWindowDriver& person) {
    const ProgramState& state = person.state;
    return {{state.Elements, state.Settings, state.PagePath, state.PreviewPath},
            QByteArray::fromStdString(
                EncodeWindows1252Html(AssembleDocument(state.Elements, state.Settings)))};
}

void compareKept(const MainWindowDriver& person, const Kept& expected) {
    const Kept now = keptBy(person);
    QCOMPARE(now.page.Elements.Count, expected.page.Elements.Count);
    QCOMPARE(now.page.Elements.Current, expected.page.Elements.Current);
    for (int index = 0; index <= expected.page.Elements.Count; ++index) {
        QVERIFY2(now.page.Elements.Items[static_cast<std::size_t>(index)] ==
                     expected.page.Elements.Items[static_cast<std::size_t>(index)],
                 qPrintable(QStringLiteral("record %1").arg(index)));
    }
    QVERIFY(now.page.Settings == expected.page.Settings);
    QCOMPARE(now.page.PagePath, expected.page.PagePath);
    QCOMPARE(now.page.PreviewPath, expected.page.PreviewPath);
    QCOMPARE(now.document, expected.document);
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void pageComesBackAfterAClose();
    void pageSavedThenChangedComesBackWithItsFile();
    void noDiscardsThePage();
    void nothingToRecover_data();
    void nothingToRecover();
    void unreadableFileIsSetAsideWithAMessage_data();
    void unreadableFileIsSetAsideWithAMessage();
    void pageNamedAtStartOpensAfterTheQuestion();
    void folderThatCannotHoldTheFileIsToldOnce();
};

// Built by hand and closed without a save: the next start asks, and Yes gives back the page
// exactly; Generate then writes what the first run would have written.
void RecoveryTest::pageComesBackAfterAClose() {
    StateFolder state;
    Kept before;
    {
        auto first = startProgram(state);
        buildPage(*first);
        before = keptBy(*first);
        // Written within a moment, without waiting for the close.
        QTRY_COMPARE(state.pageFiles().size(), 1);
        QTRY_VERIFY(first->window().recovery().path().ends_with(".json"));
    }
    QCOMPARE(state.pageFiles().size(), 1);

    auto second = startProgram(state, {true});
    QCOMPARE(second->fakes.questions.texts.size(), std::size_t{1});
    const std::string& question = second->fakes.questions.texts.front();
    QVERIFY2(question.starts_with(RestoreQuestion + "3 elements, "), question.c_str());
    compareKept(*second, before);
    QCOMPARE(second->nodeTexts(), QStringList({"Heading", "Paragraph", "Hypertext Link"}));
    QCOMPARE(second->visiblePanel(), QStringLiteral("Picture9"));
    QCOMPARE(second->textOf("Text18"), QStringLiteral("more.htm"));
    QCOMPARE(second->generate("page"), before.document);

    // The restore is one step: undo gives back the empty page of the start.
    second->window().treeView2().setFocus();
    second->pressKeys(test::UndoKeys);
    QCOMPARE(second->state.Elements.Count, 0);
    QVERIFY(second->fakes.messages.texts.empty());
}

// A page generated and then changed: the restored page keeps its file and where its preview
// goes, and the file taken up is this run's own from then on.
void RecoveryTest::pageSavedThenChangedComesBackWithItsFile() {
    StateFolder state;
    Kept before;
    {
        auto first = startProgram(state);
        buildPage(*first);
        first->fakes.saveDocument.answer(state.pageFile("site.htm"), 1);
        first->press(QStringLiteral("Command1"));
        first->window().recovery().flush();
        QCOMPARE(state.pageFiles(), QStringList());
        first->clickNode(1);
        first->type("Text1", " today");
        first->window().treeView2().setFocus();
        before = keptBy(*first);
        QCOMPARE(before.page.PagePath, state.pageFile("site.htm"));
    }
    auto second = startProgram(state, {true});
    compareKept(*second, before);
    QCOMPARE(second->fakes.saveDocument.preselected,
             std::optional<FileDialog::Choice>({before.page.PagePath, 1}));
    QCOMPARE(state.pageFiles().size(), 1);
    const std::string taken = second->window().recovery().path();
    QVERIFY(QFileInfo::exists(QString::fromStdString(taken)));

    // Changed again, the same file follows; saved, it goes.
    second->type("Text1", "!");
    second->window().treeView2().setFocus();
    second->window().recovery().flush();
    QCOMPARE(second->window().recovery().path(), taken);
    const PageJsonRead kept = ReadPageJson(test::contentOf(taken).toStdString());
    QVERIFY(kept.page);
    QCOMPARE(kept.page->Elements.Items[1].*kind::Heading::Text,
             second->textOf("Text1").toStdString());
    QVERIFY(kept.page->Elements.Items[1].*kind::Heading::Text !=
            before.page.Elements.Items[1].*kind::Heading::Text);
    second->fakes.saveDocument.answer(before.page.PagePath, 1);
    second->press(QStringLiteral("Command1"));
    QVERIFY(second->fakes.messages.texts.empty());
    second->window().recovery().flush();
    QCOMPARE(state.pageFiles(), QStringList());
}

void RecoveryTest::noDiscardsThePage() {
    StateFolder state;
    {
        auto first = startProgram(state);
        buildPage(*first);
    }
    {
        auto second = startProgram(state, {false});
        QCOMPARE(second->fakes.questions.texts.size(), std::size_t{1});
        QCOMPARE(second->state.Elements.Count, 0);
        QCOMPARE(state.pageFiles(), QStringList());
    }
    auto third = startProgram(state);
    QVERIFY(third->fakes.questions.texts.empty());
}

void RecoveryTest::nothingToRecover_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("every element deleted") << "deleted";
    QTest::newRow("generated") << "generated";
    QTest::newRow("changed, then undone back to the generated page") << "undone";
    QTest::newRow("opened and left unchanged") << "opened";
}

// A page that is empty, or is what was last generated or opened, leaves no file and no question.
void RecoveryTest::nothingToRecover() {
    QFETCH(QString, ending);
    StateFolder state;
    {
        auto first = startProgram(state);
        buildPage(*first);
        if (ending == "deleted") {
            for (int element = 0; element < 3; ++element) {
                first->press(QStringLiteral("Command6"));
            }
        } else if (ending == "generated") {
            first->generate("site");
        } else if (ending == "undone") {
            first->generate("site");
            first->clickNode(1);
            first->type("Text1", " today");
            first->window().treeView2().setFocus();
            first->window().recovery().flush();
            QCOMPARE(state.pageFiles().size(), 1);
            first->pressKeys(test::UndoKeys);
        } else {
            first->generate("site");
            first->fakes.openPage.answer(first->path("site.htm").toStdString());
            first->fakes.questions.answers.push_back(true);
            first->pressKeys(QKeySequence::Open);
            QCOMPARE(first->state.PagePath, first->path("site.htm").toStdString());
        }
        first->window().recovery().flush();
        QCOMPARE(state.pageFiles(), QStringList());
    }
    QCOMPARE(state.pageFiles(), QStringList());
    auto second = startProgram(state);
    QVERIFY(second->fakes.questions.texts.empty());
}

void RecoveryTest::unreadableFileIsSetAsideWithAMessage_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged") << QByteArray("{\"version\": 1, \"elements\": [{\"Ki")
                             << "malformed JSON";
    QTest::newRow("foreign") << QByteArray("<HTML></HTML>") << "malformed JSON";
    QTest::newRow("of a later version")
        << QByteArray(R"({"version": 7, "sections": []})") << "later version";
}

// Set aside with a message that names it, the reason and its new name; the start goes on with
// an empty page, and the next start finds nothing.
void RecoveryTest::unreadableFileIsSetAsideWithAMessage() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    StateFolder state;
    QVERIFY(QDir().mkpath(QString::fromStdString(state.folder)));
    const QString left = QString::fromStdString(state.folder) + "/page-abc123.json";
    test::writeFile(left, content);

    {
        auto run = startProgram(state);
        QVERIFY(run->fakes.questions.texts.empty());
        QCOMPARE(run->fakes.messages.texts.size(), std::size_t{1});
        const QString message = QString::fromStdString(run->fakes.messages.texts.front());
        QVERIFY2(message.contains(left) && message.contains(reason) &&
                     message.contains(left + ".unreadable"),
                 qPrintable(message));
        QCOMPARE(run->state.Elements.Count, 0);
        QCOMPARE(state.setAside(), QStringList{"page-abc123.json.unreadable"});
        QCOMPARE(test::contentOf(left + ".unreadable"), content);
    }
    auto next = startProgram(state);
    QVERIFY(next->fakes.messages.texts.empty());
    QVERIFY(next->fakes.questions.texts.empty());
}

// Asked about the page left behind first, then about replacing it with the page named at the
// start, which then opens as always.
void RecoveryTest::pageNamedAtStartOpensAfterTheQuestion() {
    StateFolder state;
    QString named;
    {
        auto first = startProgram(state);
        buildPage(*first);
        ElementList page;
        page.InsertElementAfter(0, ElementKind::Image);
        page.Items[1].*kind::Image::Source = "photo.png";
        named = QString::fromStdString(state.pageFile("named.htm"));
        test::writeFile(named, QByteArray::fromStdString(EncodeWindows1252Html(
                                   AssembleDocument(page, DocumentSettings{}))));
    }
    test::FakeServices fakes;
    fakes.questions.answers = {true, true};
    ProgramState programState;
    programState.RecoveryFolder = state.folder;
    ui::frmMain window(programState, fakes.services(), [] { return std::string(); });
    window.openPageWhenShown(named.toStdString());
    window.show();
    QTRY_COMPARE(fakes.questions.texts.size(), std::size_t{2});
    QVERIFY(fakes.messages.texts.empty());
    QCOMPARE(programState.Elements.Count, 1);
    QVERIFY(fakes.questions.texts[0].starts_with(RestoreQuestion + "3 elements"));
    QCOMPARE(fakes.questions.texts[1],
             std::string("Replace the page you are editing with named.htm?"));
    QCOMPARE(programState.Elements.Items[1].*kind::Image::Source, std::string("photo.png"));
}

void RecoveryTest::folderThatCannotHoldTheFileIsToldOnce() {
    QTemporaryDir home;
    const QString blocker = home.filePath("state");
    test::writeFile(blocker, "a file where the folder would go");
    auto run = std::make_unique<MainWindowDriver>(QByteArray(), [&](MainWindowDriver& person) {
        person.state.RecoveryFolder = (blocker + "/pagesmith").toStdString();
    });
    run->drop(ElementKind::Heading);
    run->type("Text1", "One");
    run->window().treeView2().setFocus();
    run->window().recovery().flush();
    run->type("Text1", " and two");
    run->window().treeView2().setFocus();
    run->window().recovery().flush();
    QTRY_COMPARE(run->fakes.messages.texts.size(), std::size_t{1});
    QCoreApplication::processEvents();
    QCOMPARE(run->fakes.messages.texts.size(), std::size_t{1});
    const QString message = QString::fromStdString(run->fakes.messages.texts.front());
    QVERIFY2(message.contains("could not be kept for recovery") && message.contains(blocker) &&
                 message.contains("Not a directory"),
             qPrintable(message));
    QCOMPARE(run->state.Elements.Items[1].*kind::Heading::Text, std::string("One and two"));
}

PAGESMITH_TEST_MAIN(RecoveryTest)
#include "test_recovery.moc"
