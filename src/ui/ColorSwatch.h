#pragma once

#include "color/Color.h"

#include <QFrame>

namespace pagesmith::ui {

// A small picture box whose background is a colour, kept as the exact ColorValue. A click (or
// Space while it has the focus) asks for another colour. It is reachable with Tab; whether a
// click takes the focus too is the window's choice. Screen readers see a button.
class ColorSwatch : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int colorValue READ colorValue)
public:
    ColorSwatch(const QString& name, const QRect& rect, QWidget* parent);

    ColorValue colorValue() const { return m_color; }
    void setColorValue(ColorValue color);
    // From now on the accessible name is "what: RRGGBB", following the colour.
    void nameAfterColor(const QString& what);

public slots:
    // As a click: asks for another colour.
    void press();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showColorInName();

    ColorValue m_color = 0;
    QString m_colorName;
};

} // namespace pagesmith::ui
