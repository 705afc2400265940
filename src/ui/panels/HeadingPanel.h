#pragma once

#include "ui/panels/KindPanel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pagesmith::ui {

class ColorSwatch;

// Picture7: size, text, colour, alignment and the rule below a heading.
class HeadingPanel : public KindPanel {
    Q_OBJECT
public:
    explicit HeadingPanel(QWidget* parent);

    void fill(const ElementRecord& record, const DocumentSettings& settings) override;
    void store(ElementRecord& record) const override;

    ColorSwatch& swatch() const { return *m_swatch; }
    QLineEdit& hexBox() const { return *m_hex; }

private:
    QComboBox* m_size;
    QLineEdit* m_text;
    QLineEdit* m_hex;
    ColorSwatch* m_swatch;
    QComboBox* m_alignment;
    QCheckBox* m_lineBelow;
};

} // namespace pagesmith::ui
