#pragma once

#include "ui/panels/KindPanel.h"

class QLineEdit;

namespace pagesmith::ui {

// Picture9: the visible text, anchor name and target of a hypertext link.
class LinkPanel : public KindPanel {
    Q_OBJECT
public:
    explicit LinkPanel(QWidget* parent);

    void fill(const ElementRecord& record, const DocumentSettings& settings) override;

private:
    QLineEdit* m_description;
};

} // namespace pagesmith::ui
