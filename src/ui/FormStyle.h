#pragma once

#include "color/Color.h"

#include <QFont>
#include <QString>

class QPainter;
class QRect;
class QWidget;

namespace pagesmith::ui {

// The font families the windows name.
inline const QString SerifFamily = QStringLiteral("Times New Roman");
inline const QString SansSerifFamily = QStringLiteral("MS Sans Serif");

// The text colours the windows name.
namespace TextColor {
inline constexpr ColorValue Black = 0x00000000;
inline constexpr ColorValue Maroon = 0x00000080;
inline constexpr ColorValue DarkRed = 0x000000C0;
inline constexpr ColorValue Brown = 0x000040C0;
inline constexpr ColorValue Green = 0x00008000;
inline constexpr ColorValue Navy = 0x00800000;
inline constexpr ColorValue Blue = 0x00C00000;
inline constexpr ColorValue BrightBlue = 0x00FF0000;
} // namespace TextColor

QFont makeFont(const QString& family, double points, bool bold = false, bool italic = false,
               bool underline = false);

// "Times New Roman" 9.75 point, the font of most labels.
QFont labelFont();

// The colour of the widget's own text: a label's, a caption's.
void setForeground(QWidget& widget, ColorValue color);

// The focus mark of the program's own pictures (palette icons, colour swatches): a ring two
// pixels wide in the widget's highlight colour along the inside of rect.
inline constexpr int FocusRingWidth = 2;
void drawFocusRing(QPainter& painter, const QRect& rect, const QWidget& widget);

} // namespace pagesmith::ui
