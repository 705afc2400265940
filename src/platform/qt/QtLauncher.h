#pragma once

#include "platform/Dialogs.h"

namespace pagesmith {

// Starts the program itself with its one argument: no shell, nothing split or quoted.
class QtLauncher : public Launcher {
public:
    Outcome start(const std::string& program, const std::string& argument) override;
};

} // namespace pagesmith
