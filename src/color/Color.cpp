#include "color/Color.h"

namespace pagesmith {

namespace {

// Division rounded towards minus infinity; C++ '/' cuts towards zero.
constexpr std::int32_t floorDiv(std::int32_t value, std::int32_t divisor) {
    const std::int32_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The low 16 bits with the sign of the value: -65535..65535.
constexpr std::int32_t lowWord(ColorValue value) {
    return value % 65536;
}

constexpr char HexDigits[] = "0123456789ABCDEF";

void appendHexDigit(std::string& out, std::int32_t digit) {
    if (digit >= 0 && digit <= 15) {
        out.push_back(HexDigits[digit]);
    }
}

void appendChannel(std::string& out, std::int16_t channel) {
    appendHexDigit(out, floorDiv(channel, 16));
    appendHexDigit(out, channel % 16);
}

} // namespace

std::int16_t RedOfColor(ColorValue value) {
    return static_cast<std::int16_t>(lowWord(value) % 256);
}

std::int16_t GreenOfColor(ColorValue value) {
    return static_cast<std::int16_t>(floorDiv(lowWord(value), 256));
}

std::int16_t BlueOfColor(ColorValue value) {
    return static_cast<std::int16_t>(floorDiv(value, 65536));
}

std::string HexDigitText(std::int16_t digit) {
    std::string text;
    appendHexDigit(text, digit);
    return text;
}

std::string ColorToHex(ColorValue value) {
    std::string hex;
    hex.reserve(6);
    appendChannel(hex, RedOfColor(value));
    appendChannel(hex, GreenOfColor(value));
    appendChannel(hex, BlueOfColor(value));
    return hex;
}

} // namespace pagesmith
