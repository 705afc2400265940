#include "platform/CodePage.h"

#include <array>
#include <cstdint>

namespace pagesmith {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// The characters of the bytes 0x80..0x9F; the rest of the code page equals its code point.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t characterOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlRange[byte - 0x80u];
    return byte;
}

std::optional<char> byteOfCharacter(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (std::size_t index = 0; index < HighControlRange.size(); ++index) {
        if (HighControlRange[index] == character)
            return static_cast<char>(0x80 + index);
    }
    return std::nullopt;
}

void appendUtf8(char32_t character, std::string& out) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) {
        out += byte(character);
    } else if (character < 0x800) {
        out += byte(0xC0 | (character >> 6));
        out += byte(0x80 | (character & 0x3F));
    } else {
        // Every character of the code page lies below U+10000.
        out += byte(0xE0 | (character >> 12));
        out += byte(0x80 | ((character >> 6) & 0x3F));
        out += byte(0x80 | (character & 0x3F));
    }
}

struct SequenceShape {
    int length;           // bytes in the whole sequence; 0 for a byte that cannot start one
    unsigned char second; // the range the second byte must lie in
    unsigned char secondLast;
};

// Well-formed sequences as Unicode lists them; the narrowed second-byte ranges rule out
// over-long forms, surrogates and code points past U+10FFFF.
SequenceShape shapeOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Reads one character at position and moves past it. A malformed sequence gives U+FFFD and
// moves past its longest valid beginning (at least one byte).
char32_t readCharacter(std::string_view utf8, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(utf8[position++]);
    if (lead < 0x80)
        return lead;
    const SequenceShape shape = shapeOf(lead);
    if (shape.length == 0)
        return ReplacementCharacter;
    const int leadBits = 6 - shape.length + 1;
    char32_t character = lead & ((1u << leadBits) - 1u);
    for (int index = 1; index < shape.length; ++index) {
        if (position >= utf8.size())
            return ReplacementCharacter;
        const auto next = static_cast<unsigned char>(utf8[position]);
        const unsigned char low = index == 1 ? shape.second : 0x80;
        const unsigned char high = index == 1 ? shape.secondLast : 0xBF;
        if (next < low || next > high)
            return ReplacementCharacter;
        character = (character << 6) | (next & 0x3Fu);
        ++position;
    }
    return character;
}

} // namespace

std::string DecodeWindows1252(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes)
        appendUtf8(characterOfByte(static_cast<unsigned char>(byte)), utf8);
    return utf8;
}

std::string EncodeWindows1252Html(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        const char32_t character = readCharacter(utf8, position);
        if (const std::optional<char> byte = byteOfCharacter(character))
            bytes += *byte;
        else
            bytes += "&#" + std::to_string(static_cast<std::uint32_t>(character)) + ';';
    }
    return bytes;
}

std::optional<std::string> EncodeWindows1252Strict(std::string_view utf8) {
    if (FirstUnrepresentableCharacter(utf8))
        return std::nullopt;
    return EncodeWindows1252Html(utf8);
}

std::optional<char32_t> FirstUnrepresentableCharacter(std::string_view utf8) {
    for (std::size_t position = 0; position < utf8.size();) {
        const char32_t character = readCharacter(utf8, position);
        if (!byteOfCharacter(character))
            return character;
    }
    return std::nullopt;
}

} // namespace pagesmith
