#include "platform/qt/DialogParent.h"

#include <QApplication>
#include <QWidget>

namespace pagesmith {

// Never a hidden window: the splash, closed and hidden while the main window comes, is still
// the active window for a moment, and deleting it would take a dialog shown over it along.
QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) {
            return window;
        }
    }
    return nullptr;
}

} // namespace pagesmith
