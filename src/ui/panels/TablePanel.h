#pragma once

#include "ui/panels/KindPanel.h"

class QComboBox;
class QLineEdit;

namespace pagesmith::ui {

// Picture11: rows, columns, alignment, width, border, cell padding and spacing of a table.
class TablePanel : public KindPanel {
    Q_OBJECT
public:
    explicit TablePanel(QWidget* parent);

    void fill(const ElementRecord& record, const DocumentSettings& settings) override;
    void store(ElementRecord& record) const override;

private:
    QLineEdit* m_rows;
    QLineEdit* m_columns;
    QComboBox* m_alignment;
    QLineEdit* m_width;
    QLineEdit* m_border;
    QLineEdit* m_padding;
    QLineEdit* m_spacing;
};

} // namespace pagesmith::ui
