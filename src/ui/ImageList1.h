#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace pagesmith::ui {

// The main window's image list: index 1..5 the icons of element kinds 0..4, 6 a scroll.
QIcon ImageList1Icon(int index);

// The program icon.
QIcon ProgramIcon();

// The splash window's picture: a gold diamond with the product name, on black.
inline constexpr QSize SplashPictureSize{253, 201};
QPixmap SplashPicture();

} // namespace pagesmith::ui
