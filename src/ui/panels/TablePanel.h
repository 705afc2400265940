#pragma once

#include "ui/panels/KindPanel.h"

namespace pagesmith::ui {

// Picture11: rows, columns, alignment, width, border, cell padding and spacing of a table.
class TablePanel : public KindPanel {
    Q_OBJECT
public:
    explicit TablePanel(QWidget* parent);

private:
    void bindLine(Slot slot, const char* name, const char* label, int top);
};

} // namespace pagesmith::ui
