/*
 * Qt keeps override cursors on a stack, so each begin needs its own end.
 */
#include "platform/qt/QtBusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace pagesmith {

void QtBusyCursor::begin() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtBusyCursor::end() {
    QApplication::restoreOverrideCursor();
}

} // namespace pagesmith
