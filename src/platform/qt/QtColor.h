/*
 * Converts between ColorValue and QColor; 0x00FF8000 is red 0, green 128, blue 255. Alpha is not
 * carried over.
 */
#pragma once

#include "color/Color.h"

#include <QColor>

namespace pagesmith {

// ColorValue is 0x00BBGGRR.
inline QColor toQColor(ColorValue value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline ColorValue toColorValue(const QColor& color) {
    return static_cast<ColorValue>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace pagesmith
