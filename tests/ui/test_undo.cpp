#include "TestFiles.h"
#include "TestMain.h"
#include "html/Document.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"
#include "ui/MainWindowDriver.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"
#include "ui/PanelsWindow.h"
#include "ui/WindowProbes.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <random>
#include <tuple>

using namespace pagesmith;
using test::control;
using test::MainWindowDriver;

namespace {

const QKeySequence RedoShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
const QKeySequence RedoY(Qt::CTRL | Qt::Key_Y);

// What the window shows of the page, and what it writes from it.
struct Shown {
    QByteArray document;
    QByteArray preview;
    int count = 0;
    int current = 0;
    QStringList nodes;
    int selected = 0;
    QString panel;
    QStringList fields;

    bool operator==(const Shown&) const = default;
};

QByteArray describe(const Shown& shown) {
    return QStringLiteral("count %1 current %2 selected %3 nodes %4 panel %5 fields %6")
        .arg(shown.count)
        .arg(shown.current)
        .arg(shown.selected)
        .arg(shown.nodes.join(','), shown.panel, shown.fields.join('|'))
        .toUtf8();
}

Shown shownBy(const MainWindowDriver& person) {
    const ui::PageListView& list = person.window().treeView2();
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return {
        QByteArray::fromStdString(AssembleDocument(person.state.Elements, person.state.Settings)),
        QByteArray::fromStdString(RenderFragments(person.state.Elements)),
        person.state.Elements.Count,
        person.state.Elements.Current,
        person.nodeTexts(),
        selected.isEmpty() ? 0 : list.row(selected.first()) + 1,
        person.visiblePanel(),
        test::visibleFields(person.window().frame4())};
}

#define COMPARE_SHOWN(actual, expected)                                                            \
    do {                                                                                           \
        const Shown shownNow = (actual);                                                           \
        const Shown& shownBefore = (expected);                                                     \
        QVERIFY2(shownNow.document == shownBefore.document, "generated document");                 \
        QVERIFY2(shownNow.preview == shownBefore.preview, "preview");                              \
        QCOMPARE(describe(shownNow), describe(shownBefore));                                       \
    } while (false)

int historySize(const MainWindowDriver& person) {
    return person.window().history().count();
}

// "Document Information" with a new title and text colour, then "OK".
void applyDocumentInformation(MainWindowDriver& person, const QString& title, ColorValue text) {
    person.fakes.documentColor.answers.push_back(text);
    test::onNextModalDialog([title](QWidget& dialog) {
        test::retype(dialog, "Text1", title);
        QTest::mouseClick(&control(dialog, "Picture2"), Qt::LeftButton);
        QTest::mouseClick(&control(dialog, "Command1"), Qt::LeftButton);
    });
    person.press("Command7");
}

// A person at the window doing what the history records, at random.
class RandomPerson {
public:
    // Given page files, the person also opens them now and then.
    RandomPerson(MainWindowDriver& person, unsigned seed, QStringList pages = {})
        : m_person(person), m_random(seed), m_pages(std::move(pages)) {}

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    // Acts and notes what the window shows after a step: a new step leaves nothing to redo, and
    // an opened page starts a new history whose one step goes back to the page before.
    void act(QList<Shown>& states) {
        const Shown before = shownBy(m_person);
        if (!m_pages.isEmpty() && below(10) == 0) {
            open(m_pages.at(below(static_cast<int>(m_pages.size()))));
            states = {before};
        } else {
            doSomething();
        }
        const ui::PageHistory& history = m_person.window().history();
        if (history.count() == history.index()) {
            states.resize(history.index() + 1);
        }
        states[history.index()] = shownBy(m_person);
    }

private:
    void open(const QString& page) {
        m_person.fakes.openPage.answer(page.toStdString());
        m_person.fakes.questions.answers.push_back(true);
        m_person.pressKeys(QKeySequence::Open);
        m_person.fakes.questions.answers.clear();
        m_person.window().treeView2().setFocus();
    }

    void doSomething() {
        const QString panel = m_person.visiblePanel();
        switch (below(8)) {
        case 0:
        case 1:
            m_person.drop(static_cast<ElementKind>(below(ElementKindCount)));
            break;
        case 2:
            m_person.press("Command3");
            break;
        case 3:
            m_person.press("Command4");
            break;
        case 4:
            // On an empty page "Delete Item" is no step, but it shows the Heading panel, which
            // no undo takes back.
            if (m_person.state.Elements.Count > 0) {
                m_person.press("Command6");
            }
            break;
        case 5:
            if (panel == "Picture7" || panel == "Picture8") {
                m_person.pickColor(panel == "Picture7" ? "Picture12" : "Picture13", below(1 << 24));
            } else {
                applyDocumentInformation(m_person, word(), below(1 << 24));
            }
            break;
        default:
            typeInto(panel);
            break;
        }
        // Undo keys reach the page's history from the list; leaving the field stores it.
        m_person.window().treeView2().setFocus();
    }

    QString word() { return QString::number(below(1000)); }

    void typeInto(const QString& panel) {
        if (panel == "Picture9" && below(2) == 0) {
            m_person.type("Text18", word());
            return;
        }
        for (int kind = 0; kind < ElementKindCount; ++kind) {
            if (panel == test::panelOf(static_cast<ElementKind>(kind))) {
                m_person.type(test::TagFields[kind], word());
                return;
            }
        }
    }

    MainWindowDriver& m_person;
    std::mt19937 m_random;
    QStringList m_pages;
};

// Writes a page file of the kinds given, each element's first text its position, and gives its
// path.
QString writePage(MainWindowDriver& person, const QString& name,
                  std::initializer_list<ElementKind> kinds, const std::string& title) {
    ElementList page;
    for (const ElementKind kind : kinds) {
        page.InsertElementAfter(page.Count, kind);
        ElementRecord& record = page.Items[static_cast<std::size_t>(page.Count)];
        record.*test::TagSlots[static_cast<int>(kind)] = std::to_string(page.Count);
    }
    if (page.Items[1].Kind == ElementKind::Heading) {
        page.Items[1].*kind::Heading::Size = "H2 (Very Large)";
    }
    DocumentSettings settings;
    settings.Title = title;
    QString file = person.path(name);
    test::writeFile(
        file, QByteArray::fromStdString(EncodeWindows1252Html(AssembleDocument(page, settings))));
    return file;
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void deleteThenUndoBringsTheElementBack();
    void textTypedAndLeftThenUndo();
    void undoGoesBackToTheElementThatChanged();
    void changeNotStoredYetIsUndoneFirst();
    void undoInAFieldStaysInTheFieldWhileItHasItsOwn_data();
    void undoInAFieldStaysInTheFieldWhileItHasItsOwn();
    void colourPickedThenUndo();
    void documentInformationThenUndo();
    void openedPageThenUndo();
    void openedAtStartUndoneAndRedone();
    void urlStoresJoinIntoOneStep();
    void storesThatShowNothingNewAreNoSteps();
    void historyKeepsTheLatestSteps();
    void screenshotsAfterUndo();
    void randomStepsUndoneAndRedone_data();
    void randomStepsUndoneAndRedone();
    void randomStepsUndosAndRedosInterleaved_data();
    void randomStepsUndosAndRedosInterleaved();
    void randomStepsWithOpenings_data();
    void randomStepsWithOpenings();
    void historyKeepsWithinItsByteBudget();
};

void UndoTest::deleteThenUndoBringsTheElementBack() {
    MainWindowDriver person;
    for (const auto& [kind, field, tag] : {std::tuple{ElementKind::Heading, "Text1", "A"},
                                           {ElementKind::HypertextLink, "Text3", "B"},
                                           {ElementKind::Image, "Text5", "C"}}) {
        person.drop(kind);
        person.type(field, tag);
    }
    person.clickNode(2);
    const Shown beforeDelete = shownBy(person);
    person.press("Command6");
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Image"}));
    const Shown afterDelete = shownBy(person);

    person.pressKeys(test::UndoKeys);
    COMPARE_SHOWN(shownBy(person), beforeDelete);
    QCOMPARE(person.visiblePanel(), QString("Picture9"));
    QCOMPARE(person.textOf("Text3"), QString("B"));

    person.pressKeys(RedoY);
    COMPARE_SHOWN(shownBy(person), afterDelete);
    QCOMPARE(person.textOf("Text5"), QString("C"));
}

void UndoTest::textTypedAndLeftThenUndo() {
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.type("Text1", "Hello");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::Text, std::string("Hello"));

    person.pressKeys(test::UndoKeys);
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::Text, std::string());
    QCOMPARE(person.textOf("Text1"), QString());
    QCOMPARE(person.state.Elements.Count, std::int16_t{1});

    person.pressKeys(RedoShiftZ);
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::Text, std::string("Hello"));
    QCOMPARE(person.textOf("Text1"), QString("Hello"));
}

// A text left by clicking another element: undo selects the element that changed again and
// shows it as it was.
void UndoTest::undoGoesBackToTheElementThatChanged() {
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.drop(ElementKind::Table);
    person.clickNode(1);
    person.type("Text1", "Title");
    person.clickNode(2);
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::Text, std::string("Title"));
    QCOMPARE(person.visiblePanel(), QString("Picture11"));

    person.pressKeys(test::UndoKeys);
    QCOMPARE(person.state.Elements.Current, std::int16_t{1});
    QCOMPARE(shownBy(person).selected, 1);
    QCOMPARE(person.visiblePanel(), QString("Picture7"));
    QCOMPARE(person.textOf("Text1"), QString());
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::Text, std::string());
}

// A check box ticked and not yet left is stored by the undo key first, then taken back; redo
// ticks it again.
void UndoTest::changeNotStoredYetIsUndoneFirst() {
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.tick("Check1");
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::RuleBelow, std::string());

    person.pressKeys(test::UndoKeys);
    QCOMPARE(person.textOf("Check1"), QString("unchecked"));
    QCOMPARE(person.state.Elements.Count, std::int16_t{1});
    person.pressKeys(RedoY);
    QCOMPARE(person.textOf("Check1"), QString("checked"));
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::RuleBelow, std::string("true"));
}

void UndoTest::undoInAFieldStaysInTheFieldWhileItHasItsOwn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::newRow("line") << int(ElementKind::Heading) << "Text1";
    QTest::newRow("combo box") << int(ElementKind::Heading) << "Combo5";
    QTest::newRow("paragraph box") << int(ElementKind::Paragraph) << "Text2";
}

// The field takes back its own typing first; only then does the page's undo take back the drop.
void UndoTest::undoInAFieldStaysInTheFieldWhileItHasItsOwn() {
    QFETCH(int, kind);
    QFETCH(QString, field);
    MainWindowDriver person;
    person.drop(static_cast<ElementKind>(kind));
    person.type(field, "Hello");
    QCOMPARE(person.textOf(field), QString("Hello"));

    person.pressKeys(test::UndoKeys);
    QVERIFY(person.textOf(field) != QString("Hello"));
    for (int typed = 0; typed < 5 && !person.textOf(field).isEmpty(); ++typed) {
        person.pressKeys(test::UndoKeys);
    }
    QCOMPARE(person.textOf(field), QString());
    QCOMPARE(person.state.Elements.Count, std::int16_t{1});
    QCOMPARE(historySize(person), 1);

    person.pressKeys(test::UndoKeys);
    QCOMPARE(person.state.Elements.Count, std::int16_t{0});
    QCOMPARE(person.visiblePanel(), QString("Picture6"));
}

void UndoTest::colourPickedThenUndo() {
    MainWindowDriver person;
    person.drop(ElementKind::Paragraph);
    person.pickColor("Picture13", 0x000000FF);
    QCOMPARE(person.textOf("Text16"), QString("FF0000"));
    const Shown picked = shownBy(person);

    person.pressKeys(test::UndoKeys);
    QCOMPARE(person.textOf("Text16"), QString());
    QCOMPARE(person.textOf("Picture13"), QString("15"));
    QCOMPARE(person.state.Elements.Items[1].*kind::Paragraph::ColorHex, std::string());

    person.pressKeys(RedoY);
    COMPARE_SHOWN(shownBy(person), picked);
}

// The dialog is never filled from the settings: after the undo it still shows what the person
// last left in it, and its "OK" applies that again.
void UndoTest::documentInformationThenUndo() {
    constexpr ColorValue Red = 0x000000FF;
    MainWindowDriver person;
    const DocumentSettings defaults = person.state.Settings;
    applyDocumentInformation(person, "My Page", Red);
    QCOMPARE(person.state.Settings.Title, std::string("My Page"));
    QCOMPARE(person.visiblePanel(), QString("Picture7"));

    person.pressKeys(test::UndoKeys);
    QCOMPARE(person.state.Settings, defaults);
    QCOMPARE(person.visiblePanel(), QString("Picture6"));

    QString title;
    int textColor = -1;
    test::onNextModalDialog([&](QWidget& dialog) {
        title = control<QLineEdit>(dialog, "Text1").text();
        textColor = control(dialog, "Label11").property("colorValue").toInt();
        QTest::mouseClick(&control(dialog, "Command1"), Qt::LeftButton);
    });
    person.press("Command7");
    QCOMPARE(title, QString("My Page"));
    QCOMPARE(textColor, Red);
    QCOMPARE(person.state.Settings.Title, std::string("My Page"));
    QCOMPARE(person.state.Settings.TextColor, Red);
    QCOMPARE(historySize(person), 1);
}

// Typing into the URL box stores every change; the typing is one step.
// The title that "Document Information" shows when it opens; "Cancel" puts it away.
QString documentInformationTitle(MainWindowDriver& person) {
    QString title;
    test::onNextModalDialog([&](QWidget& dialog) {
        title = control<QLineEdit>(dialog, "Text1").text();
        QTest::mouseClick(&control(dialog, "Command2"), Qt::LeftButton);
    });
    person.press("Command7");
    return title;
}

// Opening a page is one step, the first of a new history: undo gives back the page edited
// before, with its settings; the steps before the open are gone.
void UndoTest::openedPageThenUndo() {
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.type("Text1", "Edited");
    person.drop(ElementKind::Paragraph);
    person.clickNode(1);
    applyDocumentInformation(person, "Edited page", 0x000000FF);
    person.window().treeView2().setFocus();
    const Shown edited = shownBy(person);
    const DocumentSettings editedSettings = person.state.Settings;

    ElementList page;
    page.InsertElementAfter(0, ElementKind::Image);
    page.Items[1].*kind::Image::Source = "picture.png";
    DocumentSettings settings;
    settings.Title = "Opened page";
    const QString file = person.path("opened.htm");
    test::writeFile(
        file, QByteArray::fromStdString(EncodeWindows1252Html(AssembleDocument(page, settings))));
    person.fakes.openPage.answer(file.toStdString());
    person.fakes.questions.answers.push_back(true);
    person.pressKeys(QKeySequence::Open);
    QCOMPARE(person.nodeTexts(), QStringList{"Image"});
    QCOMPARE(historySize(person), 1);
    const Shown opened = shownBy(person);

    person.window().treeView2().setFocus();
    person.pressKeys(test::UndoKeys);
    COMPARE_SHOWN(shownBy(person), edited);
    QCOMPARE(person.state.Settings, editedSettings);
    QCOMPARE(documentInformationTitle(person), QString("Edited page"));
    person.window().treeView2().setFocus();

    person.pressKeys(test::UndoKeys);
    COMPARE_SHOWN(shownBy(person), edited);

    person.pressKeys(RedoShiftZ);
    COMPARE_SHOWN(shownBy(person), opened);
    QCOMPARE(person.state.Settings.Title, std::string("Opened page"));
    QCOMPARE(documentInformationTitle(person), QString("Opened page"));
}

// The first thing done is opening a page whose first element is a heading: undo empties the
// list, both redo keys bring the opened page back exactly, and neither records a step of its own;
// a click in the emptied list still leaves the opened page to redo.
void UndoTest::openedAtStartUndoneAndRedone() {
    MainWindowDriver person;
    const QString page =
        writePage(person, "garden.htm", {ElementKind::Heading, ElementKind::Paragraph}, "Garden");
    person.fakes.openPage.answer(page.toStdString());
    person.pressKeys(QKeySequence::Open);
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Paragraph"}));
    const Shown opened = shownBy(person);
    auto& list = person.window().treeView2();

    for (const QKeySequence& redo : {RedoY, RedoShiftZ}) {
        list.setFocus();
        person.pressKeys(test::UndoKeys);
        QCOMPARE(person.state.Elements.Count, 0);
        QCOMPARE(person.visiblePanel(), QString("Picture6"));
        person.pressKeys(redo);
        COMPARE_SHOWN(shownBy(person), opened);
        QCOMPARE(person.state.Settings.Title, std::string("Garden"));
        QCOMPARE(historySize(person), 1);
        QCOMPARE(person.window().history().index(), 1);
    }

    list.setFocus();
    person.pressKeys(test::UndoKeys);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(10, list.viewport()->height() - 5));
    QCOMPARE(historySize(person), 1);
    list.setFocus();
    person.pressKeys(RedoY);
    COMPARE_SHOWN(shownBy(person), opened);
}

void UndoTest::urlStoresJoinIntoOneStep() {
    MainWindowDriver person;
    person.drop(ElementKind::HypertextLink);
    person.type("Text18", "index.htm");
    QCOMPARE(person.state.Elements.Items[1].*kind::HypertextLink::Url, std::string("index.htm"));
    QCOMPARE(historySize(person), 2);

    person.window().treeView2().setFocus();
    person.pressKeys(test::UndoKeys);
    QCOMPARE(person.state.Elements.Items[1].*kind::HypertextLink::Url, std::string());
    QCOMPARE(person.textOf("Text18"), QString());
    person.pressKeys(test::UndoKeys);
    QCOMPARE(person.state.Elements.Count, std::int16_t{0});
}

// A new element's first store only puts what its panel shows anyway into the record (a cleared
// check box as "false"): no step, so that every Ctrl+Z visibly takes something back.
void UndoTest::storesThatShowNothingNewAreNoSteps() {
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.drop(ElementKind::Paragraph);
    person.clickInto("Text2");
    person.clickInto("Combo2");
    person.drop(ElementKind::Table);
    QCOMPARE(person.state.Elements.Items[1].*kind::Heading::RuleBelow, std::string("false"));
    QCOMPARE(historySize(person), 3);
    for (const int count : {2, 1, 0}) {
        person.pressKeys(test::UndoKeys);
        QCOMPARE(int(person.state.Elements.Count), count);
    }
}

void UndoTest::historyKeepsTheLatestSteps() {
    test::PanelsWindow panels;
    ui::PageHistory& history = *panels.history;
    DocumentSettings& settings = panels.state.Settings;
    for (int i = 1; i <= ui::PageHistory::StepLimit + 5; ++i) {
        const DocumentSettings before = settings;
        settings.Title = std::to_string(i);
        history.record(*SettingsStep(before, settings, 0), {});
    }
    QCOMPARE(history.count(), ui::PageHistory::StepLimit);
    while (history.canUndo()) {
        history.undo();
    }
    QCOMPARE(settings.Title, std::string("5"));
}

// Pictures of the main window for a person to look at: a deleted link brought back, and the
// first drop taken back to the hint. Taken only when PAGESMITH_SHOT_DIR names a folder for them.
void UndoTest::screenshotsAfterUndo() {
    const QString folder = qEnvironmentVariable("PAGESMITH_SHOT_DIR");
    if (folder.isEmpty()) {
        QSKIP("PAGESMITH_SHOT_DIR names no folder for the pictures");
    }
    QVERIFY(QDir().mkpath(folder));
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.type("Text1", "Welcome");
    person.drop(ElementKind::HypertextLink);
    person.type("Text3", "Home page");
    person.press("Command6");
    person.pressKeys(test::UndoKeys);
    QVERIFY(person.window().grab().save(QDir(folder).filePath("main_delete_undone.png")));
    for (int step = 0; step < 4; ++step) {
        person.pressKeys(test::UndoKeys);
    }
    QCOMPARE(person.visiblePanel(), QString("Picture6"));
    QVERIFY(person.window().grab().save(QDir(folder).filePath("main_undone_to_start.png")));
}

void UndoTest::randomStepsUndoneAndRedone_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 6; ++seed) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

// Undo all gives back what the window showed at each step, down to the start; redo all up to the
// end, with both redo keys.
void UndoTest::randomStepsUndoneAndRedone() {
    QFETCH(unsigned, seed);
    MainWindowDriver person;
    RandomPerson actor(person, seed);
    QList<Shown> states{shownBy(person)};
    for (int i = 0; i < 40; ++i) {
        actor.act(states);
    }
    const int steps = person.window().history().index();
    QVERIFY(steps >= 10);
    for (int step = steps; step > 0; --step) {
        person.pressKeys(test::UndoKeys);
        COMPARE_SHOWN(shownBy(person), states[step - 1]);
    }
    for (int step = 0; step < steps; ++step) {
        person.pressKeys(step % 2 ? RedoY : RedoShiftZ);
        COMPARE_SHOWN(shownBy(person), states[step + 1]);
    }
}

void UndoTest::randomStepsUndosAndRedosInterleaved_data() {
    randomStepsUndoneAndRedone_data();
}

void UndoTest::randomStepsUndosAndRedosInterleaved() {
    QFETCH(unsigned, seed);
    MainWindowDriver person;
    RandomPerson actor(person, seed);
    QList<Shown> states{shownBy(person)};
    for (int i = 0; i < 60; ++i) {
        const int choice = actor.below(5);
        if (choice < 2) {
            person.pressKeys(choice == 0 ? test::UndoKeys : RedoY);
        } else {
            actor.act(states);
        }
        COMPARE_SHOWN(shownBy(person), states[person.window().history().index()]);
    }
}

void UndoTest::randomStepsWithOpenings_data() {
    randomStepsUndoneAndRedone_data();
}

// Openings among the steps, the page edited before having elements or none: every undo and redo
// shows what the window showed at that step.
void UndoTest::randomStepsWithOpenings() {
    QFETCH(unsigned, seed);
    MainWindowDriver person;
    const QStringList pages{
        writePage(person, "garden.htm", {ElementKind::Heading, ElementKind::Table}, "Garden"),
        writePage(person, "links.htm",
                  {ElementKind::HypertextLink, ElementKind::Image, ElementKind::Paragraph},
                  "Links")};
    RandomPerson actor(person, seed, pages);
    QList<Shown> states{shownBy(person)};
    for (int i = 0; i < 80; ++i) {
        const int choice = actor.below(5);
        if (choice < 2) {
            person.pressKeys(choice == 0 ? test::UndoKeys : RedoY);
        } else {
            actor.act(states);
        }
        COMPARE_SHOWN(shownBy(person), states[person.window().history().index()]);
    }
}

// Steps whose texts pass the byte budget push out the oldest, down to the newest alone; the
// kept ones still undo and redo exactly.
void UndoTest::historyKeepsWithinItsByteBudget() {
    test::PanelsWindow panels;
    constexpr std::size_t TextBytes = 1 << 20;
    ui::PageHistory history(panels.state, nullptr, 3 * TextBytes);
    DocumentSettings& settings = panels.state.Settings;
    for (char letter = 'a'; letter <= 'f'; ++letter) {
        const DocumentSettings before = settings;
        settings.Title = std::string(TextBytes, letter);
        history.record(*SettingsStep(before, settings, 0), {});
        QVERIFY(history.keptBytes() <= 3 * TextBytes);
    }
    // Each step keeps the title before and after it: one step and a half fit.
    QCOMPARE(history.count(), 1);
    history.undo();
    QCOMPARE(settings.Title, std::string(TextBytes, 'e'));
    QVERIFY(!history.canUndo());
    history.redo();
    QCOMPARE(settings.Title, std::string(TextBytes, 'f'));

    // A step larger than the budget is still kept, alone.
    const DocumentSettings before = settings;
    settings.Title = std::string(4 * TextBytes, 'g');
    history.record(*SettingsStep(before, settings, 0), {});
    QCOMPARE(history.count(), 1);
    history.undo();
    QCOMPARE(settings.Title, std::string(TextBytes, 'f'));
}

PAGESMITH_TEST_MAIN(UndoTest)
#include "test_undo.moc"
