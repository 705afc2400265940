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
    void store(ElementRecord& record) const override;

private:
    QLineEdit* m_description;
    QLineEdit* m_name;
    QLineEdit* m_url;
};

} // namespace pagesmith::ui
