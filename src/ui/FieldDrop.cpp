/*
 * Answers a widget's drag events itself whenever the reader finds a value in the drag, and hands
 * that value to the taker on the drop alone.
 */
#include "ui/FieldDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace pagesmith::ui {

FieldDrop::FieldDrop(QWidget& field, Reader read, Taker take)
    : QObject(&field), m_read(std::move(read)), m_take(std::move(take)) {
    field.installEventFilter(this);
}

bool FieldDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    // Enter and move events derive from QDropEvent too, so one cast serves all three types.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<std::string> value =
        drop->mimeData() ? m_read(*drop->mimeData()) : std::nullopt;
    if (!value) {
        return QObject::eventFilter(watched, event);
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        m_take(*value);
    }
    return true;
}

} // namespace pagesmith::ui
