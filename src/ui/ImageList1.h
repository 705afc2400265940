#pragma once

#include <QIcon>

namespace pagesmith::ui {

// The main window's image list: index 1..5 the icons of element kinds 0..4, 6 a scroll.
QIcon ImageList1Icon(int index);

// The program icon.
QIcon ProgramIcon();

} // namespace pagesmith::ui
