#pragma once

#include "platform/Dialogs.h"

namespace pagesmith {

class QtMessageBox : public MessageBox {
public:
    void show(const std::string& text) override;
};

} // namespace pagesmith
