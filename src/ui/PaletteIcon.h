#pragma once

#include "model/ElementList.h"

#include <QLabel>

namespace pagesmith::ui {

// A palette icon: shows the 32 x 32 icon of its element kind and starts a drag of that kind as
// soon as a mouse button goes down on it.
class PaletteIcon : public QLabel {
    Q_OBJECT

public:
    PaletteIcon(ElementKind kind, QWidget* parent);

    ElementKind kind() const { return m_kind; }

signals:
    // A mouse button went down on the icon; emitted before the drag starts.
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    ElementKind m_kind;
};

} // namespace pagesmith::ui
