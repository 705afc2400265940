#pragma once

#include "model/PageJson.h"
#include "model/ProgramState.h"
#include "ui/DialogHost.h"
#include "ui/DroppedItems.h"
#include "ui/Services.h"
#include "ui/frmAbout.h"
#include "ui/frmConfigure.h"
#include "ui/frmDocProperties.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QPushButton;

namespace pagesmith::ui {

class PageHistory;
class HomePageCommands;
class PageListView;
class PaletteIcon;
class PropertyPanels;
class RecoveryKeeper;
class frmLivePreview;

// Gives the current working directory, where the first preview of a run is written; "" when it
// is unknown.
using WorkingDirectory = std::function<std::string()>;

// The main window: the palette, the Home Page list, the property panel area and the commands.
// It composes the property panels and the list commands, and opens the three dialogs modally.
// Every change of the page is a step of its history: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
class frmMain : public QWidget {
    Q_OBJECT

public:
    // The outer size the window is centred with.
    static constexpr int WidthTwips = 9585;
    static constexpr int HeightTwips = 6375;

    // Builds the window, still hidden, and runs its load: centred on the screen, the document
    // settings at their defaults, the browser location read.
    frmMain(ProgramState& state, const Services& services, WorkingDirectory workingDirectory);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    QGroupBox& frame4() const { return *m_frame4; }
    PageListView& treeView2() const { return *m_treeView2; }
    PageHistory& history() const { return *m_history; }
    RecoveryKeeper& recovery() const { return *m_recovery; }
    PaletteIcon& paletteIcon(ElementKind kind) const;
    // The live preview window, opened (Ctrl+Shift+P, the list's menu); nullptr until it first is.
    frmLivePreview* livePreview() const { return m_livePreview.get(); }

    // Opening a page, whichever way: the page file at path (a full path) takes the place of the
    // page being edited, after a question when that page has elements, and starts a new history.
    // A file that cannot be opened ends in one message and changes nothing. True when opened.
    bool openPage(const std::string& path);
    // Opens the page once the window is first shown, so that a message stands over it.
    void openPageWhenShown(std::string path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A page file dropped from a file manager is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildTitleFrame();
    void buildPalette();
    void buildCommandButtons();
    void buildHomePage();
    void buildPanelArea();
    void connectPageCommands();
    void insertChosenKind(ElementKind kind);
    void connectDroppedItems();
    void bringInSoon(std::vector<DroppedItem> items);
    void bringIn(const std::vector<DroppedItem>& items);
    std::string pictureFolder() const;
    void connectUndoKeys();
    void connectOpening();
    void connectListMenu();
    void showListMenu(const QPoint& where);
    void connectLivePreview();
    void showLivePreview();
    void askForPage();
    void openPageSoon(std::string path);
    void replacePage(const std::function<void()>& takeNewPage);
    void restorePage(SavedPage page);
    void load();

    void generateDocument(QPushButton& button);
    void previewDocument();
    void applyDocumentSettings(const DocumentSettings& before);
    void storeVisiblePanel();
    void undoPage();
    void redoPage();

    ProgramState& m_state;
    Services m_services;
    WorkingDirectory m_workingDirectory;
    std::array<PaletteIcon*, ElementKindCount> m_paletteIcons{};
    PageListView* m_treeView2 = nullptr;
    QPushButton* m_moveUp = nullptr;   // Command3
    QPushButton* m_moveDown = nullptr; // Command4
    QPushButton* m_delete = nullptr;   // Command6
    QGroupBox* m_frame4 = nullptr;
    PageHistory* m_history = nullptr;
    RecoveryKeeper* m_recovery = nullptr;
    HomePageCommands* m_commands = nullptr;
    // A page waiting to be opened: until the window is first shown, or until Generate is done
    // with the page.
    std::string m_pageToOpen;
    // Items dropped while Generate reads the page, brought in once it is done.
    std::vector<DroppedItem> m_itemsToBringIn;
    bool m_generating = false;
    bool m_shownBefore = false;
    PropertyPanels* m_panels = nullptr;
    // A window of its own, no child: hiding it as it goes must not activate this window while
    // this window is being destroyed.
    std::unique_ptr<frmLivePreview> m_livePreview;

    DialogHost<frmDocProperties> m_docProperties{[this] {
        return new frmDocProperties(
            m_state.Settings, m_services,
            [this](const DocumentSettings& before) { applyDocumentSettings(before); }, this);
    }};
    DialogHost<frmConfigure> m_configure{
        [this] { return new frmConfigure(m_state, m_services, this); }};
    DialogHost<frmAbout> m_about{[this] { return new frmAbout(this); }};
};

} // namespace pagesmith::ui
