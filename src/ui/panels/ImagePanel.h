#pragma once

#include "ui/panels/KindPanel.h"

namespace pagesmith::ui {

// Picture10: source, border, width, height and alignment of an image.
class ImagePanel : public KindPanel {
    Q_OBJECT
public:
    explicit ImagePanel(QWidget* parent);
};

} // namespace pagesmith::ui
