#include "ui/frmMain.h"

#include "html/Commands.h"
#include "html/PictureSource.h"
#include "platform/Files.h"
#include "ui/DroppedItems.h"
#include "ui/HomePageCommands.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"
#include "ui/PropertyPanels.h"
#include "ui/RecoveryKeeper.h"

#include <QDropEvent>
#include <QShortcut>
#include <QTimer>
#include <optional>
#include <utility>

// What brings a page or pieces of one into the main window: opening a page file, the page a
// program left behind, and drops.
namespace pagesmith::ui {

namespace {

void acceptPageDrags(QDropEvent* event) {
    if (DroppedPage(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

} // namespace

void frmMain::connectDroppedItems() {
    connect(m_treeView2, &PageListView::itemsDropped, this,
            [this](const std::vector<DroppedItem>& items) { bringInSoon(items); });
}

// Once the drop has ended, so that reading the files and the messages do not hold up the program
// the drag came from; while Generate reads the page, once it is done with it.
void frmMain::bringInSoon(std::vector<DroppedItem> items) {
    QTimer::singleShot(0, this, [this, items = std::move(items)] {
        if (m_generating) {
            m_itemsToBringIn.insert(m_itemsToBringIn.end(), items.begin(), items.end());
        } else {
            bringIn(items);
        }
    });
}

void frmMain::bringIn(const std::vector<DroppedItem>& items) {
    const auto room = static_cast<std::size_t>(ElementList::MaxElements - m_state.Elements.Count);
    DroppedElements elements = [&] {
        // A hundred pictures or texts take a moment to read.
        const BusyWhile reading(m_services.busy);
        return ElementsOf(items, room, pictureFolder());
    }();
    m_commands->insertRecords(std::move(elements.records));
    for (const std::string& message : elements.messages) {
        m_services.messages.show(message);
    }
}

std::string frmMain::pictureFolder() const {
    return PictureFolder(m_state.PagePath, m_workingDirectory());
}

void frmMain::connectOpening() {
    setAcceptDrops(true);
    auto* open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &frmMain::askForPage);
}

void frmMain::askForPage() {
    if (const std::optional<FileDialog::Choice> choice = m_services.openPage.ask()) {
        openPage(choice->path);
    }
}

// The file is read once the question is answered, so that a page changed meanwhile opens as it
// is then.
bool frmMain::openPage(const std::string& path) {
    if (m_state.Elements.Count > 0 &&
        !m_services.questions.ask("Replace the page you are editing with " + NameOf(path) + "?")) {
        return false;
    }
    PageFile file = ReadPageFile(path, m_services.busy);
    if (!file.failure.empty()) {
        m_services.messages.show(file.failure);
        return false;
    }
    replacePage(
        [&] { TakeOpenedPage(m_state, std::move(file.page), path, m_services.saveDocument); });
    m_recovery->pageSaved();
    return true;
}

// The new page starts a new history whose one step gives back the page edited before; its redo
// brings the new page back.
void frmMain::replacePage(const std::function<void()>& takeNewPage) {
    storeVisiblePanel();
    const bool hint = m_panels->hintShown();
    const ElementList listBefore = m_state.Elements;
    const DocumentSettings settingsBefore = m_state.Settings;
    takeNewPage();
    m_history->clear();
    const bool hintAfter = m_state.Elements.Current == 0;
    m_commands->showRestoredPage(hintAfter);
    m_docProperties.dialog().showSettings(m_state.Settings);
    m_history->record(
        PageReplacementStep(listBefore, settingsBefore, m_state.Elements, m_state.Settings),
        {hint, hintAfter});
}

void frmMain::openPageWhenShown(std::string path) {
    m_pageToOpen = std::move(path);
}

// Once the window first stands, so that a question or message stands over it: the page left
// behind by a program that ended is offered first, then the page named at the start opens.
void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (std::exchange(m_shownBefore, true)) {
        return;
    }
    QTimer::singleShot(0, this, [this] {
        m_recovery->offerLeftPage(m_services.questions,
                                  [this](SavedPage page) { restorePage(std::move(page)); });
        if (!m_pageToOpen.empty()) {
            openPage(std::exchange(m_pageToOpen, {}));
        }
    });
}

// The page as the program that left it had it: its elements, the element shown, its settings,
// its file and where its preview goes.
void frmMain::restorePage(SavedPage page) {
    replacePage([&] {
        m_state.Elements = std::move(page.Elements);
        m_state.Settings = std::move(page.Settings);
        m_state.PreviewPath = std::move(page.PreviewPath);
        m_state.PagePath = std::move(page.PagePath);
        if (!m_state.PagePath.empty()) {
            PreselectPage(m_services.saveDocument, m_state.PagePath);
        }
    });
}

// Once the event that asked for it has ended, so that a question or message does not hold it up.
void frmMain::openPageSoon(std::string path) {
    QTimer::singleShot(0, this, [this, path = std::move(path)]() mutable {
        if (m_generating) {
            m_pageToOpen = std::move(path);
        } else {
            openPage(path);
        }
    });
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    acceptPageDrags(event);
}

void frmMain::dragMoveEvent(QDragMoveEvent* event) {
    acceptPageDrags(event);
}

void frmMain::dropEvent(QDropEvent* event) {
    const std::optional<std::string> page = DroppedPage(event->mimeData());
    if (!page) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    openPageSoon(*page);
}

} // namespace pagesmith::ui
