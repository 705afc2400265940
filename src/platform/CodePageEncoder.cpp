#include "platform/CodePage.h"

#include "platform/BuildSwitches.h"
#include "platform/CodePageShared.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if PAGESMITH_ENCODER_USES_SSE2
#include <emmintrin.h>
#endif

namespace pagesmith::code_page {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// "00" to "99", so that a number is written two digits at a time.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t number = 0; number < 100; ++number) {
        pairs[2 * number] = static_cast<char>('0' + number / 10);
        pairs[2 * number + 1] = static_cast<char>('0' + number % 10);
    }
    return pairs;
}();

// Writes "&#N;" for a character beyond ASCII (so N has three digits at least).
constexpr char* writeReference(char* out, std::uint32_t character) {
    const std::size_t digits = character < 1000      ? 3
                               : character < 10000   ? 4
                               : character < 100000  ? 5
                               : character < 1000000 ? 6
                                                     : 7;
    *out++ = '&';
    *out++ = '#';
    char* digit = out + digits;
    *digit = ';';
    const auto writePair = [&digit](std::uint32_t pair) {
        digit -= 2;
        digit[0] = DigitPairs[2 * pair];
        digit[1] = DigitPairs[2 * pair + 1];
    };
    for (; character >= 100; character /= 100) {
        writePair(character % 100);
    }
    if (character >= 10) {
        writePair(character);
    } else {
        *--digit = static_cast<char>('0' + character);
    }
    return out + digits + 1;
}

// Writes "&#N;" for a character of U+03E8..U+FFFF, whose N has four or five digits, without a
// branch on their number: the fifth digit from the right is written, and overwritten when it
// would be a leading zero.
char* writeShortReference(char* out, std::uint32_t character) {
    const std::uint32_t leading = character / 10000;
    const std::uint32_t rest = character % 10000;
    const std::size_t zero = leading == 0 ? 1 : 0;
    out[0] = '&';
    out[1] = '#';
    out[2] = static_cast<char>('0' + leading);
    std::memcpy(out + 3 - zero, &DigitPairs[2 * (rest / 100)], 2);
    std::memcpy(out + 5 - zero, &DigitPairs[2 * (rest % 100)], 2);
    out[7 - zero] = ';';
    return out + 8 - zero;
}

// Writes "&#N;" for a character of U+10000..U+10FFFF, whose N has five to seven digits, without
// a branch on their number: seven digits are written, moved left by as many leading zeros as
// there are, and "&#" is written over those.
char* writeLongReference(char* out, std::uint32_t character) {
    const std::uint32_t leading = character / 100000;
    const std::uint32_t rest = character % 100000;
    const std::size_t zeros = std::size_t(leading < 10) + std::size_t(leading == 0);
    char* const digits = out + 2 - zeros;
    std::memcpy(digits, &DigitPairs[2 * leading], 2);
    digits[2] = static_cast<char>('0' + rest / 10000);
    std::memcpy(digits + 3, &DigitPairs[2 * (rest % 10000 / 100)], 2);
    std::memcpy(digits + 5, &DigitPairs[2 * (rest % 100)], 2);
    digits[7] = ';';
    out[0] = '&';
    out[1] = '#';
    return digits + 8;
}

// What a character of two bytes (U+0080..U+07FF) encodes as: its byte or its reference.
using TwoByteOutput = PaddedBytes<8>;

constexpr std::array<TwoByteOutput, 0x800> TwoByteOutputs = [] {
    std::array<TwoByteOutput, 0x800> outputs{};
    for (std::uint32_t character = 0x80; character < outputs.size(); ++character) {
        TwoByteOutput& output = outputs[character];
        if (const unsigned char byte = byteBeyondAscii(character)) {
            output.bytes[0] = static_cast<char>(byte);
            output.length = 1;
            continue;
        }
        char* const bytes = output.bytes.data();
        output.length = static_cast<unsigned char>(writeReference(bytes, character) - bytes);
    }
    return outputs;
}();

char* writeTwoByteCharacter(char* out, std::uint32_t character) {
    return writePadded(out, TwoByteOutputs[character]);
}

char* writeThreeByteCharacter(char* out, std::uint32_t character) {
    const std::uint32_t index = character - PunctuationBytes.first;
    const unsigned char byte =
        index < PunctuationBytes.bytes.size() ? PunctuationBytes.bytes[index] : 0;
    if (byte != 0) {
        *out = static_cast<char>(byte);
        return out + 1;
    }
    return writeShortReference(out, character);
}

// The six bits of a continuation byte; 0x40 or more for any other byte.
std::uint32_t continuationBits(unsigned char byte) {
    return byte ^ 0x80u;
}

// Where the text and the output go on after a character.
struct Step {
    const unsigned char* at;
    char* out;
};

// Encodes the character at the start of a text beyond ASCII, four bytes of which can be read;
// out is nullptr when the sequence is not complete and well-formed. The range checks on the
// character rule out over-long forms, surrogates and code points past U+10FFFF.
[[gnu::always_inline]] inline Step encodeWellFormed(const unsigned char* at, char* out) {
    const std::uint32_t lead = at[0];
    const std::uint32_t second = continuationBits(at[1]);
    const std::uint32_t third = continuationBits(at[2]);
    if (lead < 0xE0) {
        if (lead < 0xC2 || second > 0x3F) {
            return {at, nullptr};
        }
        return {at + 2, writeTwoByteCharacter(out, ((lead & 0x1Fu) << 6) | second)};
    }
    if (lead < 0xF0) {
        const std::uint32_t character = ((lead & 0x0Fu) << 12) | (second << 6) | third;
        if ((second | third) > 0x3F || character < 0x800 || character - 0xD800 < 0x800) {
            return {at, nullptr};
        }
        return {at + 3, writeThreeByteCharacter(out, character)};
    }
    const std::uint32_t fourth = continuationBits(at[3]);
    const std::uint32_t character = ((lead & 0x07u) << 18) | (second << 12) | (third << 6) | fourth;
    if ((second | third | fourth) > 0x3F || lead > 0xF4 || character < 0x10000 ||
        character > 0x10FFFF) {
        return {at, nullptr};
    }
    return {at + 4, writeLongReference(out, character)};
}

// Any sequence, malformed or cut short by the end of the text included: the careful reading
// moves past a malformed sequence as far as its longest valid beginning. Rare, so kept out of
// the loops that call it.
[[gnu::noinline]] Step encodeCarefully(const unsigned char* at, const unsigned char* end,
                                       char* out) {
    std::size_t position = 0;
    const std::optional<char32_t> read = readWellFormed(
        {reinterpret_cast<const char*>(at), static_cast<std::size_t>(end - at)}, position);
    if (!read) {
        return {at + position, writeShortReference(out, ReplacementCharacter)};
    }
    const char32_t character = *read;
    if (const unsigned char byte = byteBeyondAscii(character)) {
        *out = static_cast<char>(byte);
        return {at + position, out + 1};
    }
    return {at + position, writeReference(out, static_cast<std::uint32_t>(character))};
}

// Encodes the character at the start of a text beyond ASCII.
Step encodeCharacter(const unsigned char* at, const unsigned char* end, char* out) {
    if (end - at >= 4) {
        if (const Step step = encodeWellFormed(at, out); step.out != nullptr) {
            return step;
        }
    }
    return encodeCarefully(at, end, out);
}

// Where the bytes beyond ASCII of 64 bytes of text are, and which of them can begin a sequence
// of several bytes (0xC0 or more): found sixteen bytes at a time with SSE2 where the processor
// has it (every x86-64 does), else one byte at a time.
struct Marks {
    std::uint64_t beyondAscii;
    std::uint64_t leads;
};

constexpr std::size_t MarkedBytes = 64;

#if PAGESMITH_ENCODER_USES_SSE2
Marks marksOf(const unsigned char* at) {
    const __m128i lastContinuation = _mm_set1_epi8(static_cast<char>(0xBF));
    Marks marks{0, 0};
    for (std::size_t offset = 0; offset < MarkedBytes; offset += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
        const auto beyond = static_cast<std::uint64_t>(_mm_movemask_epi8(bytes));
        const auto atLeastLead =
            static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, lastContinuation)));
        marks.beyondAscii |= beyond << offset;
        marks.leads |= (beyond & atLeastLead) << offset;
    }
    return marks;
}
#else
Marks marksOf(const unsigned char* at) {
    Marks marks{0, 0};
    for (std::size_t offset = 0; offset < MarkedBytes; ++offset) {
        marks.beyondAscii |= static_cast<std::uint64_t>(at[offset] >= 0x80) << offset;
        marks.leads |= static_cast<std::uint64_t>(at[offset] >= 0xC0) << offset;
    }
    return marks;
}
#endif

constexpr std::size_t CopyUnit = 16;

// Copies a run of ASCII CopyUnit bytes at a time, so up to CopyUnit - 1 bytes more: the next
// step writes over them.
void copyAscii(const unsigned char* from, char* to, std::size_t length) {
    std::memcpy(to, from, CopyUnit);
    for (std::size_t copied = CopyUnit; copied < length; copied += CopyUnit) {
        std::memcpy(to + copied, from + copied, CopyUnit);
    }
}

// Bytes that must be readable from a block's start for it to be encoded whole: a character may
// begin in its last byte and be read four bytes at a time, and runs of ASCII are copied
// CopyUnit bytes at a time.
constexpr std::size_t BlockReach = MarkedBytes + CopyUnit + 3;

// Encodes the text from `at` to blockEnd one character at a time, malformed sequences included;
// moves at past blockEnd, or past the last character that begins before it when that one ends
// beyond it.
[[gnu::noinline]] char* encodeBlockCarefully(const unsigned char*& at,
                                             const unsigned char* blockEnd,
                                             const unsigned char* end, char* out) {
    while (at < blockEnd) {
        if (*at < 0x80) {
            *out++ = static_cast<char>(*at++);
            continue;
        }
        const Step step = encodeCharacter(at, end, out);
        at = step.at;
        out = step.out;
    }
    return out;
}

// The marks of the bytes from..to - 1 of a block, to - from below MarkedBytes.
constexpr std::uint64_t marksBetween(std::size_t from, std::size_t to) {
    return ((std::uint64_t(1) << (to - from)) - 1) << from;
}

// Encodes the block at `at`, as encodeBlockCarefully does. Each sequence that begins in the block
// is taken as a character: where each begins is known from the marks, without waiting for the
// one before. From a malformed sequence, or a byte beyond ASCII that belongs to no character,
// the rest of the block is encoded carefully: what comes before it is encoded already.
char* encodeBlock(const unsigned char*& at, const unsigned char* end, const Marks& marks,
                  char* out) {
    const unsigned char* const blockEnd = at + MarkedBytes;
    std::size_t done = 0; // bytes of text from at that are encoded; their output ends at out
    const auto encodeRestCarefully = [&] {
        at += done;
        return encodeBlockCarefully(at, blockEnd, end, out);
    };
    for (std::uint64_t leads = marks.leads; leads != 0; leads &= leads - 1) {
        const auto start = static_cast<std::size_t>(std::countr_zero(leads));
        // No character begins between the last one and this one.
        if ((marks.beyondAscii & marksBetween(done, start)) != 0) {
            return encodeRestCarefully();
        }
        if (start != done) {
            copyAscii(at + done, out, start - done);
        }
        out += start - done;
        done = start;
        const Step step = encodeWellFormed(at + start, out);
        if (step.out == nullptr) {
            return encodeRestCarefully();
        }
        out = step.out;
        done = static_cast<std::size_t>(step.at - at);
    }
    if (done >= MarkedBytes) {
        at += done;
        return out;
    }
    if ((marks.beyondAscii >> done) != 0) {
        return encodeRestCarefully();
    }
    copyAscii(at + done, out, MarkedBytes - done);
    at += MarkedBytes;
    return out + (MarkedBytes - done);
}

// The sizes below follow from EncodedBufferSize (BuildSwitches.h), the encoded bytes collected
// before they are handed on.

// A run of ASCII at least this long goes to the sink straight from the text, since it encodes
// as itself. Runs are looked at in pieces of the buffer's size at most, so that a piece is still
// in the cache when the sink copies it.
constexpr std::size_t DirectRunSize = EncodedBufferSize / 4;
// The most one step writes past the buffer's end before it is handed on: a block, with the
// character that ends beyond it, of malformed bytes at eight output bytes each ("&#65533;"), and
// the last copy of ASCII.
constexpr std::size_t StepRoom = 8 * (MarkedBytes + 3) + CopyUnit;

// Most bytes one byte of text encodes as: "&#1114111;" from a character of four.
constexpr std::size_t MostBytesPerTextByte = 10;

// A short text gets a buffer no larger than its encoding can be, so that encoding a path or a line
// does not take the memory a page text needs.
std::size_t encodedBufferSizeFor(std::size_t textSize) {
    if (textSize >= EncodedBufferSize / MostBytesPerTextByte) {
        return EncodedBufferSize;
    }
    return std::max(textSize, std::size_t(1)) * MostBytesPerTextByte;
}

// A buffer this large, or smaller, is taken on the stack: taking memory for it cost more than
// encoding a path or a short text.
constexpr std::size_t StackBufferSize = EncodedBufferSize / 16;
static_assert(StackBufferSize > StepRoom);

// A text up to this size is encoded through a buffer on the stack, in pieces where it does not fit
// in one: taking a large buffer from the heap (and under the sanitizers, mapping it) for every
// page a few kilobytes long cost more than handing on a few more pieces.
constexpr std::size_t LargestTextOnTheStack = EncodedBufferSize / 4;

bool encodesInOnePiece(std::size_t textSize) {
    return encodedBufferSizeFor(textSize) + StepRoom <= StackBufferSize;
}

class HtmlEncoder {
public:
    // buffer holds size + StepRoom bytes.
    HtmlEncoder(ByteSink& sink, char* buffer, std::size_t size)
        : m_sink(sink), m_size(size), m_buffer(buffer), m_out(buffer) {}

    bool encode(std::string_view utf8) {
        const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
        const unsigned char* const end = at + utf8.size();
        char* out = m_out;
        while (static_cast<std::size_t>(end - at) >= BlockReach) {
            if (!makeRoom(out)) {
                return false;
            }
            const Marks marks = marksOf(at);
            if (marks.beyondAscii != 0) {
                out = encodeBlock(at, end, marks, out);
                continue;
            }
            m_out = out;
            if (!encodeAsciiRun(at, end)) {
                return false;
            }
            out = m_out;
        }
        m_out = out;
        return encodeTail(at, end) && flush();
    }

private:
    bool full(const char* out) const { return out >= m_buffer + m_size; }

    // Hands the buffer on when a step might not fit.
    bool makeRoom(char*& out) {
        if (!full(out)) {
            return true;
        }
        m_out = out;
        const bool taken = flush();
        out = m_out;
        return taken;
    }

    // Moves at past the ASCII at its start, copying it.
    bool encodeAsciiRun(const unsigned char*& at, const unsigned char* end) {
        const std::size_t run =
            asciiRunLength({reinterpret_cast<const char*>(at),
                            std::min(static_cast<std::size_t>(end - at), EncodedBufferSize)});
        const bool taken = appendAscii({reinterpret_cast<const char*>(at), run});
        at += run;
        return taken;
    }

    bool appendAscii(std::string_view run) {
        if (run.size() >= DirectRunSize) {
            return flush() && m_sink.take(run);
        }
        while (!run.empty()) {
            if (full(m_out) && !flush()) {
                return false;
            }
            const std::size_t part =
                std::min(run.size(), static_cast<std::size_t>(m_buffer + m_size - m_out));
            std::memcpy(m_out, run.data(), part);
            m_out += part;
            run.remove_prefix(part);
        }
        return true;
    }

    // The last bytes, too few for a chunk, one at a time.
    bool encodeTail(const unsigned char*& at, const unsigned char* end) {
        char* out = m_out;
        while (at != end) {
            if (!makeRoom(out)) {
                return false;
            }
            if (*at < 0x80) {
                *out++ = static_cast<char>(*at++);
                continue;
            }
            const Step step = encodeCharacter(at, end, out);
            at = step.at;
            out = step.out;
        }
        m_out = out;
        return true;
    }

    bool flush() {
        const std::size_t used = static_cast<std::size_t>(m_out - m_buffer);
        m_out = m_buffer;
        return used == 0 || m_sink.take({m_buffer, used});
    }

    ByteSink& m_sink;
    std::size_t m_size; // where the buffer counts as full; StepRoom more bytes follow
    char* m_buffer;
    char* m_out;
};

} // namespace

} // namespace pagesmith::code_page

namespace pagesmith {

bool EncodeWindows1252Html(std::string_view utf8, ByteSink& sink) {
    using namespace code_page;
    const std::size_t size = encodedBufferSizeFor(utf8.size());
    if (utf8.size() <= LargestTextOnTheStack) {
        std::array<char, StackBufferSize> buffer;
        return HtmlEncoder(sink, buffer.data(), std::min(size, StackBufferSize - StepRoom))
            .encode(utf8);
    }
    const std::unique_ptr<char[]> buffer(new char[size + StepRoom]);
    return HtmlEncoder(sink, buffer.get(), size).encode(utf8);
}

std::string EncodeWindows1252Html(std::string_view utf8) {
    std::string bytes;
    // A short text's encoding comes in one piece, which the result takes at its own size.
    if (!code_page::encodesInOnePiece(utf8.size())) {
        bytes.reserve(utf8.size());
    }
    StringSink sink(bytes);
    EncodeWindows1252Html(utf8, sink);
    return bytes;
}

std::optional<std::string> EncodeWindows1252Strict(std::string_view utf8) {
    if (FirstUnrepresentableCharacter(utf8)) {
        return std::nullopt;
    }
    return EncodeWindows1252Html(utf8);
}

std::optional<char32_t> FirstUnrepresentableCharacter(std::string_view utf8) {
    using namespace code_page;
    std::optional<char32_t> unrepresentable;
    acceptsEveryCharacterBeyondAscii(utf8, [&unrepresentable](std::optional<char32_t> read) {
        const char32_t character = read.value_or(ReplacementCharacter);
        if (!byteOfCharacter(character)) {
            unrepresentable = character;
        }
        return !unrepresentable;
    });
    return unrepresentable;
}

} // namespace pagesmith
