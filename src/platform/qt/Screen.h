#pragma once

#include <QSize>

namespace pagesmith {

// The primary screen's full size in twips.
QSize ScreenSizeTwips();

} // namespace pagesmith
