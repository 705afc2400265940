#include "TestMain.h"
#include "platform/qt/QtColor.h"
#include "ui/DialogHost.h"
#include "ui/Twips.h"
#include "ui/WindowProbes.h"
#include "ui/frmAbout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <utility>

using namespace pagesmith;
using namespace pagesmith::ui;
using test::control;

namespace {

const QSize GivenSize = twipsRect(0, 0, 4035, 3060).size();

// Centred on the test screen by the size it has, to the pixel.
bool isCentredOnTestScreen(const QWidget& dialog) {
    const QSize screen = test::TestScreenTwips / TwipsPerPixel;
    return std::abs(2 * dialog.x() + dialog.width() - screen.width()) <= 1 &&
           std::abs(2 * dialog.y() + dialog.height() - screen.height()) <= 1;
}

using Action = std::function<void(frmAbout&)>;

// Runs the real modal showing, doing action from inside its event loop. A dialog the action
// leaves open is hidden after a while, so a fault fails the test instead of hanging it.
bool execWith(DialogHost<frmAbout>& host, const Action& action) {
    QPointer<frmAbout> shown;
    QTimer::singleShot(0, [&] {
        shown = host.existing();
        action(*shown);
    });
    QTimer rescue;
    rescue.setSingleShot(true);
    bool rescued = false;
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = true;
        if (shown) {
            shown->hide();
        }
    });
    rescue.start(5000);
    host.exec();
    return !rescued;
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void showsNameVersionAndMaker_data();
    void showsNameVersionAndMaker();
    void isAFixedDialog();
    void captionFitsItsTitleBar_data();
    void captionFitsItsTitleBar();
    void waysOut_data();
    void waysOut();
};

void AboutTest::showsNameVersionAndMaker_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("color");
    QTest::newRow("Label1") << "Label1"
                            << "Corvane Pagesmith" << 15.75 << true << 0x00800000;
    QTest::newRow("Label2") << "Label2"
                            << "Version 1.0" << 12.0 << true << 0x00008000;
    QTest::newRow("Label4") << "Label4"
                            << "Corvane Software" << 9.75 << false << 0;
}

void AboutTest::showsNameVersionAndMaker() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(int, color);
    frmAbout dialog;
    const QLabel& label = control<QLabel>(dialog, name);
    QCOMPARE(label.text(), text);
    QCOMPARE(label.font().family(), QString("Times New Roman"));
    QCOMPARE(label.font().pointSizeF(), points);
    QCOMPARE(label.font().bold(), bold);
    QCOMPARE(label.palette().color(QPalette::WindowText), toQColor(color));
    QVERIFY(label.alignment() & Qt::AlignLeft);
}

void AboutTest::isAFixedDialog() {
    frmAbout dialog;
    QCOMPARE(dialog.windowTitle(), QString("About Corvane Pagesmith"));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!dialog.windowIcon().isNull());
}

void AboutTest::captionFitsItsTitleBar_data() {
    QTest::addColumn<double>("desktopPoints");
    QTest::newRow("8 pt") << 8.0;
    QTest::newRow("9 pt, Qt's own on X11") << 9.0;
    QTest::newRow("11 pt, GNOME's") << 11.0;
    QTest::newRow("16 pt") << 16.0;
}

// Window managers draw the caption in a title font of their own; the desktop's font in bold is
// taken for it. Beside it the title bar holds the icon, up to three buttons and margins: five
// squares as wide as the bar is high. The dialog grows on the right by what that needs, and
// nothing in it moves.
void AboutTest::captionFitsItsTitleBar() {
    QFETCH(double, desktopPoints);
    const QFont before = QApplication::font();
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(before); });
    QFont desktopFont = before;
    desktopFont.setPointSizeF(desktopPoints);
    QApplication::setFont(desktopFont);
    QFont titleFont = desktopFont;
    titleFont.setBold(true);

    frmAbout dialog;

    const int iconAndButtons = 5 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int needed =
        QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + iconAndButtons;
    QVERIFY2(
        dialog.width() >= needed,
        qPrintable(
            QStringLiteral("%1 px wide, the caption needs %2").arg(dialog.width()).arg(needed)));
    QCOMPARE(dialog.width(), std::max(GivenSize.width(), needed));
    QCOMPARE(dialog.height(), GivenSize.height());
    const std::array<std::pair<const char*, QRect>, 4> places{{
        {"Label1", twipsRect(120, 120, 3795, 435)},
        {"Label2", twipsRect(1380, 600, 1215, 255)},
        {"Label4", twipsRect(1200, 1380, 1515, 255)},
        {"Command1", twipsRect(1260, 2520, 1455, 315)},
    }};
    for (const auto& [name, place] : places) {
        QCOMPARE(control(dialog, QString::fromLatin1(name)).geometry(), place);
    }
}

void AboutTest::waysOut_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("destroys");
    QTest::newRow("Done") << "Done" << false;
    QTest::newRow("Enter") << "Enter" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("close box") << "close box" << true;
}

// The modal showing returns whichever way the dialog is put away; only the close box destroys
// it, so the next showing is a fresh, centred dialog.
void AboutTest::waysOut() {
    QFETCH(QString, way);
    QFETCH(bool, destroys);
    DialogHost<frmAbout> host{[] { return new frmAbout; }, [] { return test::TestScreenTwips; }};
    const Action putAway = [&way](frmAbout& dialog) {
        if (way == "Done") {
            QTest::mouseClick(&control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        } else if (way == "Enter") {
            QTest::keyClick(&dialog, Qt::Key_Return);
        } else if (way == "Escape") {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            dialog.close();
        }
    };

    QPointer<frmAbout> first = &host.dialog();
    QVERIFY(isCentredOnTestScreen(*first));
    const QPoint centred = first->pos();
    first->move(12, 34);
    QVERIFY(execWith(host, putAway));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(first.isNull(), destroys);
    QPoint placeAtNextShowing;
    QVERIFY(execWith(host, [&](frmAbout& dialog) {
        placeAtNextShowing = dialog.pos();
        dialog.hide();
    }));
    QCOMPARE(placeAtNextShowing, destroys ? centred : QPoint(12, 34));
}

PAGESMITH_TEST_MAIN(AboutTest)
#include "test_about.moc"
