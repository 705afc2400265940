/*
 * Turns the page held in the program state into one HTML document and hands it to a browser-engine
 * view, together with the folder its relative addresses start from. Every redraw goes through
 * showPage: the update button and F5 call it directly, a change goes through a zero-interval
 * timer, and showing the window calls it when a change is still due. The due flag links these
 * paths, so a change made while the window is hidden, or one on a page over the size limit, waits
 * without being lost. The window's geometry is read from the settings once, at construction, and
 * written back on hiding.
 */
#include "ui/frmLivePreview.h"

#include "html/Commands.h"
#include "html/Document.h"
#include "html/PictureSource.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

namespace pagesmith::ui {

namespace {

const QString PlacementKey = QStringLiteral("LivePreview/geometry");

// The notice belongs to parent; update receives its button, which the caller has to connect.
QWidget* makeNotice(QWidget* parent, QPushButton*& update) {
    auto* notice = new QWidget(parent);
    notice->setObjectName(QStringLiteral("Frame1"));
    auto* line = new QLabel(
        QStringLiteral("This page is larger than 8 MiB, so the preview shows your changes when "
                       "you press F5 or \"Update\"."),
        notice);
    line->setObjectName(QStringLiteral("Label1"));
    line->setWordWrap(true);
    update = new QPushButton(QStringLiteral("Update"), notice);
    update->setObjectName(QStringLiteral("Command1"));
    auto* row = new QHBoxLayout(notice);
    row->addWidget(line, 1);
    row->addWidget(update);
    // Hidden explicitly, so showing the parent does not reveal it; only setVisible(true) does.
    notice->hide();
    return notice;
}

} // namespace

frmLivePreview::frmLivePreview(ProgramState& state, const Services& services,
                               WorkingDirectory workingDirectory, PreviewEngine& engine,
                               const QWidget& mainWindow)
    : QWidget(nullptr, Qt::Window), m_state(state), m_services(services),
      m_workingDirectory(std::move(workingDirectory)),
      m_view(engine.createView([this](const QUrl& address) { openLink(address); }, this)) {
    setObjectName(QStringLiteral("frmLivePreview"));
    QPushButton* update = nullptr;
    m_notice = makeNotice(this, update);
    m_view->widget().setObjectName(QStringLiteral("WebView1"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_notice);
    column->addWidget(&m_view->widget(), 1);
    connect(update, &QPushButton::clicked, this, &frmLivePreview::showPage);
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, &frmLivePreview::showPage);
    // Changes that come together are shown together, once the event that made them has ended.
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &frmLivePreview::showPage);
    restorePlacement(mainWindow);
    showCaption();
}

// The base destructor can no longer reach this class's hideEvent, so a window destroyed while
// visible has its placement stored here.
frmLivePreview::~frmLivePreview() {
    if (isVisible()) {
        keepPlacement();
    }
}

void frmLivePreview::pageChanged() {
    showCaption();
    m_due = true;
    const bool follows = followsChanges();
    m_notice->setVisible(!follows);
    if (follows && isVisible()) {
        // Restarting a pending timer keeps it at one timeout, so three changes in one event cause
        // one redraw.
        m_soon.start();
    }
}

void frmLivePreview::showPage() {
    // An F5 pressed while a redraw is pending takes its place; without the stop the page would be
    // drawn twice.
    m_soon.stop();
    m_due = false;
    // Decided here too, since the first showing may come before any pageChanged; a large page
    // keeps the notice after F5.
    m_notice->setVisible(!followsChanges());
    AssembleDocument(m_state.Elements, m_state.Settings, m_document);
    m_view->show(QByteArray::fromStdString(EncodeWindows1252Html(m_document)),
                 QFile::decodeName(QByteArray::fromStdString(folder())),
                 QString::fromLatin1(PreviewFileName));
}

void frmLivePreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The size limit is not consulted, so a large page is also drawn on showing. The flag starts
    // true, which makes the first showing draw.
    if (m_due) {
        showPage();
    }
}

void frmLivePreview::hideEvent(QHideEvent* event) {
    keepPlacement();
    QWidget::hideEvent(event);
}

void frmLivePreview::showCaption() {
    const std::string& title = m_state.Settings.Title;
    setWindowTitle(QStringLiteral("Live Preview - ") + (title.empty()
                                                            ? QStringLiteral("Untitled page")
                                                            : QString::fromStdString(title)));
}

bool frmLivePreview::followsChanges() const {
    // The limit is inclusive: a bound of 8388608 bytes still follows changes, 8388609 does not.
    return DocumentSizeBound(m_state.Elements, m_state.Settings) <= FollowLimitBytes;
}

// Where the page's pictures and links are found, as they are for the pictures dropped on it.
std::string frmLivePreview::folder() const {
    // Worked out at each redraw, so a changed page path or working directory takes effect with the
    // next one.
    return PictureFolder(m_state.PagePath, m_workingDirectory());
}

// A view, not a browser: web and mail addresses open in the person's browser, nothing else opens.
void frmLivePreview::openLink(const QUrl& address) {
    const QString scheme = address.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        OpenInBrowser(m_state, m_services.launcher, m_services.messages,
                      address.toString(QUrl::FullyEncoded).toStdString());
    }
}

void frmLivePreview::keepPlacement() {
    QSettings().setValue(PlacementKey, saveGeometry());
}

// The place the person left it in; the first time, beside the main window, on its right or else
// its left, where the screen has room (without room, the window manager places it).
void frmLivePreview::restorePlacement(const QWidget& mainWindow) {
    // With nothing stored the byte array is empty and restoreGeometry returns false, which leads
    // to the first-time placement below.
    if (restoreGeometry(QSettings().value(PlacementKey).toByteArray())) {
        return;
    }
    resize(720, 600);
    constexpr int Gap = 8;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect main = mainWindow.frameGeometry();
    // With the main window's frame at x 100 and 640 wide, topRight is x 739, so this starts at 747
    // and ends at 1466; the left candidate would start at 100 - 728 = -628 and not fit.
    const QRect right(main.topRight() + QPoint(Gap, 0), size());
    const QRect left(main.topLeft() - QPoint(Gap + width(), 0), size());
    for (const QRect& beside : {right, left}) {
        // The whole rectangle must lie within the primary screen's available area; a partial
        // overlap does not count.
        if (screen.contains(beside)) {
            move(beside.topLeft());
            return;
        }
    }
}

} // namespace pagesmith::ui
