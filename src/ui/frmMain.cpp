#include "ui/frmMain.h"

#include "html/Commands.h"
#include "platform/qt/Screen.h"
#include "settings/BrowserLocation.h"
#include "ui/AccessibleRole.h"
#include "ui/CaptionFrame.h"
#include "ui/CenterWindow.h"
#include "ui/FormStyle.h"
#include "ui/HomePageCommands.h"
#include "ui/ImageList1.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"
#include "ui/PageUndoKeys.h"
#include "ui/PaletteIcon.h"
#include "ui/PreviewEngineLoader.h"
#include "ui/PropertyPanels.h"
#include "ui/RecoveryKeeper.h"
#include "ui/Twips.h"
#include "ui/WrappingButton.h"
#include "ui/frmLivePreview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QShortcut>
#include <optional>
#include <utility>

namespace pagesmith::ui {

namespace {

// Frame4 ends at 9495 twips on the right, Frame2 and Frame4 at 6135 below; the client area leaves
// the left margin, 120 twips, after them too.
constexpr QSize ClientSizeTwips{9495 + 120, 6135 + 120};

struct Placement {
    int left;
    int top;
    int width;
    int height;
};

template <typename Widget> Widget* place(Widget* widget, const char* name, Placement where) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twipsRect(where.left, where.top, where.width, where.height));
    return widget;
}

CaptionFrame* makeFrame(QWidget* parent, const char* name, const QString& caption,
                        Placement where) {
    return place(new CaptionFrame(caption, parent), name, where);
}

QLabel* makeProgramIcon(QWidget* parent, const char* name, Placement where) {
    auto* icon = place(new QLabel(parent), name, where);
    icon->setPixmap(ProgramIcon().pixmap(QSize(32, 32)));
    icon->setAccessibleName(QStringLiteral("Corvane Pagesmith icon"));
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

struct ButtonLayout {
    const char* name;
    const char* caption;
    Placement where;
    double points;
    const char* description; // what a screen reader adds to the caption
};

WrappingButton* makeButton(QWidget* parent, const ButtonLayout& entry) {
    auto* button = place(new WrappingButton(QString::fromLatin1(entry.caption), parent), entry.name,
                         entry.where);
    button->setFont(makeFont(SerifFamily, entry.points));
    button->setAccessibleDescription(QString::fromLatin1(entry.description));
    // A click takes the focus on every platform: leaving the field being edited stores it
    // before the command runs.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

constexpr const char* PreviewHelp =
    "Shows the page in your web browser. A live preview beside this window follows every change: "
    "Ctrl+Shift+P, or \"Live Preview\" in the Home Page list's menu.";

struct PaletteLayout {
    const char* name;
    ElementKind kind;
    int left;
    int top;
};

constexpr std::array<PaletteLayout, ElementKindCount> PaletteIcons = {{
    {"Picture1", ElementKind::Heading, 120, 300},
    {"Picture2", ElementKind::Paragraph, 780, 300},
    {"Picture3", ElementKind::HypertextLink, 120, 960},
    {"Picture4", ElementKind::Image, 780, 960},
    {"Picture5", ElementKind::Table, 120, 1620},
}};

} // namespace

frmMain::frmMain(ProgramState& state, const Services& services, WorkingDirectory workingDirectory)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_state(state), m_services(services), m_workingDirectory(std::move(workingDirectory)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Corvane Pagesmith"));
    setWindowIcon(ProgramIcon());
    setFixedSize(twipsToPixels(ClientSizeTwips.width()), twipsToPixels(ClientSizeTwips.height()));
    setAccessibleRole(*this, QAccessible::Window);

    // Built in the order the focus travels: the left column, the list, the panel area.
    buildTitleFrame();
    buildPalette();
    buildCommandButtons();
    buildHomePage();
    buildPanelArea();
    connectPageCommands();
    connectDroppedItems();
    connectUndoKeys();
    connectOpening();
    connectListMenu();
    connectLivePreview();
    load();
}

frmMain::~frmMain() = default;

PaletteIcon& frmMain::paletteIcon(ElementKind kind) const {
    return *m_paletteIcons.at(static_cast<std::size_t>(kind));
}

void frmMain::buildTitleFrame() {
    QGroupBox* frame = makeFrame(this, "Frame5", QString(), {120, 60, 9375, 855});
    frame->setAccessibleName(QStringLiteral("Title"));
    makeProgramIcon(frame, "Picture14", {960, 180, 555, 555});
    auto* title = place(new QLabel(QStringLiteral("Corvane Pagesmith"), frame), "Label29",
                        {2220, 240, 5175, 495});
    title->setAlignment(Qt::AlignCenter);
    title->setFont(makeFont(SerifFamily, 20.25, true));
    setForeground(*title, TextColor::Brown);
    makeProgramIcon(frame, "Picture15", {8040, 180, 555, 555});
}

void frmMain::buildPalette() {
    CaptionFrame* frame =
        makeFrame(this, "Frame1", QStringLiteral("HTML Elements"), {120, 900, 1455, 2355});
    frame->setCaptionLook(makeFont(SerifFamily, 8.25, true), TextColor::Maroon);
    for (const PaletteLayout& entry : PaletteIcons) {
        auto* icon = place(new PaletteIcon(entry.kind, frame), entry.name,
                           {entry.left, entry.top, 555, 555});
        m_paletteIcons.at(static_cast<std::size_t>(entry.kind)) = icon;
    }
}

void frmMain::buildCommandButtons() {
    auto* information = makeButton(this, {"Command7",
                                          "Document Information",
                                          {120, 3360, 1455, 495},
                                          9.75,
                                          "Sets the page's title, its META tag and its colours."});
    auto* preview = makeButton(
        this, {"Command2", "Preview Document", {120, 3900, 1455, 495}, 9.75, PreviewHelp});
    auto* generate = makeButton(this, {"Command1",
                                       "Generate HTML Document",
                                       {120, 4440, 1455, 555},
                                       9.75,
                                       "Saves the page as an HTML file."});
    auto* configure = makeButton(this, {"Command5",
                                        "Configure",
                                        {120, 5040, 1455, 495},
                                        9.75,
                                        "Sets the web browser that shows the preview."});
    auto* about = makeButton(this, {"Command8",
                                    "About Corvane Pagesmith",
                                    {120, 5580, 1455, 495},
                                    8.25,
                                    "Shows the program's name, version and maker."});
    connect(information, &QPushButton::clicked, this, [this] { m_docProperties.exec(); });
    preview->setToolTip(QString::fromLatin1(PreviewHelp));
    connect(preview, &QPushButton::clicked, this, &frmMain::previewDocument);
    connect(generate, &QPushButton::clicked, this,
            [this, generate] { generateDocument(*generate); });
    connect(configure, &QPushButton::clicked, this, [this] { m_configure.exec(); });
    connect(about, &QPushButton::clicked, this, [this] { m_about.exec(); });
}

void frmMain::buildHomePage() {
    CaptionFrame* frame =
        makeFrame(this, "Frame2", QStringLiteral("Home Page"), {1680, 900, 2835, 5235});
    frame->setCaptionLook(makeFont(SerifFamily, 9.75, true), TextColor::Navy);
    m_treeView2 = place(new PageListView(frame), "TreeView2", {120, 240, 1875, 4875});
    // A plain list font of its own, not the frame caption's, narrow enough that "Hypertext Link"
    // fits beside its icon.
    m_treeView2->setFont(makeFont(QStringLiteral("Arial"), 8.25));
    m_treeView2->setAccessibleName(frame->title());
    m_treeView2->setAccessibleDescription(
        QStringLiteral("The elements of the page in order. The arrow keys select one, Delete "
                       "deletes it, Ctrl+V brings in what the clipboard holds."));
    m_moveUp = makeButton(frame, {"Command3",
                                  "Move Item Up",
                                  {2100, 1440, 615, 795},
                                  8.25,
                                  "Moves the selected element one place up."});
    m_moveDown = makeButton(frame, {"Command4",
                                    "Move Item Down",
                                    {2100, 2280, 615, 795},
                                    8.25,
                                    "Moves the selected element one place down."});
    m_delete = makeButton(
        frame,
        {"Command6", "Delete Item", {2100, 3120, 615, 795}, 9, "Deletes the selected element."});
}

void frmMain::buildPanelArea() {
    m_frame4 = makeFrame(this, "Frame4", QString(), {4560, 900, 4935, 5235});
    m_frame4->setAccessibleName(QStringLiteral("Properties"));
    m_frame4->setAccessibleDescription(QStringLiteral("The properties of the selected element."));
    m_history = new PageHistory(m_state, this);
    m_recovery = new RecoveryKeeper(m_state, m_services.messages, this);
    connect(m_history, &PageHistory::pageChanged, m_recovery, &RecoveryKeeper::pageChanged);
    m_panels = new PropertyPanels(m_state, m_services, *m_history, m_frame4,
                                  [this] { return pictureFolder(); });
}

void frmMain::connectPageCommands() {
    auto* commands = new HomePageCommands(*m_treeView2, m_state, *m_panels, *m_history, this);
    m_commands = commands;
    connect(m_history, &PageHistory::pageRestored, commands, &HomePageCommands::showRestoredPage);
    // Document Information shows the settings of the page in place, as after an open.
    connect(m_history, &PageHistory::pageReplaced, this,
            [this] { m_docProperties.dialog().showSettings(m_state.Settings); });
    connect(m_treeView2, &PageListView::elementDropped, commands, &HomePageCommands::Insert);
    connect(m_moveUp, &QPushButton::clicked, commands, &HomePageCommands::MoveUp);
    connect(m_moveDown, &QPushButton::clicked, commands, &HomePageCommands::MoveDown);
    connect(m_delete, &QPushButton::clicked, commands, &HomePageCommands::DeleteItem);
    // The press comes before the drag: the visible panel is stored whether or not the icon
    // is dropped on the list.
    for (PaletteIcon* icon : m_paletteIcons) {
        connect(icon, &PaletteIcon::pressed, this,
                [this] { m_panels->StorePanel(m_state.Elements.Current); });
        connect(icon, &PaletteIcon::chosen, this, &frmMain::insertChosenKind);
    }
}

// Chosen with the keyboard, the icon's kind is inserted as if dropped on the list. The new
// element's fields are what the person fills in next, so its panel takes the focus; a refused
// insertion (a full page) leaves the focus on the icon.
void frmMain::insertChosenKind(ElementKind kind) {
    const std::int16_t count = m_state.Elements.Count;
    m_treeView2->takeElement(kind);
    if (m_state.Elements.Count != count) {
        m_panels->focusPanelOnTop();
    }
}

void frmMain::connectUndoKeys() {
    new PageUndoKeys(
        *this, [this] { undoPage(); }, [this] { redoPage(); });
}

void frmMain::load() {
    centerWindow(*this, WidthTwips, HeightTwips, ScreenSizeTwips());
    SetDocumentDefaults(m_state.Settings);
    // A location that cannot be read leaves no browser known; the first preview asks for one
    // and reports a file that cannot be written.
    LoadBrowserPath(m_state.BrowserFile, m_state.BrowserPath);
}

// The document is assembled from the records while the save dialog is up, when nothing may change
// them. So the button takes the focus, as a click does, and the field being edited is stored
// before, not when the dialog takes the focus from it; a page that comes due to be opened
// meanwhile waits.
void frmMain::generateDocument(QPushButton& button) {
    button.setFocus(Qt::OtherFocusReason);
    storeVisiblePanel();
    {
        const QScopedValueRollback generating(m_generating, true);
        if (GenerateDocument(m_state, m_services.saveDocument, m_services.messages,
                             m_services.busy)) {
            m_recovery->pageSaved();
        }
    }
    if (!m_pageToOpen.empty()) {
        openPageSoon(std::exchange(m_pageToOpen, {}));
    }
    if (!m_itemsToBringIn.empty()) {
        bringInSoon(std::exchange(m_itemsToBringIn, {}));
    }
}

void frmMain::previewDocument() {
    storeVisiblePanel();
    PreviewDocument(m_state, m_services.locateBrowser, m_services.desktopBrowser,
                    m_services.messages, m_services.launcher, m_services.busy,
                    m_workingDirectory());
}

void frmMain::applyDocumentSettings(const DocumentSettings& before) {
    const bool hint = m_panels->hintShown();
    m_panels->ShowPanel(m_state.Elements.Current);
    if (std::optional<PageStep> step =
            SettingsStep(before, m_state.Settings, m_state.Elements.Current)) {
        m_history->record(std::move(*step), {hint, m_panels->hintShown()});
    }
}

// What the panel on top shows and has not stored yet is stored first, as when a button takes the
// focus from the field: undo then takes back the latest change, whether stored or not, and a
// file holds what the window shows (Import File and Clear change the box without leaving it).
void frmMain::storeVisiblePanel() {
    if (!m_panels->hintShown()) {
        m_panels->StorePanel(m_state.Elements.Current);
    }
}

void frmMain::undoPage() {
    storeVisiblePanel();
    m_history->undo();
}

void frmMain::redoPage() {
    storeVisiblePanel();
    m_history->redo();
}

// The list's own commands and the live preview, on the right button, the Menu key and Shift+F10.
void frmMain::connectListMenu() {
    m_treeView2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_treeView2, &QWidget::customContextMenuRequested, this, &frmMain::showListMenu);
    auto* keys = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), m_treeView2, nullptr, nullptr,
                               Qt::WidgetShortcut);
    connect(keys, &QShortcut::activated, this, [this] {
        const QModelIndex current = m_treeView2->currentIndex();
        showListMenu(current.isValid() ? m_treeView2->visualRect(current).center() : QPoint());
    });
}

void frmMain::showListMenu(const QPoint& where) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ListMenu"));
    menu.addAction(QStringLiteral("Move Item Up"), m_commands, &HomePageCommands::MoveUp);
    menu.addAction(QStringLiteral("Move Item Down"), m_commands, &HomePageCommands::MoveDown);
    menu.addAction(QStringLiteral("Delete Item"), m_commands, &HomePageCommands::DeleteItem);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Undo"), this, &frmMain::undoPage)
        ->setEnabled(m_history->canUndo());
    menu.addAction(QStringLiteral("Redo"), this, &frmMain::redoPage)
        ->setEnabled(m_history->canRedo());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Open Page..."), this, &frmMain::askForPage);
    menu.addAction(QStringLiteral("Live Preview"), this, &frmMain::showLivePreview);
    menu.exec(m_treeView2->viewport()->mapToGlobal(where));
}

void frmMain::connectLivePreview() {
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
    connect(open, &QShortcut::activated, this, &frmMain::showLivePreview);
}

// The engine is loaded the first time the window opens; where it cannot be, a message says what
// to install.
void frmMain::showLivePreview() {
    if (m_livePreview == nullptr) {
        QString failure;
        PreviewEngine* engine = LoadPreviewEngine(failure);
        if (engine == nullptr) {
            m_services.messages.show(failure.toStdString());
            return;
        }
        m_livePreview = std::make_unique<frmLivePreview>(m_state, m_services, m_workingDirectory,
                                                         *engine, *this);
        connect(m_history, &PageHistory::pageChanged, m_livePreview.get(),
                &frmLivePreview::pageChanged);
    }
    // It shows what the window shows, as Generate writes it.
    storeVisiblePanel();
    m_livePreview->show();
    m_livePreview->raise();
    m_livePreview->activateWindow();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The program ends with its main window, whatever else is open; the page is kept as it is
    // now for the next start.
    m_recovery->flush();
    event->accept();
    QCoreApplication::quit();
}

} // namespace pagesmith::ui
