#pragma once

#include <QAccessible>

class QWidget;

namespace pagesmith::ui {

// Gives the widget the role screen readers announce it with where its class gives another: a
// picture that works as a button, a window, a group of fields. A button whose widget has a slot
// press() can be pressed through the accessibility interface as well. Call it before anything
// names the widget: naming it makes its interface, which stays of the kind it was made as.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

} // namespace pagesmith::ui
