#pragma once

#include <QGroupBox>

namespace pagesmith::ui {

// A frame whose caption is set into its top edge, so that controls placed near the top of the
// frame stand inside it.
class CaptionFrame : public QGroupBox {
    Q_OBJECT

public:
    CaptionFrame(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pagesmith::ui
