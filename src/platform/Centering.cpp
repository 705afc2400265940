#include "platform/Centering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pagesmith {

namespace {

// Single precision as the window measures are kept; nearbyint rounds halves to even under the
// default rounding mode.
std::int16_t centeredPosition(std::int16_t windowSize, std::int32_t screenSize) {
    const float half = (static_cast<float>(screenSize) - static_cast<float>(windowSize)) / 2.0f;
    const float lowest = std::numeric_limits<std::int16_t>::min();
    const float highest = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(std::nearbyint(half), lowest, highest));
}

} // namespace

std::int16_t CenteredLeft(std::int16_t windowWidth, std::int32_t screenWidthTwips) {
    return centeredPosition(windowWidth, screenWidthTwips);
}

std::int16_t CenteredTop(std::int16_t windowHeight, std::int32_t screenHeightTwips) {
    return centeredPosition(windowHeight, screenHeightTwips);
}

} // namespace pagesmith
