#pragma once

#include <QWidget>

namespace pagesmith::ui {

// Picture6: tells how to start, until the first element is shown.
class HintPanel : public QWidget {
    Q_OBJECT
public:
    explicit HintPanel(QWidget* parent);
};

} // namespace pagesmith::ui
