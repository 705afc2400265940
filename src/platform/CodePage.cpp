#include "platform/CodePage.h"

#include "platform/CodePageShared.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pagesmith::code_page {

namespace {

// Writes the UTF-8 of a character (one to four bytes) and returns its length.
constexpr std::size_t writeUtf8(char32_t character, char* out) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) {
        out[0] = byte(character);
        return 1;
    }
    if (character < 0x800) {
        out[0] = byte(0xC0 | (character >> 6));
        out[1] = byte(0x80 | (character & 0x3F));
        return 2;
    }
    if (character < 0x10000) {
        out[0] = byte(0xE0 | (character >> 12));
        out[1] = byte(0x80 | ((character >> 6) & 0x3F));
        out[2] = byte(0x80 | (character & 0x3F));
        return 3;
    }
    out[0] = byte(0xF0 | (character >> 18));
    out[1] = byte(0x80 | ((character >> 12) & 0x3F));
    out[2] = byte(0x80 | ((character >> 6) & 0x3F));
    out[3] = byte(0x80 | (character & 0x3F));
    return 4;
}

// The UTF-8 of a byte of the code page: one to three bytes.
using ByteUtf8 = PaddedBytes<4>;

constexpr std::array<ByteUtf8, 256> Utf8OfBytes = [] {
    std::array<ByteUtf8, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        std::array<char, 4> bytes{};
        const std::size_t length =
            writeUtf8(characterOfByte(static_cast<unsigned char>(byte)), bytes.data());
        table[byte] = {{bytes[0], bytes[1], bytes[2]}, static_cast<unsigned char>(length)};
    }
    return table;
}();

bool isWellFormedUtf8(std::string_view bytes) {
    return acceptsEveryCharacterBeyondAscii(
        bytes, [](std::optional<char32_t> character) { return character.has_value(); });
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// The character of a reference "&#N;" at position, as EncodeWindows1252Html writes it: decimal
// without leading zeros, for a character the code page cannot hold. length is set to the
// reference's length.
std::optional<char32_t> writtenReference(std::string_view bytes, std::size_t position,
                                         std::size_t& length) {
    constexpr std::size_t MostDigits = 7; // U+10FFFF is 1114111
    if (position + 2 >= bytes.size() || bytes[position] != '&' || bytes[position + 1] != '#' ||
        bytes[position + 2] == '0') {
        return std::nullopt;
    }
    char32_t character = 0;
    std::size_t digits = 0;
    for (; digits < MostDigits && position + 2 + digits < bytes.size() &&
           isDigit(bytes[position + 2 + digits]);
         ++digits) {
        character = character * 10 + static_cast<char32_t>(bytes[position + 2 + digits] - '0');
    }
    const std::size_t end = position + 2 + digits;
    if (digits == 0 || end >= bytes.size() || bytes[end] != ';') {
        return std::nullopt;
    }
    const bool scalar = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
    if (!scalar || byteOfCharacter(character)) {
        return std::nullopt;
    }
    length = end + 1 - position;
    return character;
}

// Hands each run of ASCII in bytes to ascii whole, and each byte beyond ASCII to beyond, in order:
// files are mostly ASCII, and a run is found many bytes at a time.
template <typename Ascii, typename Beyond>
void walkBytes(std::string_view bytes, Ascii ascii, Beyond beyond) {
    while (!bytes.empty()) {
        const std::size_t run = asciiRunLength(bytes);
        ascii(bytes.substr(0, run));
        bytes.remove_prefix(run);
        for (; !bytes.empty() && static_cast<unsigned char>(bytes.front()) >= 0x80;
             bytes.remove_prefix(1)) {
            beyond(static_cast<unsigned char>(bytes.front()));
        }
    }
}

// Writes the UTF-8 of bytes, each byte's looked up and stored whole; appending byte by byte cost
// several times as much. Each store writes four bytes, up to three past the character; the next
// one writes over them.
char* decodeRun(std::string_view bytes, char* out) {
    walkBytes(
        bytes,
        [&out](std::string_view run) {
            std::memcpy(out, run.data(), run.size());
            out += run.size();
        },
        [&out](unsigned char byte) { out = writePadded(out, Utf8OfBytes[byte]); });
    return out;
}

enum class References { keep, read };

// The text is sized for every byte's own UTF-8 first: a reference's character takes fewer bytes
// than the reference.
template <References Choice> std::string decodeBytes(std::string_view bytes) {
    std::size_t size = 0;
    walkBytes(
        bytes, [&size](std::string_view run) { size += run.size(); },
        [&size](unsigned char byte) { size += Utf8OfBytes[byte].length; });
    std::string utf8(size + sizeof(ByteUtf8) - 1, '\0');
    char* out = utf8.data();
    std::size_t position = 0;
    while (Choice == References::read && position < bytes.size()) {
        const std::size_t ampersand = std::min(bytes.find('&', position), bytes.size());
        out = decodeRun(bytes.substr(position, ampersand - position), out);
        position = ampersand;
        if (position == bytes.size()) {
            break;
        }
        std::size_t length = 1;
        if (const std::optional<char32_t> referenced = writtenReference(bytes, position, length)) {
            out += writeUtf8(*referenced, out);
        } else {
            *out++ = '&';
        }
        position += length;
    }
    out = decodeRun(bytes.substr(position), out);
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    return utf8;
}

} // namespace

} // namespace pagesmith::code_page

namespace pagesmith {

std::string DecodeWindows1252(std::string_view bytes) {
    return code_page::decodeBytes<code_page::References::keep>(bytes);
}

std::string DecodeWindows1252Html(std::string_view bytes) {
    return code_page::decodeBytes<code_page::References::read>(bytes);
}

std::string DecodeTextFile(std::string_view bytes) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (!code_page::isWellFormedUtf8(bytes)) {
        return DecodeWindows1252(bytes);
    }
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    return std::string(bytes);
}

} // namespace pagesmith
