#pragma once

#include "model/ElementList.h"

#include <QListWidget>

namespace pagesmith::ui {

// The Home Page list: a flat list of nodes with a text and an ImageList1 icon, which screen
// readers read as a list of items. It takes drops of palette icons anywhere on it and refuses
// every other drop.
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

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

} // namespace pagesmith::ui
