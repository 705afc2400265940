#include "ui/PageListView.h"

#include "ui/ElementDrag.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <optional>

namespace pagesmith::ui {

namespace {

std::optional<ElementKind> droppedKind(const QMimeData* data) {
    const QString type = QString::fromLatin1(ElementKindMimeType);
    if (data == nullptr || !data->hasFormat(type)) {
        return std::nullopt;
    }
    bool isNumber = false;
    const auto kind = static_cast<ElementKind>(data->data(type).toShort(&isNumber));
    if (!isNumber || !IsPageKind(kind)) {
        return std::nullopt;
    }
    return kind;
}

// What the list brings in itself: all but a single page file, which opens.
std::vector<DroppedItem> itemsToBringIn(const QMimeData* data) {
    if (data == nullptr || DroppedPage(data)) {
        return {};
    }
    return DroppedItems(*data);
}

bool takes(const QMimeData* data) {
    return droppedKind(data) || !itemsToBringIn(data).empty();
}

void acceptIf(QDropEvent* event, bool taken) {
    if (taken) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

} // namespace

PageListView::PageListView(QWidget* parent) : QListWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(32, 32));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

// Where on the list the drag lands does not matter, so every place takes it alike. What it
// carries is read once: from another program each reading asks that program again.
void PageListView::dragEnterEvent(QDragEnterEvent* event) {
    m_takesDrag = takes(event->mimeData());
    acceptIf(event, m_takesDrag);
}

void PageListView::dragMoveEvent(QDragMoveEvent* event) {
    acceptIf(event, m_takesDrag);
}

void PageListView::dropEvent(QDropEvent* event) {
    if (const std::optional<ElementKind> kind = droppedKind(event->mimeData())) {
        event->acceptProposedAction();
        takeElement(*kind);
        return;
    }
    const std::vector<DroppedItem> items = itemsToBringIn(event->mimeData());
    if (items.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit itemsDropped(items);
}

void PageListView::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Paste)) {
        QListWidget::keyPressEvent(event);
        return;
    }
    const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
    const std::vector<DroppedItem> items =
        pasted ? DroppedItems(*pasted) : std::vector<DroppedItem>{};
    if (!items.empty()) {
        emit itemsDropped(items);
    }
}

void PageListView::takeElement(ElementKind kind) {
    emit elementDropped(kind);
}

// A node stays selected until another one is: a control-click does not leave the list without
// a selection while it holds elements.
QItemSelectionModel::SelectionFlags PageListView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect)) {
        return QItemSelectionModel::NoUpdate;
    }
    return command;
}

} // namespace pagesmith::ui
