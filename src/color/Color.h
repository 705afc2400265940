#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pagesmith {

// A colour laid out 0x00BBGGRR, red in the low byte.
using ColorValue = std::int32_t;

// Channels by floor division and truncating remainder; defined for every 32-bit value.
std::int16_t RedOfColor(ColorValue value);
std::int16_t GreenOfColor(ColorValue value);
std::int16_t BlueOfColor(ColorValue value);
// "0".."9", "A".."F" for 0..15; the empty text for anything else.
std::string HexDigitText(std::int16_t digit);
// Six upper-case hex digits, red first, for 0..16777215; shorter for values outside.
std::string ColorToHex(ColorValue value);
// A ColorValue whose ColorToHex is exactly hex (the empty text included); nullopt when no value
// gives that text. For six digits it is the colour they name.
std::optional<ColorValue> ColorOfHex(std::string_view hex);

} // namespace pagesmith
