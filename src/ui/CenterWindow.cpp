/*
 * Centres a window by working out its left and top in twips and converting them to pixels only for
 * the move.
 */
#include "ui/CenterWindow.h"

#include "platform/Centering.h"
#include "ui/Twips.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pagesmith::ui {

namespace {

// Clamps before narrowing, so an oversized value stops at the limit instead of wrapping: 40000
// becomes 32767.
std::int16_t toInt16(int twips) {
    return static_cast<std::int16_t>(std::clamp<int>(
        twips, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

void centerWindow(QWidget& window, int widthTwips, int heightTwips, QSize screenTwips) {
    const int left = CenteredLeft(toInt16(widthTwips), screenTwips.width());
    const int top = CenteredTop(toInt16(heightTwips), screenTwips.height());
    window.move(twipsToPixels(left), twipsToPixels(top));
}

} // namespace pagesmith::ui
