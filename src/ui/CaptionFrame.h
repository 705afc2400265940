#pragma once

#include "color/Color.h"

#include <QGroupBox>

namespace pagesmith::ui {

// A frame whose caption is set into its top edge, so that controls placed near the top of the
// frame stand inside it.
class CaptionFrame : public QGroupBox {
    Q_OBJECT

public:
    CaptionFrame(const QString& caption, QWidget* parent);

    // The caption's font and colour, which what stands in the frame inherits unless it has its
    // own.
    void setCaptionLook(const QFont& font, ColorValue color);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pagesmith::ui
