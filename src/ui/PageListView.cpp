#include "ui/PageListView.h"

#include "ui/ElementDrag.h"

#include <QDropEvent>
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

void acceptPaletteDrags(QDropEvent* event) {
    if (droppedKind(event->mimeData())) {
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

// Where on the list the icon lands does not matter, so every place takes it alike.
void PageListView::dragEnterEvent(QDragEnterEvent* event) {
    acceptPaletteDrags(event);
}

void PageListView::dragMoveEvent(QDragMoveEvent* event) {
    acceptPaletteDrags(event);
}

void PageListView::dropEvent(QDropEvent* event) {
    const std::optional<ElementKind> kind = droppedKind(event->mimeData());
    if (!kind) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    takeElement(*kind);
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
