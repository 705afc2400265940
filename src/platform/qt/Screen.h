#pragma once

#include <QSize>

namespace pagesmith {

// Window measures are given in twips: 15 make one device-independent pixel (96 to the inch).
inline constexpr int TwipsPerPixel = 15;

// The primary screen's full size in twips.
QSize ScreenSizeTwips();

} // namespace pagesmith
