// The Windows-1252 conversions, on the input taken both as file bytes and as UTF-8 text (well
// formed or not). glibc's iconv is the independent reference for both directions.

#include "FuzzSupport.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <iconv.h>

namespace {

using namespace pagesmith;
using fuzz::Require;

// The bytes Windows-1252 leaves unassigned; browsers, and we, read them as U+0081 and so on.
constexpr std::string_view UnassignedBytes = "\x81\x8D\x8F\x90\x9D";

class Iconv {
public:
    Iconv(const char* to, const char* from) : m_descriptor(iconv_open(to, from)) {
        Require(m_descriptor != reinterpret_cast<iconv_t>(-1), "iconv knows the encoding");
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    ~Iconv() { iconv_close(m_descriptor); }

    // nullptr when the input is not well formed in the source encoding or not representable.
    // The result lives in a buffer kept for the next call: a text made and filled for every call
    // was a good part of the time.
    const std::string* convert(std::string_view in) {
        iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
        m_out.resize(std::max(m_out.size(), in.size() * 4 + 4));
        char* inAt = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outAt = m_out.data();
        std::size_t outLeft = m_out.size();
        const bool converted =
            iconv(m_descriptor, &inAt, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1);
        m_result.assign(m_out.data(), m_out.size() - outLeft);
        return converted ? &m_result : nullptr;
    }

private:
    iconv_t m_descriptor;
    std::string m_out;
    std::string m_result;
};

std::string Utf8Of(char32_t character) {
    static Iconv fromUtf32("UTF-8", "UTF-32LE");
    std::string utf32(4, '\0');
    for (std::size_t index = 0; index < 4; ++index) {
        utf32[index] = static_cast<char>((character >> (8 * index)) & 0xFFu);
    }
    const std::string* utf8 = fromUtf32.convert(utf32);
    Require(utf8 != nullptr, "iconv converts every character to UTF-8");
    return *utf8;
}

char32_t CharacterOf(char byte) {
    if (UnassignedBytes.find(byte) != std::string_view::npos) {
        return static_cast<unsigned char>(byte);
    }
    static Iconv toUtf32("UTF-32LE", "CP1252");
    const std::string* converted = toUtf32.convert(std::string_view(&byte, 1));
    Require(converted != nullptr, "iconv decodes every byte of the code page");
    const std::string& utf32 = *converted;
    return static_cast<char32_t>(static_cast<unsigned char>(utf32[0]) |
                                 static_cast<unsigned char>(utf32[1]) << 8 |
                                 static_cast<unsigned char>(utf32[2]) << 16);
}

// The reference code page: the UTF-8 of every byte, and the byte of every character.
struct ReferenceCodePage {
    std::array<std::string, 256> utf8Of;
    std::map<char32_t, char> byteOf;

    ReferenceCodePage() {
        for (unsigned value = 0; value < 256; ++value) {
            const auto byte = static_cast<char>(value);
            const char32_t character = CharacterOf(byte);
            utf8Of[value] = Utf8Of(character);
            byteOf[character] = byte;
        }
    }
};

const ReferenceCodePage& Reference() {
    static const ReferenceCodePage codePage;
    return codePage;
}

std::string ReferenceDecode(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        text += Reference().utf8Of[static_cast<unsigned char>(byte)];
    }
    return text;
}

// The code points of well-formed UTF-8; nullopt for anything else.
std::optional<std::u32string> CodePointsOf(std::string_view utf8) {
    static Iconv toUtf32("UTF-32LE", "UTF-8");
    const std::string* utf32 = toUtf32.convert(utf8);
    if (utf32 == nullptr) {
        return std::nullopt;
    }
    std::u32string characters;
    characters.reserve(utf32->size() / 4);
    for (std::size_t at = 0; at + 4 <= utf32->size(); at += 4) {
        char32_t character = 0;
        for (std::size_t index = 0; index < 4; ++index) {
            character |= static_cast<char32_t>(static_cast<unsigned char>((*utf32)[at + index]))
                         << (8 * index);
        }
        characters += character;
    }
    return characters;
}

struct ReferenceEncoding {
    std::string html;
    bool representable = true;
};

ReferenceEncoding ReferenceEncode(const std::u32string& characters) {
    ReferenceEncoding encoding;
    for (const char32_t character : characters) {
        const auto found = Reference().byteOf.find(character);
        if (found != Reference().byteOf.end()) {
            encoding.html += found->second;
        } else {
            encoding.html += "&#" + std::to_string(static_cast<std::uint32_t>(character)) + ";";
            encoding.representable = false;
        }
    }
    return encoding;
}

// File bytes: every byte decodes, and encoding the text gives the bytes back.
void CheckBytes(std::string_view bytes) {
    const std::string text = DecodeWindows1252(bytes);
    Require(text == ReferenceDecode(bytes), "bytes decode as the reference code page does");
    const std::optional<std::string> strict = EncodeWindows1252Strict(text);
    Require(strict && *strict == bytes, "decoded bytes encode back unchanged");
    Require(EncodeWindows1252Html(text) == bytes, "decoded bytes encode back unchanged for HTML");
    Require(!FirstUnrepresentableCharacter(text), "decoded bytes hold only code page characters");
}

// The ASCII bytes outside character references, in order. The bytes are compared one by one: a
// comparison of texts at every byte cost more than the encoding.
std::string AsciiOutsideReferences(std::string_view bytes) {
    std::string ascii;
    ascii.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '&' && at + 1 < bytes.size() && bytes[at + 1] == '#') {
            at = bytes.find(';', at);
            Require(at != std::string_view::npos, "a character reference is closed");
        } else if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ascii += bytes[at];
        }
    }
    return ascii;
}

void CheckMalformedText(std::string_view text, const std::string& html) {
    Require(!EncodeWindows1252Strict(text), "malformed UTF-8 is refused by the strict encoding");
    Require(FirstUnrepresentableCharacter(text).has_value(), "malformed UTF-8 is reported");
    if (text.find('&') == std::string_view::npos) {
        Require(AsciiOutsideReferences(html) == AsciiOutsideReferences(text),
                "a malformed sequence never swallows a following ASCII character");
    }
}

// UTF-8 text: well formed, it encodes as the reference does; malformed, it still encodes.
void CheckText(std::string_view text) {
    const std::string html = EncodeWindows1252Html(text);
    const std::optional<std::u32string> characters = CodePointsOf(text);
    if (!characters) {
        CheckMalformedText(text, html);
        return;
    }
    const ReferenceEncoding expected = ReferenceEncode(*characters);
    Require(html == expected.html, "text encodes for HTML as the reference does");
    const std::optional<std::string> strict = EncodeWindows1252Strict(text);
    Require(strict.has_value() == expected.representable,
            "the strict encoding succeeds exactly when every character fits");
    Require(!strict || *strict == html, "a strict encoding equals the HTML encoding");
    Require(FirstUnrepresentableCharacter(text).has_value() != expected.representable,
            "a character that does not fit is reported");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckBytes(input);
    CheckText(input);
    return 0;
}
