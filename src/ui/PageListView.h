#pragma once

#include "model/ElementList.h"
#include "ui/DroppedItems.h"

#include <QListWidget>

namespace pagesmith::ui {

// The Home Page list: a flat list of nodes with a text and an ImageList1 icon, which screen
// readers read as a list of items. It takes drops of palette icons anywhere on it, and files,
// links and texts dropped or pasted with Ctrl+V; a single page file it leaves to the window,
// which opens it.
class PageListView : public QListWidget {
    Q_OBJECT

public:
    explicit PageListView(QWidget* parent);

public slots:
    // An element of the kind arrives as if dropped: a palette icon chosen with the keyboard takes
    // the same road as one dropped with the mouse.
    void takeElement(pagesmith::ElementKind kind);

signals:
    void elementDropped(pagesmith::ElementKind kind);
    // Files, links or texts dropped on the list or pasted into it, in the order given.
    void itemsDropped(const std::vector<pagesmith::ui::DroppedItem>& items);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // Whether the drag that entered last is one the list takes.
    bool m_takesDrag = false;
};

} // namespace pagesmith::ui
