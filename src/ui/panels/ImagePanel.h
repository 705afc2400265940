#pragma once

#include "ui/panels/KindPanel.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace pagesmith::ui {

// Picture10: source, border, width, height and alignment of an image.
class ImagePanel : public KindPanel {
    Q_OBJECT
public:
    explicit ImagePanel(QWidget* parent);

    void fill(const ElementRecord& record, const DocumentSettings& settings) override;
    void store(ElementRecord& record) const override;

private:
    std::array<QLineEdit*, 4> m_fields{}; // Value1..Value4
    QComboBox* m_alignment;
};

} // namespace pagesmith::ui
