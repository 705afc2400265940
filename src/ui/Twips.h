#pragma once

#include <QRect>
#include <cmath>

namespace pagesmith::ui {

// Window measures are given in twips; 15 twips make one device-independent pixel.
inline int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace pagesmith::ui
