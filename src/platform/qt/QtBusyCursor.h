#pragma once

#include "platform/Dialogs.h"

namespace pagesmith {

// The wait cursor over every window of the program; the window system shows it at once, even
// while the program is too busy to paint.
class QtBusyCursor : public BusyIndicator {
public:
    void begin() override;
    void end() override;
};

} // namespace pagesmith
