#include "WindowProbes.h"

#include <QEvent>

namespace pagesmith::test {

ShowCounter::ShowCounter(QWidget& widget) : QObject(&widget) {
    widget.installEventFilter(this);
}

bool ShowCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        ++m_count;
    return QObject::eventFilter(watched, event);
}

} // namespace pagesmith::test
