#include "ui/CaptionFrame.h"

#include "ui/FormStyle.h"

#include <QPainter>
#include <QStyle>

namespace pagesmith::ui {

namespace {

constexpr int CaptionIndent = 7;
constexpr int CaptionPadding = 2;
constexpr qreal CornerRadius = 3;

} // namespace

CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void CaptionFrame::setCaptionLook(const QFont& font, ColorValue color) {
    setFont(font);
    setForeground(*this, color);
}

// Painted here rather than by a style sheet: a style sheet anywhere above the property panels
// would take their page colours from the paragraph text box.
void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QRectF border =
        QRectF(rect().adjusted(0, metrics.height() / 2, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRoundedRect(border, CornerRadius, CornerRadius);
    if (title().isEmpty()) {
        return;
    }
    const QRect caption(CaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * CaptionPadding,
                        metrics.height());
    painter.fillRect(caption, palette().window());
    style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

} // namespace pagesmith::ui
