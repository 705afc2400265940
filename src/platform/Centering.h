#pragma once

#include <cstdint>

namespace pagesmith {

// The left (top) position in twips that centres a window of the given width (height) on a screen
// of the given width (height) in twips: the half-difference in single precision, rounded to
// nearest with halves to even, clamped to the 16-bit range.
std::int16_t CenteredLeft(std::int16_t windowWidth, std::int32_t screenWidthTwips);
std::int16_t CenteredTop(std::int16_t windowHeight, std::int32_t screenHeightTwips);

} // namespace pagesmith
