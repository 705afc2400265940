#pragma once

#include "platform/Dialogs.h"

namespace pagesmith {

class QtMessageBox : public MessageBox {
public:
    void show(const std::string& text) override;
};

// Yes and No, No preselected, so that Enter keeps what there is.
class QtQuestion : public Question {
public:
    bool ask(const std::string& text) override;
};

} // namespace pagesmith
