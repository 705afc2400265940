#pragma once

#include "color/Color.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cmath>

namespace pagesmith::ui {

// Window measures are given in twips; 15 twips make one device-independent pixel.
inline int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// ColorValue is 0x00BBGGRR.
inline QColor toQColor(ColorValue value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline ColorValue toColorValue(const QColor& color) {
    return static_cast<ColorValue>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

inline QFont makeFont(const QString& family, double points, bool bold = false,
                      bool italic = false, bool underline = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace pagesmith::ui
