/*
 * Turns twip lengths into pixels; a rectangle's position and size are rounded separately, so its
 * far edges can differ from directly converted ones.
 */
#pragma once

#include "platform/qt/Screen.h"

#include <QRect>
#include <cmath>

namespace pagesmith::ui {

// Rounded to the nearest pixel.
inline int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / double{TwipsPerPixel}));
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace pagesmith::ui
