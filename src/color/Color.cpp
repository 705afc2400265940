#include "color/Color.h"

namespace pagesmith {

namespace {

// Division rounded towards minus infinity; C++ '/' cuts towards zero.
constexpr std::int32_t FloorDiv(std::int32_t value, std::int32_t divisor) {
    const std::int32_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The low 16 bits with the sign of the value: -65535..65535.
constexpr std::int32_t LowWord(ColorValue value) {
    return value % 65536;
}

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHexDigit(std::string& out, std::int32_t digit) {
    if (digit >= 0 && digit <= 15) {
        out.push_back(HexDigits[digit]);
    }
}

void AppendChannel(std::string& out, std::int16_t channel) {
    AppendHexDigit(out, FloorDiv(channel, 16));
    AppendHexDigit(out, channel % 16);
}

} // namespace

std::int16_t RedOfColor(ColorValue value) {
    return static_cast<std::int16_t>(LowWord(value) % 256);
}

std::int16_t GreenOfColor(ColorValue value) {
    return static_cast<std::int16_t>(FloorDiv(LowWord(value), 256));
}

std::int16_t BlueOfColor(ColorValue value) {
    return static_cast<std::int16_t>(FloorDiv(value, 65536));
}

std::string HexDigitText(std::int16_t digit) {
    std::string text;
    AppendHexDigit(text, digit);
    return text;
}

std::string ColorToHex(ColorValue value) {
    std::string hex;
    hex.reserve(6);
    AppendChannel(hex, RedOfColor(value));
    AppendChannel(hex, GreenOfColor(value));
    AppendChannel(hex, BlueOfColor(value));
    return hex;
}

} // namespace pagesmith
