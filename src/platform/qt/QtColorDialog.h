/*
 * A colour picker without state: each call starts from the colour passed in.
 */
#pragma once

#include "platform/Dialogs.h"

namespace pagesmith {

class QtColorDialog : public ColorDialog {
public:
    std::optional<ColorValue> pick(ColorValue initial) override;
};

} // namespace pagesmith
