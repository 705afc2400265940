#include "ui/FormStyle.h"

#include "ui/Twips.h"

#include <QPalette>
#include <QWidget>

namespace pagesmith::ui {

QFont labelFont() {
    return makeFont(SerifFamily, 9.75);
}

void setForeground(QWidget& widget, ColorValue color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    widget.setPalette(palette);
}

} // namespace pagesmith::ui
