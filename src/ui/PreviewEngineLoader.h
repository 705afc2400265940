#pragma once

#include "ui/PreviewEngine.h"

#include <QString>

namespace pagesmith::ui {

// The live preview's engine, loaded from its plugin on the first call and kept for the run: the
// plugin beside the program, else in the program's library folder, else where Qt looks for
// plugins. nullptr when it cannot be loaded; failure then tells the person what to install.
PreviewEngine* LoadPreviewEngine(QString& failure);

} // namespace pagesmith::ui
