#include "platform/qt/DialogParent.h"

#include <QApplication>

namespace pagesmith {

QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace pagesmith
