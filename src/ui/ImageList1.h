#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace pagesmith::ui {

// The main window's image list: index 1..5 the icons of element kinds 0..4, 6 a scroll.
QIcon ImageList1Icon(int index);

// The program icon.
QIcon ProgramIcon();

// The splash window's picture: a gold diamond with the product name, on black.
inline constexpr QSize SplashPictureSize{253, 201};
QPixmap SplashPicture();

// Where a picture (":/icons/heading.svg") is kept drawn ahead of time at a size in pixels
// (":/drawn/icons/heading-32x32.png"), if it is.
QString DrawnAheadPicture(const QString& picture, QSize pixels);

} // namespace pagesmith::ui
