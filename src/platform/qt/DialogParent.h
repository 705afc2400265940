#pragma once

class QWidget;

namespace pagesmith {

// The window a dialog opens over: the open modal dialog, else the active window. The services
// are made before the windows that use them, so the parent is found when a dialog is shown.
QWidget* DialogParent();

} // namespace pagesmith
