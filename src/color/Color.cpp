#include "color/Color.h"

#include <array>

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

std::optional<std::int32_t> hexDigitValue(char digit) {
    for (std::int32_t value = 0; value < 16; ++value) {
        if (HexDigits[value] == digit) {
            return value;
        }
    }
    return std::nullopt;
}

// The digits as one number, first digit highest; nullopt unless every one is a hex digit.
std::optional<std::int32_t> hexNumber(std::string_view digits) {
    std::int32_t number = 0;
    for (const char digit : digits) {
        const std::optional<std::int32_t> value = hexDigitValue(digit);
        if (!value) {
            return std::nullopt;
        }
        number = number * 16 + *value;
    }
    return number;
}

// Negative values write at most one '0' per channel: these give "", "0" .. "0000".
constexpr std::array<ColorValue, 5> ZerosOnlyColors = {-1, -16, -256, -4096, -65536};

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

std::optional<ColorValue> ColorOfHex(std::string_view hex) {
    if (hex.size() < ZerosOnlyColors.size() &&
        hex.find_first_not_of('0') == std::string_view::npos) {
        return ZerosOnlyColors[hex.size()];
    }
    if (hex.size() < 5 || hex.size() > 6) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> red = hexNumber(hex.substr(0, 2));
    const std::optional<std::int32_t> green = hexNumber(hex.substr(2, 2));
    const std::optional<std::int32_t> blue = hexNumber(hex.substr(4));
    if (!red || !green || !blue) {
        return std::nullopt;
    }
    // Five digits: a blue channel of 256..271 loses its high digit and writes only its low one.
    const std::int32_t blueChannel = hex.size() == 6 ? *blue : 256 + *blue;
    return *red + *green * 256 + blueChannel * 65536;
}

} // namespace pagesmith
