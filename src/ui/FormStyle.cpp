/*
 * Builds the fonts, text colour and focus mark that the windows and their painted controls share.
 */
#include "ui/FormStyle.h"

#include "platform/qt/QtColor.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace pagesmith::ui {

QFont makeFont(const QString& family, double points, bool bold, bool italic, bool underline) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont labelFont() {
    return makeFont(SerifFamily, 9.75);
}

// Changes a copy of the widget's palette, so its other colour roles keep their values.
void setForeground(QWidget& widget, ColorValue color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    widget.setPalette(palette);
}

// Draws one-pixel frames, each a pixel further in. As right() and bottom() are inclusive, a 10 by
// 10 rect at 0 fills rows and columns 0 and 9, then 1 and 8.
void drawFocusRing(QPainter& painter, const QRect& rect, const QWidget& widget) {
    const QColor color = widget.palette().color(QPalette::Highlight);
    for (int inset = 0; inset < FocusRingWidth; ++inset) {
        const QRect ring = rect.adjusted(inset, inset, -inset, -inset);
        painter.fillRect(ring.left(), ring.top(), ring.width(), 1, color);
        painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, color);
        painter.fillRect(ring.left(), ring.top(), 1, ring.height(), color);
        painter.fillRect(ring.right(), ring.top(), 1, ring.height(), color);
    }
}

} // namespace pagesmith::ui
