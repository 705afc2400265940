#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace pagesmith::code_page {

// What the code page's decoder (CodePage.cpp) and encoder (CodePageEncoder.cpp) share: the code
// page's characters, reading UTF-8, and finding runs of ASCII.

// The characters of the bytes 0x80..0x9F; the rest of the code page equals its code point.
inline constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t characterOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return HighControlRange[byte - 0x80u];
    }
    return byte;
}

// The byte of each character of the code page beyond ASCII, looked up directly: all of them lie
// in U+0080..U+02FF or U+2000..U+21FF. 0 where there is none.
struct ByteTable {
    char32_t first;
    std::array<unsigned char, 0x280> bytes;
};

constexpr ByteTable byteTableFrom(char32_t first) {
    ByteTable table{first, {}};
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        const char32_t character = characterOfByte(static_cast<unsigned char>(byte));
        if (character - first < table.bytes.size()) {
            table.bytes[character - first] = static_cast<unsigned char>(byte);
        }
    }
    return table;
}

inline constexpr ByteTable LatinBytes = byteTableFrom(0x0080);
inline constexpr ByteTable PunctuationBytes = byteTableFrom(0x2000);

// The byte of a character beyond ASCII; 0 when the code page lacks it.
constexpr unsigned char byteBeyondAscii(char32_t character) {
    for (const ByteTable* table : {&LatinBytes, &PunctuationBytes}) {
        if (character - table->first < table->bytes.size()) {
            return table->bytes[character - table->first];
        }
    }
    return 0;
}

inline std::optional<char> byteOfCharacter(char32_t character) {
    if (character < 0x80) {
        return static_cast<char>(character);
    }
    const unsigned char byte = byteBeyondAscii(character);
    return byte == 0 ? std::nullopt : std::optional<char>(static_cast<char>(byte));
}

// A few bytes and their number, padded to Size bytes so that they are copied with one store.
template <std::size_t Size> struct PaddedBytes {
    std::array<char, Size - 1> bytes;
    unsigned char length;
};

// Writes the bytes; the number lands past them, where the next step writes.
template <std::size_t Size> char* writePadded(char* out, const PaddedBytes<Size>& padded) {
    static_assert(sizeof padded == Size);
    std::memcpy(out, &padded, Size);
    return out + padded.length;
}

struct SequenceShape {
    int length;           // bytes in the whole sequence; 0 for a byte that cannot start one
    unsigned char second; // the range the second byte must lie in
    unsigned char secondLast;
};

// Well-formed sequences as Unicode lists them; the narrowed second-byte ranges rule out
// over-long forms, surrogates and code points past U+10FFFF.
constexpr SequenceShape shapeByRules(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

// The shapes of the bytes beyond ASCII, looked up rather than found by a chain of tests.
inline constexpr std::array<SequenceShape, 0x80> SequenceShapes = [] {
    std::array<SequenceShape, 0x80> shapes{};
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        shapes[lead - 0x80] = shapeByRules(static_cast<unsigned char>(lead));
    }
    return shapes;
}();

// A byte beyond ASCII.
inline SequenceShape shapeOf(unsigned char lead) {
    return SequenceShapes[lead - 0x80u];
}

// Reads one character at position and moves past it. A malformed sequence gives nullopt and
// moves past its longest valid beginning (at least one byte).
inline std::optional<char32_t> readWellFormed(std::string_view utf8, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(utf8[position++]);
    if (lead < 0x80) {
        return lead;
    }
    const SequenceShape shape = shapeOf(lead);
    if (shape.length == 0) {
        return std::nullopt;
    }
    const int leadBits = 6 - shape.length + 1;
    char32_t character = lead & ((1u << leadBits) - 1u);
    for (int index = 1; index < shape.length; ++index) {
        if (position >= utf8.size()) {
            return std::nullopt;
        }
        const auto next = static_cast<unsigned char>(utf8[position]);
        const unsigned char low = index == 1 ? shape.second : 0x80;
        const unsigned char high = index == 1 ? shape.secondLast : 0xBF;
        if (next < low || next > high) {
            return std::nullopt;
        }
        character = (character << 6) | (next & 0x3Fu);
        ++position;
    }
    return character;
}

inline constexpr std::uint64_t HighBits = 0x8080808080808080u;

// How many bytes come before the first one beyond ASCII in word, a word of text in memory order.
inline std::size_t asciiBytesOf(std::uint64_t word) {
    const std::uint64_t high = word & HighBits;
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(high)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(high)) / 8;
    }
}

// How many bytes at the start of text are ASCII. Most of every page is, so whole words are
// tested at a time.
inline std::size_t asciiRunLength(std::string_view text) {
    const char* const start = text.data();
    const char* const end = start + text.size();
    const char* at = start;
    for (std::uint64_t words[4]; end - at >= static_cast<std::ptrdiff_t>(sizeof words);
         at += sizeof words) {
        std::memcpy(words, at, sizeof words);
        if (((words[0] | words[1]) | (words[2] | words[3])) & HighBits) {
            break;
        }
    }
    for (std::uint64_t word; end - at >= static_cast<std::ptrdiff_t>(sizeof word);
         at += sizeof word) {
        std::memcpy(&word, at, sizeof word);
        if (word & HighBits) {
            return static_cast<std::size_t>(at - start) + asciiBytesOf(word);
        }
    }
    while (at != end && static_cast<unsigned char>(*at) < 0x80) {
        ++at;
    }
    return static_cast<std::size_t>(at - start);
}

// Reads the characters beyond ASCII in order, passing runs of ASCII over many bytes at a time,
// while accept takes each (nullopt for a malformed sequence); false when accept refused one.
template <typename Accept>
bool acceptsEveryCharacterBeyondAscii(std::string_view utf8, Accept accept) {
    for (std::size_t position = 0; position < utf8.size();) {
        if (static_cast<unsigned char>(utf8[position]) < 0x80) {
            position += asciiRunLength(utf8.substr(position));
        } else if (!accept(readWellFormed(utf8, position))) {
            return false;
        }
    }
    return true;
}

} // namespace pagesmith::code_page
