#pragma once

#include "color/Color.h"

#include <QFrame>

namespace pagesmith::ui {

// A small picture box whose background is a colour, kept as the exact ColorValue. A click (or
// Space while it has the focus) asks for another colour. It is reachable with Tab; whether a
// click takes the focus too is the window's choice.
class ColorSwatch : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int colorValue READ colorValue)
public:
    ColorSwatch(const QString& name, const QRect& rect, QWidget* parent);

    ColorValue colorValue() const { return m_color; }
    void setColorValue(ColorValue color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ColorValue m_color = 0;
};

} // namespace pagesmith::ui
