#pragma once

#include "platform/ByteSink.h"

#include <optional>
#include <string>
#include <string_view>

namespace pagesmith {

// The 8-bit code page of every file the program reads or writes is Windows-1252. The program
// holds text as UTF-8 and converts only at the file.

// Every byte maps to one character (the five unassigned bytes to U+0081, U+008D, U+008F, U+0090,
// U+009D), so any file decodes and encodes back unchanged.
std::string DecodeWindows1252(std::string_view bytes);

// DecodeWindows1252, except that a numeric character reference as EncodeWindows1252Html writes
// it ("&#20320;": decimal, for a character outside the code page) becomes that character again.
// Any other reference stays the text it is.
std::string DecodeWindows1252Html(std::string_view bytes);

// A text file from any editor: well-formed UTF-8 (a leading byte-order mark dropped) as UTF-8,
// anything else as the code page.
std::string DecodeTextFile(std::string_view bytes);

// Characters outside the code page become numeric character references ("&#20320;"), so HTML
// keeps everything typed. Malformed UTF-8 bytes count as U+FFFD.
std::string EncodeWindows1252Html(std::string_view utf8);
// The same bytes handed to sink in pieces, without holding them all; false when the sink refused
// some (the rest is then left out).
bool EncodeWindows1252Html(std::string_view utf8, ByteSink& sink);

// nullopt when some character cannot be represented (or the UTF-8 is malformed).
std::optional<std::string> EncodeWindows1252Strict(std::string_view utf8);

// The first character the code page cannot represent (U+FFFD for malformed UTF-8); nullopt when
// every character fits.
std::optional<char32_t> FirstUnrepresentableCharacter(std::string_view utf8);

} // namespace pagesmith
