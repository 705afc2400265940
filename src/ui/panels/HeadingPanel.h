#pragma once

#include "ui/panels/KindPanel.h"

class QLineEdit;

namespace pagesmith::ui {

class ColorSwatch;

// Picture7: size, text, colour, alignment and the rule below a heading.
class HeadingPanel : public KindPanel {
    Q_OBJECT
public:
    explicit HeadingPanel(QWidget* parent);

    void fill(const ElementRecord& record, const DocumentSettings& settings) override;

    ColorSwatch& swatch() const { return *m_swatch; }
    QLineEdit& hexBox() const { return *m_hex; }

private:
    QLineEdit* m_text;
    QLineEdit* m_hex;
    ColorSwatch* m_swatch;
};

} // namespace pagesmith::ui
