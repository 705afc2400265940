#pragma once

#include "ui/RetainedDialog.h"

namespace pagesmith::ui {

// "About Corvane Pagesmith": the product, its version and its maker.
class frmAbout : public RetainedDialog {
    Q_OBJECT

public:
    static constexpr QSize SizeTwips{4035, 3060};

    explicit frmAbout(QWidget* parent = nullptr);
};

} // namespace pagesmith::ui
