// The Home Page list's menu: opened with the right button, the Menu key or Shift+F10, it offers
// the list's own commands and "Live Preview", each running the command itself. Where the live
// preview's engine cannot be loaded (no plugin beside this test program), opening the preview
// says which package to install.
#include "TestMain.h"
#include "ui/MainWindowDriver.h"
#include "ui/PageListView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace pagesmith;
using namespace pagesmith::test;

namespace {

// Also the column type of the data-driven test below, so each way of opening runs through the same
// steps.
enum class Opening { RightButton, MenuKey, ShiftF10 };

// Opens the menu at the middle of the current item, which has to exist, so the tests drop an
// element first. The first two ways hand a ready context menu event to the viewport; Shift+F10
// goes in as keys.
void openMenu(MainWindowDriver& person, Opening opening) {
    ui::PageListView& list = person.window().treeView2();
    const QPoint node = list.visualItemRect(list.currentItem()).center();
    switch (opening) {
    case Opening::RightButton: {
        QContextMenuEvent click(QContextMenuEvent::Mouse, node, list.viewport()->mapToGlobal(node));
        QApplication::sendEvent(list.viewport(), &click);
        break;
    }
    case Opening::MenuKey: {
        // The reason Keyboard is what sets this event apart from the right button's; the place is
        // the same.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, node,
                              list.viewport()->mapToGlobal(node));
        QApplication::sendEvent(list.viewport(), &key);
        break;
    }
    case Opening::ShiftF10:
        // Focus comes first, since key presses go to the widget that has it.
        list.setFocus();
        person.pressKeys(QKeySequence(Qt::SHIFT | Qt::Key_F10));
        break;
    }
}

// Opens the menu and chooses the entry once the menu stands; the entries' texts, as shown.
QStringList chooseFromMenu(MainWindowDriver& person, Opening opening, const QString& entry) {
    QStringList texts;
    // The timer has to run before the menu opens: the choice is made from the menu's own event
    // loop, while openMenu has not yet returned. Both timer and texts are locals that the lambda
    // holds by reference, and the timer's end on return also ends the lambda.
    QTimer waiting;
    waiting.setInterval(10);
    QObject::connect(&waiting, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        // Stopped before anything is triggered, since a command may open a dialog whose event loop
        // would let the timer fire again.
        waiting.stop();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts.append(action->text());
            }
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                // Closed first, so the command runs without the popup in front.
                menu->close();
                action->trigger();
            }
        }
    });
    waiting.start();
    openMenu(person, opening);
    return texts;
}

} // namespace

// Lets QTest carry an Opening through a QVariant for addColumn and QFETCH.
Q_DECLARE_METATYPE(Opening)

class ListMenuTest : public QObject {
    Q_OBJECT

private slots:
    void offersTheListsCommands_data();
    void offersTheListsCommands();
    void livePreviewWithoutItsEngineNamesThePackage();
};

void ListMenuTest::offersTheListsCommands_data() {
    QTest::addColumn<Opening>("opening");
    QTest::newRow("right button") << Opening::RightButton;
    QTest::newRow("Menu key") << Opening::MenuKey;
    QTest::newRow("Shift+F10") << Opening::ShiftF10;
}

void ListMenuTest::offersTheListsCommands() {
    QFETCH(Opening, opening);
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.drop(ElementKind::Table);
    const QStringList entries = chooseFromMenu(person, opening, QStringLiteral("Move Item Up"));
    QCOMPARE(entries, (QStringList{"Move Item Up", "Move Item Down", "Delete Item", "Undo", "Redo",
                                   "Open Page...", "Live Preview"}));
    // Table was dropped last and is current, so moving it up from second place gives Table,
    // Heading. Undo puts it back and leaves it current, which is why Delete Item then removes
    // Table and not Heading.
    QCOMPARE(person.nodeTexts(), (QStringList{"Table", "Heading"}));
    chooseFromMenu(person, opening, QStringLiteral("Undo"));
    QCOMPARE(person.nodeTexts(), (QStringList{"Heading", "Table"}));
    chooseFromMenu(person, opening, QStringLiteral("Delete Item"));
    QCOMPARE(person.nodeTexts(), QStringList{"Heading"});
    chooseFromMenu(person, opening, QStringLiteral("Open Page..."));
    QCOMPARE(person.fakes.openPage.askCount, 1);
}

void ListMenuTest::livePreviewWithoutItsEngineNamesThePackage() {
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.pressKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    chooseFromMenu(person, Opening::RightButton, QStringLiteral("Live Preview"));
    // One message comes from the shortcut and one from the menu entry.
    QCOMPARE(person.fakes.messages.texts.size(), std::size_t{2});
    for (const std::string& text : person.fakes.messages.texts) {
        QVERIFY2(text.find("Install the package libqt6webenginewidgets6") != std::string::npos,
                 text.c_str());
    }
    QVERIFY(person.window().livePreview() == nullptr);
    QCOMPARE(person.nodeTexts(), QStringList{"Heading"});
}

PAGESMITH_TEST_MAIN(ListMenuTest)
#include "test_list_menu.moc"
