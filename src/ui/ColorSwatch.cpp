#include "ui/ColorSwatch.h"

#include "platform/qt/QtColor.h"
#include "ui/AccessibleRole.h"
#include "ui/FormStyle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pagesmith::ui {

ColorSwatch::ColorSwatch(const QString& name, const QRect& rect, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setGeometry(rect);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleRole(*this, QAccessible::Button);
    setAccessibleDescription(QStringLiteral("Press Space to pick another colour."));
}

void ColorSwatch::setColorValue(ColorValue color) {
    m_color = color;
    showColorInName();
    update();
}

void ColorSwatch::nameAfterColor(const QString& what) {
    m_colorName = what;
    showColorInName();
}

void ColorSwatch::showColorInName() {
    if (!m_colorName.isEmpty()) {
        setAccessibleName(m_colorName + QStringLiteral(": ") +
                          QString::fromStdString(ColorToHex(m_color)));
    }
}

void ColorSwatch::press() {
    emit clicked();
}

// The focus mark is the highlight ring with a black or white line inside it, whichever stands
// out against the colour, so it shows on every colour, the highlight's own included.
void ColorSwatch::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QColor color = toQColor(m_color);
        painter.fillRect(contentsRect(), color);
        if (hasFocus()) {
            drawFocusRing(painter, contentsRect(), *this);
            const int inset = FocusRingWidth;
            painter.setPen(color.lightness() < 128 ? Qt::white : Qt::black);
            painter.drawRect(contentsRect().adjusted(inset, inset, -inset - 1, -inset - 1));
        }
    }
    QFrame::paintEvent(event);
}

// Taking the press makes the release come here, where the click is decided.
void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ColorSwatch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        press();
    } else {
        QFrame::keyPressEvent(event);
    }
}

} // namespace pagesmith::ui
