/*
 * Paints a push button in two passes: the style draws the button without its caption, then the
 * caption is drawn over it, word-wrapped and centred.
 */
#include "ui/WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace pagesmith::ui {

WrappingButton::WrappingButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the text left in, the style would draw the caption too, beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) / 2;
    QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    textArea.adjust(margin, 0, -margin, 0);
    // A pressed button's caption moves with it, by the style's own offsets.
    if (isDown()) {
        textArea.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.drawItemText(textArea, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
}

} // namespace pagesmith::ui
