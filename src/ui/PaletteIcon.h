#pragma once

#include "model/ElementList.h"

#include <QLabel>

namespace pagesmith::ui {

// A palette icon: shows the 32 x 32 icon of its element kind and starts a drag of that kind as
// soon as a mouse button goes down on it. Tab reaches it (a click does not take the focus), and
// Enter or Space asks for its kind to be inserted, as a drop does. Screen readers see a button
// named, like its tooltip, after its kind's node text.
class PaletteIcon : public QLabel {
    Q_OBJECT

public:
    PaletteIcon(ElementKind kind, QWidget* parent);

    ElementKind kind() const { return m_kind; }

public slots:
    // As Enter: asks for the kind to be inserted.
    void press();

signals:
    // A mouse button went down on the icon; emitted before the drag starts.
    void pressed();
    // Enter or Space: an element of the kind should be inserted as a drop on the list inserts it.
    void chosen(pagesmith::ElementKind kind);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ElementKind m_kind;
};

} // namespace pagesmith::ui
