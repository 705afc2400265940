/*
 * Checks what the program offers to screen readers and to people who use only the keyboard. Most
 * tests build a driven main window or a dialog of their own, act on it with keys or accessible
 * actions, and compare the accessible interfaces, the page's elements or the focus with what is
 * expected. The colour dialogs are replaced by fakes, whose answers must be queued before the
 * action that asks for them. Widgets are found by object name, so renaming a control means
 * changing the tables and calls here too.
 */
#include "FakeServices.h"
#include "TestMain.h"
#include "model/ElementKinds.h"
#include "model/ProgramState.h"
#include "platform/qt/QtColor.h"
#include "ui/FormStyle.h"
#include "ui/MainWindowDriver.h"
#include "ui/PageListView.h"
#include "ui/PaletteIcon.h"
#include "ui/WindowProbes.h"
#include "ui/frmAbout.h"
#include "ui/frmConfigure.h"
#include "ui/frmDocProperties.h"
#include "ui/frmStartup.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <map>

using namespace pagesmith;
using namespace pagesmith::ui;

namespace {

// Compared word for word with the description of the five palette icons, so a change to the help
// text in the program has to be repeated here.
const QString InsertHelp = QStringLiteral(
    "Press Enter or Space to insert it after the selected element of the Home Page list, or drag "
    "it there.");
const QString SwatchHelp = QStringLiteral("Press Space to pick another colour.");

// Ends the test program when Qt has no interface for the widget, so callers can use the result
// unchecked. Qt keeps the interface in its own cache: callers must not delete it, nor use it after
// the widget is gone.
QAccessibleInterface& accessible(QWidget& widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&widget);
    if (interface == nullptr) {
        qFatal("%s has no accessible interface", qPrintable(widget.objectName()));
    }
    return *interface;
}

// The main window with a panel made for every kind, and the three dialogs, each built as the main
// window builds it.
struct Windows {
    // Must stay the first member. Members are built in the order of declaration, and the two
    // dialogs below take this driver's state and services in their initializers; on the way out
    // they are destroyed before the state they were given.
    test::MainWindowDriver main;
    frmDocProperties docProperties{main.state.Settings, main.fakes.services(), {}};
    frmConfigure configure{main.state, main.fakes.services()};
    frmAbout about;

    // Every combo box holds a value, which its name must not be taken from.
    Windows() {
        // A panel is made only when its kind is first needed, so one drop of each kind is what
        // makes the controls of all the panels findable.
        for (const KindDescription& description : PageKinds()) {
            main.drop(description.kind);
        }
        // findChildren also reaches the panels that are hidden behind the last one. An empty combo
        // box would get index -1, which Qt takes as no selection.
        for (QComboBox* combo : main.window().findChildren<QComboBox*>()) {
            combo->setCurrentIndex(combo->count() - 1);
        }
    }

    QWidget& window(const QString& name) {
        const std::map<QString, QWidget*> windows{{"frmMain", &main.window()},
                                                  {"frmDocProperties", &docProperties},
                                                  {"frmConfigure", &configure},
                                                  {"frmAbout", &about}};
        // at() throws for a name that is not in the map, so a mistyped window in the table cannot
        // pass unnoticed.
        return *windows.at(name);
    }
};

// A page of elements A (heading), B (table), with the node of A selected and A's panel shown.
struct TwoElementPage {
    test::MainWindowDriver driver;

    TwoElementPage() {
        driver.drop(ElementKind::Heading);
        driver.drop(ElementKind::Table);
        // A dropped element becomes the selected one, so after the two drops the table is current.
        // Clicking node 1, the heading, makes the next insertion land between the two instead of
        // at the end.
        driver.clickNode(1);
    }
    PaletteIcon& icon(ElementKind kind) const { return driver.window().paletteIcon(kind); }
};

// Each child of the list as a screen reader reads it: role, name and whether it is selected.
QStringList readItems(QAccessibleInterface& list) {
    // The role's number is turned into its enum name to keep failure messages readable. A selected
    // heading reads "ListItem Heading, selected", the same one unselected "ListItem Heading".
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QStringList items;
    for (int i = 0; i < list.childCount(); ++i) {
        const QAccessibleInterface* item = list.child(i);
        items << QString::fromLatin1(roles.valueToKey(item->role())) + QLatin1Char(' ') +
                     item->text(QAccessible::Name) +
                     (item->state().selected ? QStringLiteral(", selected") : QString());
    }
    return items;
}

// Takes a picture of the widget with or without the keyboard focus. The window is activated first
// because a widget has the focus only while its window is the active one. Pixel positions in the
// result count from the widget's own top left corner.
QImage focusedAndNot(QWidget& widget, bool focused) {
    widget.window()->activateWindow();
    if (focused) {
        widget.setFocus(Qt::TabFocusReason);
    } else {
        widget.clearFocus();
    }
    return widget.grab().toImage();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// test of the same name. Each test builds its own windows, so no page, selection or queued colour
// carries over from one to the next.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasItsRoleAndName_data();
    void everyControlHasItsRoleAndName();
    void comboBoxReadsItsTextAndOpensItsList();
    void homePageListReadsAsItsElements();
    void emptyPanelsHintIsReadable();
    void swatchNameFollowsItsColour();
    void paletteKeyInsertsAfterTheSelectedElement_data();
    void paletteKeyInsertsAfterTheSelectedElement();
    void paletteKeyStoresThePanelFirst();
    void paletteKeyOnAFullPageKeepsTheFocus();
    void pressActionWorksLikeTheKeyboard();
    void tabFollowsTheVisualOrder();
    void focusedIconAndSwatchShowAMark();
    void splashGoesWithAKey_data();
    void splashGoesWithAKey();
};

void AccessibilityTest::everyControlHasItsRoleAndName_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // A row without a description still checks something: the default is an empty string, and the
    // test then demands that the control has no description at all.
    const auto row = [](const char* window, const char* control, QAccessible::Role role,
                        const char* name, const QString& description = {}) {
        // The window is part of the row's name because object names repeat: Text1 stands in
        // frmMain, frmDocProperties and frmConfigure.
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control) << int(role)
            << QString::fromUtf8(name) << description;
    };
    using A = QAccessible;
    // Naming the window as its own control picks the window itself, which is how the roles and
    // titles of the four top windows are checked.
    row("frmMain", "frmMain", A::Window, "Corvane Pagesmith");
    row("frmMain", "Frame5", A::Grouping, "Title");
    row("frmMain", "Picture14", A::Graphic, "Corvane Pagesmith icon");
    row("frmMain", "Picture15", A::Graphic, "Corvane Pagesmith icon");
    row("frmMain", "Label29", A::StaticText, "Corvane Pagesmith");
    row("frmMain", "Frame1", A::Grouping, "HTML Elements");
    row("frmMain", "Picture1", A::Button, "Heading", InsertHelp);
    row("frmMain", "Picture2", A::Button, "Paragraph", InsertHelp);
    row("frmMain", "Picture3", A::Button, "Hypertext Link", InsertHelp);
    row("frmMain", "Picture4", A::Button, "Image", InsertHelp);
    row("frmMain", "Picture5", A::Button, "Table", InsertHelp);
    row("frmMain", "Command7", A::Button, "Document Information",
        "Sets the page's title, its META tag and its colours.");
    row("frmMain", "Command2", A::Button, "Preview Document",
        "Shows the page in your web browser. A live preview beside this window follows every "
        "change: Ctrl+Shift+P, or \"Live Preview\" in the Home Page list's menu.");
    row("frmMain", "Command1", A::Button, "Generate HTML Document",
        "Saves the page as an HTML file.");
    row("frmMain", "Command5", A::Button, "Configure",
        "Sets the web browser that shows the preview.");
    row("frmMain", "Command8", A::Button, "About Corvane Pagesmith",
        "Shows the program's name, version and maker.");
    row("frmMain", "Frame2", A::Grouping, "Home Page");
    row("frmMain", "TreeView2", A::List, "Home Page",
        "The elements of the page in order. The arrow keys select one, Delete deletes it, Ctrl+V "
        "brings in what the clipboard holds.");
    row("frmMain", "Command3", A::Button, "Move Item Up",
        "Moves the selected element one place up.");
    row("frmMain", "Command4", A::Button, "Move Item Down",
        "Moves the selected element one place down.");
    row("frmMain", "Command6", A::Button, "Delete Item", "Deletes the selected element.");
    row("frmMain", "Frame4", A::Grouping, "Properties", "The properties of the selected element.");
    row("frmMain", "Picture6", A::Grouping, "Hint");

    // Names such as "Alignment", "Color" and "Width" occur in several panels. What tells them
    // apart for a listener is the name of the panel around them, so the groupings are checked as
    // well.
    row("frmMain", "Picture7", A::Grouping, "Heading properties");
    row("frmMain", "Combo5", A::ComboBox, "Heading Size");
    row("frmMain", "Text1", A::EditableText, "Description");
    row("frmMain", "Text15", A::EditableText, "Color");
    row("frmMain", "Picture12", A::Button, "Heading colour", SwatchHelp);
    row("frmMain", "Combo1", A::ComboBox, "Alignment");
    row("frmMain", "Check1", A::CheckBox, "Add a line below heading");
    row("frmMain", "Picture8", A::Grouping, "Paragraph properties");
    row("frmMain", "Text2", A::EditableText, "Insert text body below:");
    row("frmMain", "Command9", A::Button, "Import File",
        "Replaces the text with the content of a file you choose.");
    row("frmMain", "Command10", A::Button, "Clear", "Empties the text.");
    row("frmMain", "Text16", A::EditableText, "Color");
    row("frmMain", "Picture13", A::Button, "Paragraph colour", SwatchHelp);
    row("frmMain", "Check2", A::CheckBox, "Boldface");
    row("frmMain", "Check3", A::CheckBox, "Italics");
    row("frmMain", "Combo2", A::ComboBox, "Alignment");
    row("frmMain", "Picture9", A::Grouping, "Hypertext Link properties");
    row("frmMain", "Text3", A::EditableText, "Description");
    row("frmMain", "Text4", A::EditableText, "Name");
    row("frmMain", "Text18", A::EditableText, "URL");
    row("frmMain", "Picture10", A::Grouping, "Image properties");
    row("frmMain", "Text5", A::EditableText, "Source");
    row("frmMain", "Text6", A::EditableText, "Border");
    row("frmMain", "Text7", A::EditableText, "Width");
    row("frmMain", "Text8", A::EditableText, "Height");
    row("frmMain", "Combo3", A::ComboBox, "Alignment");
    row("frmMain", "Picture11", A::Grouping, "Table properties");
    row("frmMain", "Text9", A::EditableText, "Number of Rows");
    row("frmMain", "Text10", A::EditableText, "Number of Columns");
    row("frmMain", "Combo4", A::ComboBox, "Alignment");
    row("frmMain", "Text11", A::EditableText, "Width");
    row("frmMain", "Text12", A::EditableText, "Border Size");
    row("frmMain", "Text13", A::EditableText, "Cell Padding");
    row("frmMain", "Text14", A::EditableText, "Cell Spacing");

    row("frmDocProperties", "frmDocProperties", A::Dialog, "Document Information");
    row("frmDocProperties", "Text1", A::EditableText, "Document Title");
    row("frmDocProperties", "Frame1", A::Grouping, "Meta Information");
    row("frmDocProperties", "Text2", A::EditableText, "Name");
    row("frmDocProperties", "Text3", A::EditableText, "Content");
    row("frmDocProperties", "Text4", A::EditableText, "URL");
    row("frmDocProperties", "Text5", A::EditableText, "HTTP-EQUIV");
    row("frmDocProperties", "Text6", A::EditableText, "Background Color");
    row("frmDocProperties", "Text7", A::EditableText, "Text Color");
    row("frmDocProperties", "Text8", A::EditableText, "Unvisited Link Color");
    row("frmDocProperties", "Text9", A::EditableText, "Visited Link Color");
    row("frmDocProperties", "Text10", A::EditableText, "Clicked Link Color");
    // The dialog is built from the settings of a fresh program state, so the colours in these five
    // names are the program's defaults. Changing a default means changing its row.
    row("frmDocProperties", "Picture1", A::Button, "Background colour: C0C0C0", SwatchHelp);
    row("frmDocProperties", "Picture2", A::Button, "Text colour: 000000", SwatchHelp);
    row("frmDocProperties", "Picture3", A::Button, "Unvisited link colour: 0000FF", SwatchHelp);
    row("frmDocProperties", "Picture4", A::Button, "Visited link colour: FF0000", SwatchHelp);
    row("frmDocProperties", "Picture5", A::Button, "Clicked link colour: FFFF00", SwatchHelp);
    row("frmDocProperties", "Frame2", A::Grouping, "Preview");
    row("frmDocProperties", "Picture6", A::Graphic, "Page colours",
        "The text and the three kinds of link on the page's background.");
    row("frmDocProperties", "Label11", A::StaticText, "Text");
    row("frmDocProperties", "Label12", A::StaticText, "Unvisited Link");
    row("frmDocProperties", "Label13", A::StaticText, "Visited Link");
    row("frmDocProperties", "Label14", A::StaticText, "Clicked Link");
    row("frmDocProperties", "Command1", A::Button, "OK");
    row("frmDocProperties", "Command2", A::Button, "Cancel");

    row("frmConfigure", "frmConfigure", A::Dialog, "Configure");
    row("frmConfigure", "Text1", A::EditableText, "Default web browser directory:");
    row("frmConfigure", "Command3", A::Button, "Choose the browser program",
        "Chooses the web browser program in a file dialog.");
    row("frmConfigure", "Command1", A::Button, "Save Changes");
    row("frmConfigure", "Command2", A::Button, "Cancel");

    row("frmAbout", "frmAbout", A::Dialog, "About Corvane Pagesmith");
    row("frmAbout", "Label1", A::StaticText, "Corvane Pagesmith");
    row("frmAbout", "Label2", A::StaticText, "Version 1.0");
    row("frmAbout", "Label4", A::StaticText, "Corvane Software");
    row("frmAbout", "Command1", A::Button, "Done");
}

void AccessibilityTest::everyControlHasItsRoleAndName() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // All four windows are built anew for each row, so a row can be run alone and no row depends
    // on an earlier one.
    Windows windows;
    QWidget& top = windows.window(window);
    // ownControl rather than control, because the dialogs a window owns may reuse its object
    // names, and a plain search could return the dialog's widget.
    QWidget& widget = control == window ? top : test::ownControl(top, control);

    QAccessibleInterface& interface = accessible(widget);
    QCOMPARE(int(interface.role()), role);
    QCOMPARE(interface.text(QAccessible::Name), name);
    QCOMPARE(interface.text(QAccessible::Description), description);
}

// The name is the label's; what is chosen or typed is the value. Otherwise it answers as Qt's own
// combo box: the edit field that holds the focus is its child, and its action opens the list.
void AccessibilityTest::comboBoxReadsItsTextAndOpensItsList() {
    test::MainWindowDriver driver;
    driver.drop(ElementKind::Heading);
    auto& combo = driver.field<QComboBox>(QStringLiteral("Combo5"));
    combo.setCurrentIndex(0);
    QAccessibleInterface& interface = accessible(combo);
    QCOMPARE(interface.text(QAccessible::Value), QStringLiteral("H1 (Largest)"));

    // Sets the text as if typed, without choosing an item. The value has to follow the text while
    // the name stays the label's.
    combo.setEditText(QStringLiteral("H7"));
    QCOMPARE(interface.text(QAccessible::Name), QStringLiteral("Heading Size"));
    QCOMPARE(interface.text(QAccessible::Value), QStringLiteral("H7"));
    // A combo box has a line edit only while it is editable; this one must be, or there would be
    // nothing to dereference.
    QAccessibleInterface& field = accessible(*combo.lineEdit());
    // Checks the link in both directions: the combo box finds the edit field among its children,
    // and the field names the combo box as its parent. A screen reader walks up from the focused
    // field this way.
    QCOMPARE(interface.child(interface.indexOfChild(&field)), &field);
    QCOMPARE(field.parent(), &interface);

    // The same action works as a toggle: the first call opens the list, the second one below
    // closes it again.
    interface.actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(combo.view()->isVisible());
    QVERIFY(interface.state().expanded);
    interface.actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(!combo.view()->isVisible());
}

// The list's items are the page's elements in order, named by their node texts, and the selected
// one reads as selected; they follow the page when it changes.
void AccessibilityTest::homePageListReadsAsItsElements() {
    TwoElementPage page;
    QAccessibleInterface& list = accessible(page.driver.window().treeView2());
    QCOMPARE(readItems(list), QStringList({"ListItem Heading, selected", "ListItem Table"}));

    // The heading is selected, so the image goes in at place 2 and takes the selection, pushing
    // the table to place 3. The same list interface is read throughout, so children left over from
    // the earlier page would show up here.
    page.driver.drop(ElementKind::Image);
    QCOMPARE(readItems(list),
             QStringList({"ListItem Heading", "ListItem Image, selected", "ListItem Table"}));

    // Deletes the selected image; the table moves up from place 3 to place 2 and is selected in
    // its stead.
    page.driver.press(QStringLiteral("Command6"));
    QCOMPARE(readItems(list), QStringList({"ListItem Heading", "ListItem Table, selected"}));
}

// Nothing is dropped here, because the hint panel is on top only while no element's panel has
// taken its place.
void AccessibilityTest::emptyPanelsHintIsReadable() {
    test::MainWindowDriver driver;
    QWidget& hint = driver.field(QStringLiteral("Picture6"));
    QAccessibleInterface& panel = accessible(hint);
    QCOMPARE(panel.childCount(), 1);
    QCOMPARE(panel.child(0)->role(), QAccessible::StaticText);
    QCOMPARE(panel.child(0)->text(QAccessible::Name),
             QStringLiteral("To insert an HTML element, drag the element from the HTML Elements "
                            "area into the Home Page area."));
    QVERIFY(!panel.state().invisible);
}

// The name reads the swatch's colour as the hex box beside it does, also after a pick.
void AccessibilityTest::swatchNameFollowsItsColour() {
    ProgramState state;
    test::FakeServices fakes;
    frmDocProperties dialog(state.Settings, fakes.services(), {});
    // The swatch can take the focus only in an active window, so this has to come before setFocus.
    test::showActive(dialog);
    QWidget& swatch = test::control(dialog, QStringLiteral("Picture2"));
    // 65280 is 0x00FF00, green alone. Green is the middle byte, so the expected text is 00FF00
    // whichever end red is counted from; the pick of 255 in pressActionWorksLikeTheKeyboard is the
    // one that checks the order.
    fakes.documentColor.answers.push_back(65280);

    swatch.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&swatch, Qt::Key_Space);

    QCOMPARE(accessible(swatch).text(QAccessible::Name), QStringLiteral("Text colour: 00FF00"));
    QCOMPARE(test::control<QLineEdit>(dialog, QStringLiteral("Text7")).text(),
             QStringLiteral("00FF00"));
}

void AccessibilityTest::paletteKeyInsertsAfterTheSelectedElement_data() {
    QTest::addColumn<ElementKind>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("firstField");

    // Return is the key of the main block and Enter that of the number pad. Qt reports them as
    // different keys, so both are tried.
    const std::array<std::pair<Qt::Key, const char*>, 3> keys{
        {{Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Space, "Space"}}};
    const std::array<std::tuple<ElementKind, const char*, const char*, const char*>, 5> kinds{{
        {ElementKind::Heading, "Heading", "Picture7", "Combo5"},
        {ElementKind::Paragraph, "Paragraph", "Picture8", "Text2"},
        {ElementKind::HypertextLink, "Hypertext Link", "Picture9", "Text3"},
        {ElementKind::Image, "Image", "Picture10", "Text5"},
        {ElementKind::Table, "Table", "Picture11", "Text9"},
    }};
    // Each kind is paired with each key: five kinds and three keys make 15 rows, named like
    // "Heading Return".
    for (const auto& [kind, node, panel, field] : kinds) {
        for (const auto& [key, keyName] : keys) {
            QTest::addRow("%s %s", node, keyName)
                << kind << int(key) << QString::fromLatin1(node) << QString::fromLatin1(panel)
                << QString::fromLatin1(field);
        }
    }
}

// The key takes the drop's own road (the list announces a dropped kind), so whatever a drop
// does, the key does: the new element goes right after the selected one and its panel is shown.
// From the keyboard its first field then takes the focus.
void AccessibilityTest::paletteKeyInsertsAfterTheSelectedElement() {
    QFETCH(ElementKind, kind);
    QFETCH(int, key);
    QFETCH(QString, node);
    QFETCH(QString, panel);
    QFETCH(QString, firstField);
    TwoElementPage page;
    PaletteIcon& icon = page.icon(kind);
    icon.setFocus(Qt::TabFocusReason);
    // Created after the page's own two drops, so the count below holds only what the key press
    // announces.
    QSignalSpy dropped(&page.driver.window().treeView2(), &PageListView::elementDropped);

    QTest::keyClick(&icon, static_cast<Qt::Key>(key));

    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().value<ElementKind>(), kind);
    QCOMPARE(page.driver.nodeTexts(), QStringList({"Heading", node, "Table"}));
    QCOMPARE(page.driver.state.Elements.Count, 3);
    // Places count from 1: the heading stays at 1, the new element gets 2 and becomes current, and
    // the table moves to 3.
    QCOMPARE(page.driver.state.Elements.Current, 2);
    QCOMPARE(page.driver.state.Elements.Items[2].Kind, kind);
    QCOMPARE(page.driver.visiblePanel(), panel);
    QWidget& field = page.driver.field(firstField);
    // Waits, since the focus may arrive only once events have been handled. For a combo box such
    // as Combo5 the focus may sit in the edit field inside it, which the second condition accepts.
    QTRY_VERIFY(field.hasFocus() || field.isAncestorOf(QApplication::focusWidget()));
}

// What the panel shows but has not stored yet (here an imported text) reaches the current
// element before the new one is inserted.
void AccessibilityTest::paletteKeyStoresThePanelFirst() {
    test::MainWindowDriver driver;
    driver.drop(ElementKind::Paragraph);
    PaletteIcon& icon = driver.window().paletteIcon(ElementKind::Image);
    icon.setFocus(Qt::TabFocusReason);
    // Set while the focus is already on the icon, so Text2 does not lose the focus after this
    // point. The key press itself has to bring the text to the element.
    driver.field<QPlainTextEdit>(QStringLiteral("Text2")).setPlainText(QStringLiteral("imported"));

    QTest::keyClick(&icon, Qt::Key_Space);

    // The image went in after the paragraph, which is therefore still element 1.
    QCOMPARE(driver.state.Elements.Items[1].*kind::Paragraph::Text, std::string("imported"));
    QCOMPARE(driver.nodeTexts(), QStringList({"Paragraph", "Image"}));
}

void AccessibilityTest::paletteKeyOnAFullPageKeepsTheFocus() {
    test::MainWindowDriver driver;
    for (int i = 0; i < ElementList::MaxElements; ++i) {
        // Fills the page through the model, without the window. Position 0 means before the first
        // element, so it is valid on an empty page too, and the check makes sure that each
        // insertion was accepted and the page is really full.
        QVERIFY(driver.state.Elements.InsertElementAfter(0, ElementKind::Table));
    }
    PaletteIcon& icon = driver.window().paletteIcon(ElementKind::Heading);
    icon.setFocus(Qt::TabFocusReason);

    QTest::keyClick(&icon, Qt::Key_Return);

    QCOMPARE(driver.state.Elements.Count, ElementList::MaxElements);
    // A successful insertion would move the focus to the new element's first field. When nothing
    // is inserted, the user must be left where they were.
    QVERIFY(icon.hasFocus());
}

// A screen reader's "press" on a palette icon inserts, on a swatch it asks for a colour.
void AccessibilityTest::pressActionWorksLikeTheKeyboard() {
    TwoElementPage page;
    QAccessibleActionInterface* icon = accessible(page.icon(ElementKind::Image)).actionInterface();
    QVERIFY(icon != nullptr);
    // Checked before the call, so that a missing press action fails here and not as a puzzling
    // difference in the node texts.
    QVERIFY(icon->actionNames().contains(QAccessibleActionInterface::pressAction()));

    icon->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(page.driver.nodeTexts(), QStringList({"Heading", "Image", "Table"}));

    // The insertion selected the image and brought up its panel. The heading has to be selected
    // again, or the colour picked below would not go to element 1.
    page.driver.clickNode(1);
    // The panels ask panelColor, not the documentColor that the dialog's swatches use. In the
    // number red is the lowest byte, while the hex text puts it first: 255 is 0x0000FF and is
    // stored as "FF0000".
    page.driver.fakes.panelColor.answers.push_back(255);
    accessible(page.driver.field(QStringLiteral("Picture12")))
        .actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(page.driver.state.Elements.Items[1].*kind::Heading::ColorHex, std::string("FF0000"));
}

// The left column top to bottom (palette icons row by row, then the buttons), the list and its
// buttons, then the panel on top.
void AccessibilityTest::tabFollowsTheVisualOrder() {
    test::MainWindowDriver driver;
    const QStringList before{"Picture1",  "Picture2", "Picture3", "Picture4", "Picture5",
                             "Command7",  "Command2", "Command1", "Command5", "Command8",
                             "TreeView2", "Command3", "Command4", "Command6"};
    // The comparison is exact, so it also shows that the hint panel, which is on top of an empty
    // page, adds no stop of its own.
    QCOMPARE(test::tabOrder(driver.window()), before);

    // Dropping a heading replaces the hint by the heading's panel, whose six controls must follow
    // the 14 stops from before, with those unchanged.
    driver.drop(ElementKind::Heading);
    const QStringList headingPanel{"Combo5", "Text1", "Text15", "Picture12", "Combo1", "Check1"};
    QStringList order = test::tabOrder(driver.window());
    order.removeAll(QString()); // the edit fields inside the combo boxes
    QCOMPARE(order, before + headingPanel);
}

// The mark is the highlight ring along the edge; on a swatch of the highlight's own colour the
// line inside the ring still stands out.
void AccessibilityTest::focusedIconAndSwatchShowAMark() {
    test::MainWindowDriver driver;
    driver.drop(ElementKind::Heading);
    PaletteIcon& icon = driver.window().paletteIcon(ElementKind::Paragraph);
    // Read from the icon's own palette, so the test holds under any colour scheme.
    const QColor highlight = icon.palette().color(QPalette::Highlight);

    const QImage plainIcon = focusedAndNot(icon, false);
    const QImage markedIcon = focusedAndNot(icon, true);
    // Probes the left edge two pixels deep, then the top and the right side. Each point must also
    // differ without the focus, or a border that is there all the time would pass for the mark.
    for (const QPoint edge : {QPoint(0, 18), QPoint(1, 18), QPoint(18, 0), QPoint(36, 18)}) {
        QCOMPARE(markedIcon.pixelColor(edge), highlight);
        QVERIFY(plainIcon.pixelColor(edge) != highlight);
    }

    auto& swatch = driver.field<QFrame>(QStringLiteral("Picture12"));
    // Gives the swatch the very colour of the ring, the hardest case: the ring cannot be told from
    // the fill, and only the line inside it can show the focus.
    driver.pickColor(QStringLiteral("Picture12"), toColorValue(highlight));
    // contentsRect() leaves out the swatch's frame, and going 6 pixels down keeps the point off
    // the corner. The inner point lies one ring width further right, on the first pixel past the
    // ring.
    const QPoint ring = swatch.contentsRect().topLeft() + QPoint(0, 6);
    const QPoint inner = ring + QPoint(FocusRingWidth, 0);
    const QImage plainSwatch = focusedAndNot(swatch, false);
    const QImage markedSwatch = focusedAndNot(swatch, true);
    // Confirms that the pick took effect; otherwise the check of the inner line would not be about
    // a swatch in the highlight colour.
    QCOMPARE(plainSwatch.pixelColor(inner), highlight);
    QCOMPARE(markedSwatch.pixelColor(ring), highlight);
    QVERIFY(markedSwatch.pixelColor(inner) == Qt::white ||
            markedSwatch.pixelColor(inner) == Qt::black);
}

void AccessibilityTest::splashGoesWithAKey_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void AccessibilityTest::splashGoesWithAKey() {
    QFETCH(int, key);
    QWidget owner;
    // Never deleted here: the splash has to delete itself, which the guarded pointer below
    // observes by turning null.
    auto* splash = new frmStartup(owner, 60000);
    test::showActive(*splash);
    QPointer<frmStartup> alive(splash);

    QTest::keyClick(splash, static_cast<Qt::Key>(key));

    // The test never shows the owner itself, so being visible now is the work of the splash as it
    // goes.
    QVERIFY(owner.isVisible());
    // Waits because the deletion may be left to the event loop, after the key press has returned.
    QTRY_VERIFY(alive.isNull());
}

// The class is declared in a source file, so the code moc makes for its Q_OBJECT has to be
// included below, after the class.
PAGESMITH_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
