#pragma once

#include <QPushButton>

namespace pagesmith::ui {

// A push button whose caption wraps onto as many lines as its fixed size needs, centred.
class WrappingButton : public QPushButton {
    Q_OBJECT

public:
    WrappingButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pagesmith::ui
