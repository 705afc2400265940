#include "MainWindowDriver.h"

#include "PanelsWindow.h"
#include "ui/PageListView.h"
#include "ui/PaletteIcon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <optional>

namespace pagesmith::test {

namespace {

// Where a click into the field lands: the text area of a scrolled box, the text of a combo box.
QWidget& clickTarget(QWidget& field) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&field)) {
        return *area->viewport();
    }
    if (auto* combo = qobject_cast<QComboBox*>(&field); combo && combo->lineEdit()) {
        return *combo->lineEdit();
    }
    return field;
}

bool holdsFocus(const QWidget& field) {
    const QWidget* focus = QApplication::focusWidget();
    return focus == &field || field.isAncestorOf(focus);
}

QRect comboArrow(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.subControls = QStyle::SC_All;
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow,
                                         &combo);
}

QRect checkIndicator(const QCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    return box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
}

} // namespace

MainWindowDriver::MainWindowDriver(const QByteArray& storedBrowser,
                                   const BeforeStart& beforeStart) {
    state.BrowserFile = path(QStringLiteral("browser_dir.cv")).toStdString();
    writeFile(path(QStringLiteral("browser_dir.cv")), storedBrowser);
    if (beforeStart) {
        beforeStart(*this);
    }
    m_window = std::make_unique<ui::frmMain>(state, fakes.services(),
                                             [this] { return m_folder.path().toStdString(); });
    showActive(*m_window);
}

MainWindowDriver::~MainWindowDriver() = default;

QWidget& MainWindowDriver::control(const QString& name) const {
    return ownControl(*m_window, name);
}

QString MainWindowDriver::textOf(const QString& name) const {
    return fieldText(field(name));
}

void MainWindowDriver::pressPaletteIcon(ElementKind kind) {
    QVERIFY(dragPaletteIcon(kind, false));
}

void MainWindowDriver::drop(ElementKind kind) {
    QVERIFY2(dragPaletteIcon(kind, true), "the list refused what the palette icon carried");
}

// On a desktop the drag runs a loop of its own until the mouse button is let go: the drop is
// made from inside that loop, and then the drag is ended. Offscreen the drag ends at once, and
// the drop follows while its data is still there.
bool MainWindowDriver::dragPaletteIcon(ElementKind kind, bool dropOnList) {
    ui::PaletteIcon& icon = m_window->paletteIcon(kind);
    std::optional<bool> dropped;
    QTimer::singleShot(0, &icon, [&] {
        dropped = !dropOnList || dropCarriedData(icon);
        QDrag::cancel();
    });
    QTest::mousePress(&icon, Qt::LeftButton);
    const bool ended = QTest::qWaitFor([&] { return dropped.has_value(); });
    QTest::mouseRelease(&icon, Qt::LeftButton);
    return ended && *dropped;
}

// Drops the data of the icon's drag on the Home Page list, below its last node.
bool MainWindowDriver::dropCarriedData(const ui::PaletteIcon& icon) {
    const QList<QDrag*> drags = icon.findChildren<QDrag*>(Qt::FindDirectChildrenOnly);
    if (drags.isEmpty()) {
        return false;
    }
    const QMimeData* carried = drags.last()->mimeData();
    QWidget* target = m_window->treeView2().viewport();
    const QPoint where = target->rect().bottomLeft() + QPoint(8, -8);
    QDragEnterEvent enter(where, Qt::CopyAction, carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(where, Qt::CopyAction, carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(where, Qt::CopyAction, carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return enter.isAccepted() && dropped.isAccepted();
}

// The offscreen platform may leave no window active once a dialog or a popup has closed, where a
// desktop gives the activation back to the window beneath. Without an active window no field
// takes the focus.
void MainWindowDriver::activate() {
    if (QApplication::activeWindow() == m_window.get()) {
        return;
    }
    m_window->activateWindow();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void MainWindowDriver::clickInto(const QString& name) {
    activate();
    QWidget& widget = field(name);
    QTest::mouseClick(&clickTarget(widget), Qt::LeftButton);
    QTRY_VERIFY2(holdsFocus(widget), qPrintable(name));
}

// Qt's key codes of printable Latin-1 characters are their upper-case code points.
void MainWindowDriver::type(const QString& name, const QString& text) {
    clickInto(name);
    for (const QChar character : text) {
        if (character == QLatin1Char('\n')) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                static_cast<Qt::Key>(character.toUpper().unicode()),
                                QString(character), Qt::NoModifier);
        }
    }
}

// The list ignores a release that follows its opening press too closely unless the mouse has
// moved over it, as a person's mouse does.
void MainWindowDriver::choose(const QString& name, const QString& entry) {
    auto& combo = field<QComboBox>(name);
    QTest::mouseClick(&combo, Qt::LeftButton, {}, comboArrow(combo).center());
    QAbstractItemView* list = combo.view();
    QTRY_VERIFY2(list->isVisible(), qPrintable(name));
    const int row = combo.findText(entry);
    QVERIFY2(row >= 0, qPrintable(entry));
    const QPoint item = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseMove(list->viewport(), item - QPoint(0, 2));
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    QTRY_VERIFY2(!list->isVisible(), qPrintable(name));
    QCOMPARE(combo.currentText(), entry);
}

void MainWindowDriver::tick(const QString& name) {
    auto& box = field<QCheckBox>(name);
    QTest::mouseClick(&box, Qt::LeftButton, {}, checkIndicator(box).center());
}

void MainWindowDriver::pickColor(const QString& swatch, ColorValue color) {
    QWidget& target = field(swatch);
    fakes.panelColor.answers.push_back(color);
    QTest::mouseClick(&target, Qt::LeftButton);
}

void MainWindowDriver::press(const QString& button) {
    activate();
    QTest::mouseClick(&control(button), Qt::LeftButton);
}

void MainWindowDriver::pressKeys(const QKeySequence& keys) {
    activate();
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : m_window.get(), keys);
}

void MainWindowDriver::clickNode(int position) {
    activate();
    ui::PageListView& list = m_window->treeView2();
    QListWidgetItem* node = list.item(position - 1);
    QVERIFY2(node != nullptr, qPrintable(QString::number(position)));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(node).center());
}

QByteArray MainWindowDriver::generate(const QString& name) {
    fakes.saveDocument.answer(path(name).toStdString(), 1);
    press(QStringLiteral("Command1"));
    return contentOf(path(name + QStringLiteral(".htm")));
}

QStringList MainWindowDriver::nodeTexts() const {
    return test::nodeTexts(m_window->treeView2());
}

QString MainWindowDriver::visiblePanel() const {
    return test::visiblePanel(m_window->frame4());
}

} // namespace pagesmith::test
