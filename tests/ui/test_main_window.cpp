/*
 * Compares a newly built main window with tables of expected places, captions, fonts and colours,
 * then checks its pictures, what the list accepts as a drop, the drag that starts at a palette
 * icon, and how closing ends the program. A test that needs the window builds its own fixture, so
 * no state passes from one test or data row to the next. In the tables for places and colours the
 * row's tag is itself the object name of the control to look up, so renaming a row changes what is
 * tested. Most tests never show the window, which limits what they can ask of visibility.
 */
#include "FakeServices.h"
#include "TestMain.h"
#include "model/ProgramState.h"
#include "platform/Centering.h"
#include "platform/qt/QtColor.h"
#include "ui/ElementDrag.h"
#include "ui/ImageList1.h"
#include "ui/PageListView.h"
#include "ui/PaletteIcon.h"
#include "ui/Twips.h"
#include "ui/WindowProbes.h"
#include "ui/frmMain.h"

#include <QAbstractButton>
#include <QDrag>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pagesmith;
using namespace pagesmith::ui;
using test::control;

namespace {

// Members are built in this order and destroyed in reverse, so the folder, the state and the fakes
// are there before the window that is handed them and are still there when it goes.
struct MainWindowFixture {
    QTemporaryDir folder;
    ProgramState state;
    test::FakeServices fakes;
    // The lambda holds this and asks the folder for its path at the time of the call, so the
    // fixture has to stay where it was built.
    frmMain window{state, fakes.services(), [this] { return folder.path().toStdString(); }};

    // The body runs after the members are built, so the window's constructor has already finished
    // when BrowserFile gets its path in the temporary folder.
    MainWindowFixture() { state.BrowserFile = folder.filePath("browser_dir.cv").toStdString(); }
};

// Reads the caption through whichever class the control has, as QWidget itself offers none. A
// label that shows a picture gives an empty text, and any other kind of widget a null string; both
// compare equal to the "" of a row without caption.
QString captionOf(const QWidget& widget) {
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        return frame->title();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    return {};
}

// The caller has to keep the result alive while events are sent: drag and drop events hold only a
// plain pointer to it.
std::unique_ptr<QMimeData> dragData(const QString& type, const QByteArray& bytes) {
    auto data = std::make_unique<QMimeData>();
    data->setData(type, bytes);
    return data;
}

const QString KindType = QString::fromLatin1(ElementKindMimeType);

} // namespace

// QTest runs the slots in this order. A slot ending in _data fills the table for the slot of the
// same name, which then runs once for each row.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsFixedWithCaptionAndIcon();
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void everyControlFitsInTheWindow();
    void panelAreaOpensWithTheOneHintPanel();
    void captionsHaveTheirColours_data();
    void captionsHaveTheirColours();
    void paletteShowsTheIconOfEachKind();
    void imageListHoldsSixPictures();
    void homePageListIsAFlatList();
    void listTakesOnlyPaletteDrops_data();
    void listTakesOnlyPaletteDrops();
    void pressingAPaletteIconDragsItsKind();
    void closingTheMainWindowEndsTheProgram();
};

void MainWindowTest::windowIsFixedWithCaptionAndIcon() {
    MainWindowFixture fixture;
    frmMain& window = fixture.window;

    QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Corvane Pagesmith"));
    QVERIFY(!window.windowIcon().isNull());
    // Building the window must not show it; that is left to the caller.
    QVERIFY(!window.isVisible());
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.size(), twipsRect(0, 0, 9615, 6255).size());
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

void MainWindowTest::controlsStandWhereTheyBelong_data() {
    QTest::addColumn<QString>("container");
    // Position and size within the container, not within the window. Picture1 at 120, 300 in
    // Frame1, which stands at 120, 900, is thus at 240, 1200 in the window.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points"); // 0: the control shows no text of its own
    QTest::addColumn<bool>("bold");

    // A row that gives only a place expects an empty caption, and its points of 0 skip the font
    // checks.
    const auto row = [](const char* name, const char* container, QRect twips,
                        const char* caption = "", double points = 0, bool bold = false) {
        QTest::newRow(name) << QString::fromLatin1(container) << twips
                            << QString::fromLatin1(caption) << points << bold;
    };
    // Frame5 ends at 120 + 9375 = 9495, which leaves 120 twips to the window's width of 9615, the
    // same as its left margin.
    row("Frame5", "frmMain", {120, 60, 9375, 855});
    row("Picture14", "Frame5", {960, 180, 555, 555});
    row("Label29", "Frame5", {2220, 240, 5175, 495}, "Corvane Pagesmith", 20.25, true);
    row("Picture15", "Frame5", {8040, 180, 555, 555});
    row("Frame1", "frmMain", {120, 900, 1455, 2355}, "HTML Elements", 8.25, true);
    row("Picture1", "Frame1", {120, 300, 555, 555});
    row("Picture2", "Frame1", {780, 300, 555, 555});
    row("Picture3", "Frame1", {120, 960, 555, 555});
    row("Picture4", "Frame1", {780, 960, 555, 555});
    row("Picture5", "Frame1", {120, 1620, 555, 555});
    row("Frame2", "frmMain", {1680, 900, 2835, 5235}, "Home Page", 9.75, true);
    row("TreeView2", "Frame2", {120, 240, 1875, 4875});
    row("Command3", "Frame2", {2100, 1440, 615, 795}, "Move Item Up", 8.25);
    row("Command4", "Frame2", {2100, 2280, 615, 795}, "Move Item Down", 8.25);
    row("Command6", "Frame2", {2100, 3120, 615, 795}, "Delete Item", 9);
    // Frame2 ends at 1680 + 2835 = 4515, so 45 twips separate it from this frame. Both end at 900
    // + 5235 = 6135, which is 120 above the window's lower edge at 6255. Changing one width or
    // height means checking its neighbours here.
    row("Frame4", "frmMain", {4560, 900, 4935, 5235});
    row("Command7", "frmMain", {120, 3360, 1455, 495}, "Document Information", 9.75);
    row("Command2", "frmMain", {120, 3900, 1455, 495}, "Preview Document", 9.75);
    row("Command1", "frmMain", {120, 4440, 1455, 555}, "Generate HTML Document", 9.75);
    row("Command5", "frmMain", {120, 5040, 1455, 495}, "Configure", 9.75);
    row("Command8", "frmMain", {120, 5580, 1455, 495}, "About Corvane Pagesmith", 8.25);
}

void MainWindowTest::controlsStandWhereTheyBelong() {
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(double, points);
    QFETCH(bool, bold);
    MainWindowFixture fixture;

    const QWidget& widget = control(fixture.window, QString::fromLatin1(QTest::currentDataTag()));
    // The direct parent is compared, because geometry() below is relative to it; the same numbers
    // under another parent would be a different place.
    QCOMPARE(widget.parentWidget()->objectName(), container);
    QCOMPARE(widget.geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(captionOf(widget), caption);
    // The value of bold counts only in rows with a point size.
    if (points > 0) {
        QCOMPARE(widget.font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(widget.font().pointSizeF(), points);
        QCOMPARE(widget.font().bold(), bold);
    }
}

// Qt's own parts of a control (named "qt_...") are laid out by the control itself.
void MainWindowTest::everyControlFitsInTheWindow() {
    MainWindowFixture fixture;
    const QRect client = fixture.window.rect();
    // The search goes through all levels and includes hidden widgets, so panels that are not on
    // view at the start have to fit as well.
    for (const QWidget* widget : fixture.window.findChildren<QWidget*>()) {
        // Nameless widgets are left out, and so are dialogs owned by the window: they are windows
        // themselves, with a place on the screen and not inside this one.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_") ||
            widget->isWindow()) {
            continue;
        }
        const QRect inWindow(widget->mapTo(&fixture.window, QPoint(0, 0)), widget->size());
        QVERIFY2(client.contains(inWindow), qPrintable(widget->objectName()));
        // Lying inside the window is not enough, since a parent cuts off whatever part of a child
        // reaches past its own edges.
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                 qPrintable(widget->objectName()));
    }
}

// The property panels bring their own hint panel; the window adds none of its own.
void MainWindowTest::panelAreaOpensWithTheOneHintPanel() {
    MainWindowFixture fixture;
    QGroupBox& frame4 = fixture.window.frame4();
    // Searched from the whole window and not from Frame4, so a second hint panel anywhere would
    // raise the count to 2.
    const QList<QWidget*> hints = fixture.window.findChildren<QWidget*>("Picture6");
    QCOMPARE(hints.size(), 1);
    QWidget& hint = *hints.first();
    QVERIFY(frame4.isAncestorOf(&hint));
    // The window is never shown here, so isVisible() would be false in any case. isVisibleTo tells
    // whether the hint would appear once the window does.
    QVERIFY(hint.isVisibleTo(&fixture.window));
    // The hint may sit deeper than directly in Frame4, so its corner is mapped to the frame. With
    // 60 + 4815 = 4875 of 4935 twips it keeps a margin of 60 on both sides.
    QCOMPARE(QRect(hint.mapTo(&frame4, QPoint(0, 0)), hint.size()), twipsRect(60, 120, 4815, 4995));

    const auto* text = hint.findChild<QLabel*>();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(), QStringLiteral("To insert an HTML element, drag the element from the "
                                          "HTML Elements area into the Home Page area."));
    QCOMPARE(text->geometry(), twipsRect(660, 1680, 3555, 1155));
    QCOMPARE(text->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(text->font().pointSizeF(), 12.0);
    QVERIFY(text->font().bold());
    QCOMPARE(text->palette().color(QPalette::WindowText), toQColor(0x00800000));
}

void MainWindowTest::captionsHaveTheirColours_data() {
    QTest::addColumn<ColorValue>("color");
    QTest::newRow("Label29") << ColorValue{0x000040C0};
    QTest::newRow("Frame1") << ColorValue{0x00000080};
    QTest::newRow("Frame2") << ColorValue{0x00800000};
}

void MainWindowTest::captionsHaveTheirColours() {
    QFETCH(ColorValue, color);
    MainWindowFixture fixture;
    const QWidget& widget = control(fixture.window, QString::fromLatin1(QTest::currentDataTag()));
    // WindowText is the palette role compared here for the label and the frames alike.
    QCOMPARE(widget.palette().color(QPalette::WindowText), toQColor(color));
}

void MainWindowTest::paletteShowsTheIconOfEachKind() {
    MainWindowFixture fixture;
    // Sized by ElementKindCount: with fewer kinds the table would not compile, and with more the
    // extra entries would hold a null name, for which no icon is listed here.
    const std::array<std::pair<const char*, ElementKind>, ElementKindCount> icons = {{
        {"Picture1", ElementKind::Heading},
        {"Picture2", ElementKind::Paragraph},
        {"Picture3", ElementKind::HypertextLink},
        {"Picture4", ElementKind::Image},
        {"Picture5", ElementKind::Table},
    }};
    for (const auto& [name, kind] : icons) {
        auto& icon = control<PaletteIcon>(fixture.window, QString::fromLatin1(name));
        QCOMPARE(icon.kind(), kind);
        // Looking up by name and by kind has to lead to the same object, not just to an equal one.
        QCOMPARE(&fixture.window.paletteIcon(kind), &icon);
        QCOMPARE(icon.pixmap().size(), QSize(32, 32));
        QCOMPARE(icon.frameShape(), QFrame::NoFrame);
    }
    QVERIFY(!control<QLabel>(fixture.window, "Picture14").pixmap().isNull());
    QVERIFY(!control<QLabel>(fixture.window, "Picture15").pixmap().isNull());
}

void MainWindowTest::imageListHoldsSixPictures() {
    for (int index = 1; index <= 6; ++index) {
        QVERIFY2(!ImageList1Icon(index).pixmap(32, 32).isNull(),
                 qPrintable(QString::number(index)));
    }
    // The pictures count from 1. The numbers just outside, 0 and 7, give a null icon instead of a
    // failure.
    QVERIFY(ImageList1Icon(0).isNull());
    QVERIFY(ImageList1Icon(7).isNull());
    QVERIFY(!ProgramIcon().pixmap(32, 32).isNull());
    // The size is taken in device-independent units, so a picture with a higher pixel ratio still
    // compares equal.
    QCOMPARE(SplashPicture().deviceIndependentSize().toSize(), SplashPictureSize);
}

void MainWindowTest::homePageListIsAFlatList() {
    MainWindowFixture fixture;
    auto& list = control<PageListView>(fixture.window, "TreeView2");
    // Addresses are compared: the accessor has to return the very widget that carries the name.
    QCOMPARE(&fixture.window.treeView2(), &list);
    QCOMPARE(&fixture.window.frame4(), &control<QGroupBox>(fixture.window, "Frame4"));
    QCOMPARE(list.viewMode(), QListView::ListMode);
    QCOMPARE(list.flow(), QListView::TopToBottom);
    QVERIFY(!list.isWrapping());
    QCOMPARE(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list.count(), 0);
}

void MainWindowTest::listTakesOnlyPaletteDrops_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("payload");
    // Serves twice: from 0 up it is the kind the signal must carry, and its sign tells whether the
    // drop is to be accepted.
    QTest::addColumn<int>("kind"); // -1: refused

    QTest::newRow("heading") << KindType << QByteArray("0") << 0;
    // The payload is the kind's number as decimal text. Table is 4, the last of the five, so "5"
    // is the first number refused.
    QTest::newRow("table") << KindType << QByteArray("4") << 4;
    QTest::newRow("kind past the last") << KindType << QByteArray("5") << -1;
    QTest::newRow("negative kind") << KindType << QByteArray("-1") << -1;
    QTest::newRow("not a number") << KindType << QByteArray("table") << -1;
    // Plain text becomes a paragraph of its own (test_drops); other data is refused.
    QTest::newRow("bytes of no known type")
        << QStringLiteral("application/octet-stream") << QByteArray("0") << -1;
}

void MainWindowTest::listTakesOnlyPaletteDrops() {
    QFETCH(QString, type);
    QFETCH(QByteArray, payload);
    QFETCH(int, kind);
    MainWindowFixture fixture;
    PageListView& list = fixture.window.treeView2();
    // Has to listen before the events are sent, as a spy records only what is emitted after it is
    // made.
    QSignalSpy dropped(&list, &PageListView::elementDropped);
    const auto data = dragData(type, payload);
    // Two pixels inside the lower right corner, so the point is certain to lie within the
    // viewport; the list is still empty, so there is no item under it.
    const QPoint where = list.viewport()->rect().bottomRight() - QPoint(2, 2);

    QDragEnterEvent enter(where, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    // Sent even if the drag was refused on entering, so the drop itself has to reject a bad
    // payload too.
    QDropEvent drop(where, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);

    QCOMPARE(enter.isAccepted(), kind >= 0);
    QCOMPARE(drop.isAccepted(), kind >= 0);
    QCOMPARE(dropped.count(), kind >= 0 ? 1 : 0);
    if (kind >= 0) {
        QCOMPARE(dropped.first().first().value<ElementKind>(), static_cast<ElementKind>(kind));
    }
}

// The press is announced first (the panel is stored there), then the drag starts at once with
// the icon's kind and picture. The drag object stays a child of the icon until the event loop
// deletes it, so it can be examined after the press.
void MainWindowTest::pressingAPaletteIconDragsItsKind() {
    MainWindowFixture fixture;
    fixture.window.show();
    // The press is sent only once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    PaletteIcon& icon = fixture.window.paletteIcon(ElementKind::Image);
    bool dragStartedBeforePress = false;
    int presses = 0;
    connect(&icon, &PaletteIcon::pressed, this, [&] {
        ++presses;
        // Looked up while the signal is being emitted: a drag found now would have been made
        // before the press was announced.
        dragStartedBeforePress = icon.findChild<QDrag*>() != nullptr;
    });

    // There is no move and no release, so the drag has to start from the press alone.
    QTest::mousePress(&icon, Qt::LeftButton);

    QCOMPARE(presses, 1);
    QVERIFY(!dragStartedBeforePress);
    const auto* drag = icon.findChild<QDrag*>();
    QVERIFY(drag != nullptr);
    // Image is kind 3, written as the same decimal text that the list reads from a drop.
    QCOMPARE(drag->mimeData()->data(KindType), QByteArray("3"));
    QCOMPARE(drag->pixmap().size(), QSize(32, 32));
}

// Whatever other window is open, closing the main window ends the event loop.
void MainWindowTest::closingTheMainWindowEndsTheProgram() {
    MainWindowFixture fixture;
    QWidget other;
    // With this window still open, Qt's own rule of quitting when the last window closes does not
    // apply, so the main window has to end the loop itself.
    other.show();
    fixture.window.show();
    // Fires from inside exec(). Closing before the loop runs would have nothing to end.
    QTimer::singleShot(0, &fixture.window, &QWidget::close);
    // Keeps a failure from hanging the test: after five seconds the loop ends with 1, and the
    // comparison with 0 fails.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });

    QCOMPARE(QCoreApplication::exec(), 0);
}

PAGESMITH_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
