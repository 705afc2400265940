#include "WindowProbes.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace pagesmith::test {

void onNextModalDialog(std::function<void(QWidget&)> action) {
    QTimer::singleShot(10, qApp, [action = std::move(action)]() mutable {
        if (QWidget* dialog = QApplication::activeModalWidget())
            action(*dialog);
        else
            onNextModalDialog(std::move(action));
    });
}

ShowCounter::ShowCounter(QWidget& widget) : QObject(&widget) {
    widget.installEventFilter(this);
}

bool ShowCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        ++m_count;
    return QObject::eventFilter(watched, event);
}

} // namespace pagesmith::test
