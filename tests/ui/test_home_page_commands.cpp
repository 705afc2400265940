/*
 * Drives the commands of the Home Page list and checks that the list, the element records, Current
 * and the property panel stay in step. Tests act through HomePageCommands or through real mouse
 * and key events on the list, then compare the records with what the widgets show. Positions count
 * from 1 like Current, with 0 for none, while list rows count from 0, so the fixture's helpers
 * convert between them. An element's tag, one text value chosen by its kind, tells elements apart
 * as they move.
 */
#include "TestMain.h"
#include "model/ElementKinds.h"
#include "ui/HomePageCommands.h"
#include "ui/ImageList1.h"
#include "ui/PanelsWindow.h"
#include "ui/PropertyPanels.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <memory>

using namespace pagesmith;
using namespace pagesmith::ui;

namespace {

// The Home Page list beside Frame4 of the main window, over a fresh program state.
struct HomePageCommandsFixture : test::PanelsWindow {
    // The window is the parent and deletes the list.
    QListWidget* list = new QListWidget(&window);
    HomePageCommands* commands;

    // The list gets its name and size before the window is shown, because the mouse tests need
    // nodes with real positions on the screen.
    HomePageCommandsFixture() {
        list->setObjectName("TreeView2");
        list->setGeometry(0, 0, 200, 400);
        commands = new HomePageCommands(*list, state, *panels, *history, &window);
        show();
    }

    // Position 0 is valid too: it is the slot before the first element, which the panels show once
    // nothing is left in the list.
    ElementRecord& element(int position) {
        return state.Elements.Items[static_cast<std::size_t>(position)];
    }
    QString tagField(ElementKind kind) { return test::TagFields[static_cast<int>(kind)]; }
    // The tag as the record holds it.
    QString tagOf(int position) {
        // TagSlots holds pointers to members, indexed by kind, so the same line reads the
        // Description of a link or the Source of an image.
        const ElementRecord& record = element(position);
        return QString::fromStdString(record.*test::TagSlots[static_cast<int>(record.Kind)]);
    }
    // Reads the widget, not the record. Comparing it with tagOf shows whether an edit has been
    // stored or a record has been shown.
    QString shownTag() { return textOf(tagField(element(state.Elements.Current).Kind)); }
    // Drops the kind on the list and types the tag into the new element's panel.
    void drop(ElementKind kind, const QString& tag) {
        // Insert makes the new element Current, and the tag goes to Current. Do not call this on a
        // full page: Insert would change nothing there, and the tag would overwrite the element
        // already selected.
        commands->Insert(kind);
        QWidget& field = child(tagField(kind));
        // The paragraph's text box has several lines and is a QPlainTextEdit; the other tag fields
        // are line edits.
        if (auto* box = qobject_cast<QPlainTextEdit*>(&field)) {
            box->setPlainText(tag);
        } else {
            static_cast<QLineEdit&>(field).setText(tag);
        }
        // Setting text from code moves no focus, so the panel is stored explicitly.
        panels->StorePanel(state.Elements.Current);
    }
    // A (Heading), B (Hypertext Link), C (Image).
    void dropABC() {
        drop(ElementKind::Heading, "A");
        drop(ElementKind::HypertextLink, "B");
        drop(ElementKind::Image, "C");
    }
    void click(int position) {
        QListWidgetItem* node = list->item(position - 1);
        // Without scrolling, the node's rectangle could lie outside the viewport and the click
        // would miss it.
        list->scrollToItem(node);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(node).center());
    }
    void clickEmptyArea() {
        // The point lies 5 pixels above the bottom edge. Once the nodes fill the viewport it falls
        // on one of them, and this becomes a click on that node.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(10, list->viewport()->height() - 5));
    }
    QStringList nodeTexts() { return test::nodeTexts(*list); }
    QStringList tags() {
        QStringList texts;
        for (int i = 1; i <= state.Elements.Count; ++i) {
            texts << tagOf(i);
        }
        return texts;
    }
    // Returns 0 when no node is selected, so the result compares directly with Current.
    int selectedNode() {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? 0 : list->row(selected.first()) + 1;
    }
};

// QIcon has no comparison, so icons are compared by the pixels they draw at 16 by 16.
QImage iconImage(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

const QImage& expectedIconImage(ElementKind kind) {
    // Rendered once and kept, since the random test compares icons after each of its 300 steps.
    // The returned reference stays valid for the whole run.
    static const std::array<QImage, ElementKindCount> images = [] {
        std::array<QImage, ElementKindCount> rendered;
        for (int i = 0; i < ElementKindCount; ++i) {
            rendered[static_cast<std::size_t>(i)] =
                iconImage(ImageList1Icon(IconIndexOf(static_cast<ElementKind>(i))));
        }
        return rendered;
    }();
    return images[static_cast<std::size_t>(kind)];
}

// Node i shows the text and icon of element i, the node of Current is the selected one and the
// panel on top is that of Current's kind.
void verifyListFollowsElements(HomePageCommandsFixture& f) {
    // Compared first, because a failure leaves this function before item() could return null for a
    // missing node. The braces turn the 16-bit count into an int, as QCOMPARE wants the same type
    // on both sides.
    QCOMPARE(f.list->count(), int{f.state.Elements.Count});
    for (int i = 1; i <= f.state.Elements.Count; ++i) {
        const ElementKind kind = f.element(i).Kind;
        QListWidgetItem* node = f.list->item(i - 1);
        QCOMPARE(node->text(), QString(NodeTextOf(kind)));
        QCOMPARE(iconImage(node->icon()), expectedIconImage(kind));
        QVERIFY(!(node->flags() & Qt::ItemIsEditable));
    }
    // A failed check returns from this helper but not from its caller, which runs on unless it
    // asks QTest::currentTestFailed().
    QCOMPARE(f.selectedNode(), int{f.state.Elements.Current});
}

class HomePageCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test and each data row, so no row sees the
    // elements of another.
    void init() { m_fixture = std::make_unique<HomePageCommandsFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void commandsOnThreeElements_data();
    void commandsOnThreeElements();
    void dropOnTheEmptyListReplacesTheHintPanel();
    void movesNeitherStoreNorShow();
    void singleElementCannotMove();
    void deleteTheOnlyElementShowsSlotZero();
    void commandsOnTheEmptyList();
    void clickOnTheEmptyListAtStartStoresSlotZero();
    void editIsKeptWhenAnotherElementIsClicked();
    void keyboardSelectionRunsSelect();
    void deleteKeyDeletesTheSelectedElement();
    void noSelectedNodeLeavesMoveDownAndDeleteWithoutEffect();
    void dropOnAFullPageChangesNothing();
    void listFollowsElementsThroughAnySequence();

private:
    HomePageCommandsFixture& f() { return *m_fixture; }
    std::unique_ptr<HomePageCommandsFixture> m_fixture;
};

} // namespace

// Rows start from A, B, C with the element at position selected being Current. The last column
// records that a drop leaves the focus where it was, while moves, deletes and clicks give it to
// the list.
void HomePageCommandsTest::commandsOnThreeElements_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("shownTag");
    QTest::addColumn<bool>("listHasFocus");

    const QStringList abc{"Heading", "Hypertext Link", "Image"};
    const QStringList tagsABC{"A", "B", "C"};
    // The new table goes right after the selected element: with A at 1 selected it lands at 2, has
    // an empty tag and becomes Current.
    QTest::newRow("drop after A") << 1 << "drop"
                                  << QStringList{"Heading", "Table", "Hypertext Link", "Image"}
                                  << QStringList{"A", "", "B", "C"} << 2 << "Picture11"
                                  << "" << false;
    QTest::newRow("drop after B") << 2 << "drop"
                                  << QStringList{"Heading", "Hypertext Link", "Table", "Image"}
                                  << QStringList{"A", "B", "", "C"} << 3 << "Picture11"
                                  << "" << false;
    QTest::newRow("drop after C") << 3 << "drop"
                                  << QStringList{"Heading", "Hypertext Link", "Image", "Table"}
                                  << QStringList{"A", "B", "C", ""} << 4 << "Picture11"
                                  << "" << false;
    QTest::newRow("move B up") << 2 << "up" << QStringList{"Hypertext Link", "Heading", "Image"}
                               << QStringList{"B", "A", "C"} << 1 << "Picture9"
                               << "B" << true;
    // At the top there is nowhere to go, so the order stays the same, yet the list still takes the
    // focus.
    QTest::newRow("move A up") << 1 << "up" << abc << tagsABC << 1 << "Picture7"
                               << "A" << true;
    QTest::newRow("move B down") << 2 << "down" << QStringList{"Heading", "Image", "Hypertext Link"}
                                 << QStringList{"A", "C", "B"} << 3 << "Picture9"
                                 << "B" << true;
    QTest::newRow("move C down") << 3 << "down" << abc << tagsABC << 3 << "Picture10"
                                 << "C" << true;
    // After a delete, Current keeps its number and so means the element that followed: with A
    // gone, position 1 is B.
    QTest::newRow("delete A") << 1 << "delete" << QStringList{"Hypertext Link", "Image"}
                              << QStringList{"B", "C"} << 1 << "Picture9"
                              << "B" << true;
    QTest::newRow("delete B") << 2 << "delete" << QStringList{"Heading", "Image"}
                              << QStringList{"A", "C"} << 2 << "Picture10"
                              << "C" << true;
    // Deleting the last element has no follower to select, so Current drops from 3 to 2.
    QTest::newRow("delete C") << 3 << "delete" << QStringList{"Heading", "Hypertext Link"}
                              << QStringList{"A", "B"} << 2 << "Picture9"
                              << "B" << true;
    QTest::newRow("click C") << 2 << "click 3" << abc << tagsABC << 3 << "Picture10"
                             << "C" << true;
    QTest::newRow("click B again") << 2 << "click 2" << abc << tagsABC << 2 << "Picture9"
                                   << "B" << true;
}

void HomePageCommandsTest::commandsOnThreeElements() {
    QFETCH(int, selected);
    QFETCH(QString, command);
    QFETCH(QStringList, nodes);
    QFETCH(QStringList, tags);
    QFETCH(int, current);
    QFETCH(QString, panel);
    QFETCH(QString, shownTag);
    QFETCH(bool, listHasFocus);
    f().dropABC();
    f().click(selected);
    QCOMPARE(f().state.Elements.Current, selected);
    // Selecting by mouse gave the list the focus. Moving it away first lets the last check show
    // what the command itself did.
    f().elsewhere->setFocus();
    QTRY_VERIFY(f().elsewhere->hasFocus());

    if (command == "drop") {
        f().commands->Insert(ElementKind::Table);
    } else if (command == "up") {
        f().commands->MoveUp();
    } else if (command == "down") {
        f().commands->MoveDown();
    } else if (command == "delete") {
        f().commands->DeleteItem();
    } else {
        // Takes the part after the blank: "click 3" gives 3.
        f().click(command.section(' ', 1).toInt());
    }

    QCOMPARE(f().nodeTexts(), nodes);
    QCOMPARE(f().tags(), tags);
    QCOMPARE(f().state.Elements.Current, current);
    QCOMPARE(f().selectedNode(), current);
    QCOMPARE(f().visiblePanel(), panel);
    QCOMPARE(f().shownTag(), shownTag);
    QCOMPARE(f().list->hasFocus(), listHasFocus);
    verifyListFollowsElements(f());
}

// Picture6 is on top while nothing has been added; the first element brings up the panel of its
// kind.
void HomePageCommandsTest::dropOnTheEmptyListReplacesTheHintPanel() {
    QCOMPARE(f().visiblePanel(), QString("Picture6"));
    f().elsewhere->setFocus();
    f().commands->Insert(ElementKind::Table);
    QCOMPARE(f().nodeTexts(), QStringList{"Table"});
    QCOMPARE(f().state.Elements.Count, 1);
    QCOMPARE(f().state.Elements.Current, 1);
    QCOMPARE(f().visiblePanel(), QString("Picture11"));
    QCOMPARE(f().shownTag(), QString());
    QVERIFY(!f().list->hasFocus());
    verifyListFollowsElements(f());
}

void HomePageCommandsTest::movesNeitherStoreNorShow() {
    f().dropABC();
    f().click(2);
    // Written past the panel, so record and field now differ. A move that stored the panel would
    // put "B" back into the record, and a move that showed the element again would change the
    // field.
    f().element(2).*kind::HypertextLink::Description = "in the record only";
    f().commands->MoveUp();
    QCOMPARE(f().tagOf(1), QString("in the record only"));
    QCOMPARE(f().shownTag(), QString("B"));
    f().commands->MoveDown();
    QCOMPARE(f().tagOf(2), QString("in the record only"));
    QCOMPARE(f().state.Elements.Current, 2);
    QCOMPARE(f().shownTag(), QString("B"));
}

// Both moves leave the element alone, but they still give the list the focus.
void HomePageCommandsTest::singleElementCannotMove() {
    f().drop(ElementKind::Paragraph, "P");
    f().commands->MoveUp();
    f().commands->MoveDown();
    QCOMPARE(f().nodeTexts(), QStringList{"Paragraph"});
    QCOMPARE(f().state.Elements.Current, 1);
    QVERIFY(f().list->hasFocus());
    verifyListFollowsElements(f());
}

void HomePageCommandsTest::deleteTheOnlyElementShowsSlotZero() {
    f().drop(ElementKind::Image, "I");
    // Marks slot 0, so the text in Text1 proves that the panel was filled from there after the
    // delete.
    f().element(0).*kind::Heading::Text = "slot zero";
    f().commands->DeleteItem();
    QCOMPARE(f().nodeTexts(), QStringList());
    QCOMPARE(f().state.Elements.Count, 0);
    QCOMPARE(f().state.Elements.Current, 0);
    QCOMPARE(f().selectedNode(), 0);
    QCOMPARE(f().visiblePanel(), QString("Picture7"));
    QCOMPARE(f().child<QLineEdit>("Text1").text(), QString("slot zero"));
    QVERIFY(f().list->hasFocus());
}

void HomePageCommandsTest::commandsOnTheEmptyList() {
    f().commands->MoveUp();
    f().commands->MoveDown();
    QCOMPARE(f().visiblePanel(), QString("Picture6"));
    f().element(0).*kind::Heading::Text = "slot zero";
    // With no element to delete, the command still replaces the hint panel with the heading panel,
    // filled from slot 0.
    f().commands->DeleteItem();
    QCOMPARE(f().visiblePanel(), QString("Picture7"));
    QCOMPARE(f().child<QLineEdit>("Text1").text(), QString("slot zero"));
    QCOMPARE(f().state.Elements.Count, 0);
    QCOMPARE(f().list->count(), 0);
}

void HomePageCommandsTest::clickOnTheEmptyListAtStartStoresSlotZero() {
    f().element(0).*ValueSlots.back() = "stray"; // a slot no heading field shows
    // A click that hits no node stores into slot 0 and shows the heading panel. The whole record
    // is rewritten, which is why "stray" is gone and the other values are those the panel gives
    // for an untouched heading.
    f().clickEmptyArea();
    QCOMPARE(f().element(0),
             (ElementRecord{ElementKind::Heading, "", "", "", "", "false", "15", ""}));
    QCOMPARE(f().state.Elements.Current, 0);
    QCOMPARE(f().visiblePanel(), QString("Picture7"));
}

void HomePageCommandsTest::editIsKeptWhenAnotherElementIsClicked() {
    f().dropABC();
    f().click(1);
    auto& text1 = f().child<QLineEdit>("Text1");
    text1.setFocus();
    QTRY_VERIFY(text1.hasFocus());
    QTest::keyClicks(&text1, "X");
    // Typing changes just the field; the record still holds "A".
    QCOMPARE(f().tagOf(1), QString("A"));
    f().click(2);
    // Clicking node 2 stores the old panel under position 1 before B is shown. The letter was
    // typed in front of the text, so "A" becomes "XA".
    QCOMPARE(f().tagOf(1), QString("XA"));
    QCOMPARE(f().state.Elements.Current, 2);
    QCOMPARE(f().shownTag(), QString("B"));
}

// Selection by key must do the same work as a click: Down goes from 1 to 2 and End goes on to 3,
// with Current and the panel following.
void HomePageCommandsTest::keyboardSelectionRunsSelect() {
    f().dropABC();
    f().click(1);
    QTest::keyClick(f().list, Qt::Key_Down);
    QCOMPARE(f().state.Elements.Current, 2);
    QCOMPARE(f().visiblePanel(), QString("Picture9"));
    QCOMPARE(f().shownTag(), QString("B"));
    QTest::keyClick(f().list, Qt::Key_End);
    QCOMPARE(f().state.Elements.Current, 3);
    QCOMPARE(f().shownTag(), QString("C"));
    verifyListFollowsElements(f());
}

// The key acts like the delete command: B at 2 goes, C moves up into its place, and Current stays
// 2.
void HomePageCommandsTest::deleteKeyDeletesTheSelectedElement() {
    f().dropABC();
    f().click(2);
    QTest::keyClick(f().list, Qt::Key_Delete);
    QCOMPARE(f().nodeTexts(), (QStringList{"Heading", "Image"}));
    QCOMPARE(f().state.Elements.Current, 2);
    QCOMPARE(f().shownTag(), QString("C"));
}

void HomePageCommandsTest::noSelectedNodeLeavesMoveDownAndDeleteWithoutEffect() {
    f().dropABC();
    f().click(2);
    const QListWidgetItem* node = f().list->item(1);
    // A click with Ctrl on the selected node takes the selection away. Current stays 2, so from
    // here the list and the state disagree on purpose.
    QTest::mouseClick(f().list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      f().list->visualItemRect(node).center());
    QCOMPARE(f().selectedNode(), 0);
    QCOMPARE(f().state.Elements.Current, 2);

    // Both commands go by the selected node, not by Current, and so must leave the page as it is.
    f().commands->MoveDown();
    f().commands->DeleteItem();
    QCOMPARE(f().nodeTexts(), (QStringList{"Heading", "Hypertext Link", "Image"}));
    QCOMPARE(f().tags(), (QStringList{"A", "B", "C"}));
    QCOMPARE(f().state.Elements.Current, 2);
    QCOMPARE(f().shownTag(), QString("B"));
}

void HomePageCommandsTest::dropOnAFullPageChangesNothing() {
    // New elements go after Current, here the last one, so the element at position i carries the
    // tag i.
    for (int i = 1; i <= ElementList::MaxElements; ++i) {
        f().drop(ElementKind::Paragraph, QString::number(i));
    }
    // A position in the middle, where a wrongly inserted table would shift the later tags and move
    // Current.
    f().click(50);
    const QStringList tags = f().tags();
    f().commands->Insert(ElementKind::Table);
    QCOMPARE(f().state.Elements.Count, ElementList::MaxElements);
    QCOMPARE(f().tags(), tags);
    QCOMPARE(f().state.Elements.Current, 50);
    QCOMPARE(f().visiblePanel(), QString("Picture8"));
    QCOMPARE(f().shownTag(), QString("50"));
    verifyListFollowsElements(f());
}

// Whatever the user does, node i shows element i, the node of Current is selected and the panel
// shows Current.
void HomePageCommandsTest::listFollowsElementsThroughAnySequence() {
    // The fixed seed gives the same sequence in each run, so a failing step can be repeated.
    QRandomGenerator random(20240611);
    for (int step = 0; step < 300; ++step) {
        const int count = f().state.Elements.Count;
        const int action = random.bounded(8);
        switch (action) {
        case 0:
        case 1:
            // Two of the eight actions drop and one deletes, so the list tends to grow. The limit
            // is checked because drop needs room for the new element; the step number serves as a
            // tag that no other element has.
            if (count < ElementList::MaxElements) {
                f().drop(static_cast<ElementKind>(random.bounded(ElementKindCount)),
                         QString::number(step));
            }
            break;
        case 2:
            // An empty list has no node to click.
            if (count > 0) {
                f().click(random.bounded(count) + 1);
            }
            break;
        case 3:
            f().commands->MoveUp();
            break;
        case 4:
            f().commands->MoveDown();
            break;
        case 5:
            f().commands->DeleteItem();
            break;
        case 6:
            QTest::keyClick(f().list, random.bounded(2) ? Qt::Key_Up : Qt::Key_Down);
            break;
        default:
            f().clickEmptyArea();
        }
        verifyListFollowsElements(f());
        // The helper cannot end this test itself, so its failure is picked up here and reported
        // with the step number.
        if (QTest::currentTestFailed()) {
            QFAIL(qPrintable(QString("after step %1").arg(step)));
        }
        const int current = f().state.Elements.Current;
        // With Current at 0 the top panel may be the hint panel or the heading panel, depending on
        // what was done before, so the panel is checked just when an element is selected.
        if (current > 0) {
            QCOMPARE(f().visiblePanel(), test::panelOf(f().element(current).Kind));
            QCOMPARE(f().shownTag(), f().tagOf(current));
        }
    }
}

PAGESMITH_TEST_MAIN(HomePageCommandsTest)
#include "test_home_page_commands.moc"
