/*
 * Shows the splash window first and lets the main window appear when it goes. StartProgram makes
 * the main window, hangs a splash on it as a child, centres the splash and shows it. Timer, mouse
 * click and key press each just call close(), so closeEvent is the one place where the handover
 * happens, guarded by m_handedOver.
 */
#include "ui/frmStartup.h"

#include "platform/qt/Screen.h"
#include "ui/CenterWindow.h"
#include "ui/FormStyle.h"
#include "ui/ImageList1.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace pagesmith::ui {

namespace {

// A child widget paints no background of its own unless autoFillBackground is set, so the palette
// change alone would not show on the strip.
void paintBlack(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// The widget pressed still gets the release when the pointer has left it, so the rectangle test
// lets the user call off a click by dragging away. The type test must come first, as it makes the
// cast to QMouseEvent valid.
bool isClickInside(const QObject* watched, const QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* widget = static_cast<const QWidget*>(watched);
    const auto* release = static_cast<const QMouseEvent*>(event);
    return widget->rect().contains(release->position().toPoint());
}

} // namespace

frmStartup::frmStartup(QWidget& owner, int intervalMs)
    : QWidget(&owner, Qt::Tool | Qt::FramelessWindowHint), m_owner(owner),
      m_timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmStartup"));
    setWindowTitle(QStringLiteral("Corvane Pagesmith"));
    // StartProgram keeps no pointer to the splash; this attribute frees it once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(WidthTwips), twipsToPixels(HeightTwips));
    paintBlack(*this);
    buildPictures();

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(intervalMs);
    connect(m_timer1, &QTimer::timeout, this, &QWidget::close);
}

void frmStartup::buildPictures() {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    // No frame: a sunken one shows as a grey and a white line down the sides of the splash.
    picture->setGeometry(twipsRect(0, 180, 3855, 3075));
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(SplashPicture());
    picture->setAccessibleName(QStringLiteral("Corvane Pagesmith"));
    paintBlack(*picture);

    auto* version = new QLabel(QStringLiteral("Version 1.0"), picture);
    version->setObjectName(QStringLiteral("Label1"));
    version->setGeometry(twipsRect(2460, 2580, 1275, 315));
    version->setAlignment(Qt::AlignCenter);
    version->setFont(makeFont(SerifFamily, 11.25, true, true));
    setForeground(*version, 0x00C0FFFF);

    // The strip reaches from -60 to 3855 twips, the right edge of the form. It ends at 195 while
    // the picture starts at 180, and being created later it covers those 15 twips.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture2"));
    strip->setGeometry(twipsRect(-60, 0, 3915, 195));
    paintBlack(*strip);

    picture->installEventFilter(this);
    version->installEventFilter(this);
}

bool frmStartup::eventFilter(QObject* watched, QEvent* event) {
    if (isClickInside(watched, event)) {
        close();
        // Ends the release here, so that one on the version label does not go on to the picture,
        // its parent.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmStartup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void frmStartup::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event can come again while the timer runs; restarting it would lengthen the wait.
    if (!m_handedOver && !m_timer1->isActive()) {
        m_timer1->start();
    }
}

void frmStartup::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A second close must not show the main window again.
    if (m_handedOver) {
        return;
    }
    // However the splash goes, the main window comes, so the program never runs unseen.
    m_handedOver = true;
    m_timer1->stop();
    hide();
    m_owner.show();
}

// The caller owns the main window and must keep it alive; the splash is its child and goes with it
// if still open.
std::unique_ptr<frmMain> StartProgram(ProgramState& state, const Services& services,
                                      WorkingDirectory workingDirectory, int splashIntervalMs) {
    auto mainWindow = std::make_unique<frmMain>(state, services, std::move(workingDirectory));
    auto* splash = new frmStartup(*mainWindow, splashIntervalMs);
    centerWindow(*splash, frmStartup::WidthTwips, frmStartup::HeightTwips, ScreenSizeTwips());
    splash->show();
    return mainWindow;
}

} // namespace pagesmith::ui
