#pragma once

#include "html/Markup.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The reader's pieces for finding markup in a page's decoded text; only the reader's own files
// include this.
namespace pagesmith::reader {

using Position = std::size_t;
inline constexpr Position None = std::string_view::npos;

// The longest HexColor: six digits.
inline constexpr std::size_t LongestHex = 6;

// Where a text could be read in more than one way, this many readings are tried at most.
inline constexpr std::size_t MostTries = 8;

// The attributes of one tag in their written order: each marker opens a value, and the value
// ends where a later marker begins (split: the value's closing then that marker).
struct AttributeSet {
    std::span<const std::string_view> markers;
    std::span<const std::string_view> splits;
    std::string_view closing;
};

// Searches remember their last answer per pattern, so the many searches that move forward through
// the text cost about one pass each, whatever the text. A pattern is known by where it is held:
// the reader searches only for pieces of the markup and for texts it keeps.
class PageScanner {
public:
    explicit PageScanner(std::string_view text)
        : m_text(text), m_regionEnd(text.size() - markup::DocumentEnd.size()) {}

protected:
    // Most places hold another piece: their first byte tells so without comparing the rest.
    bool at(Position position, std::string_view piece) const {
        return position <= m_text.size() && m_text.size() - position >= piece.size() &&
               (piece.empty() || m_text[position] == piece.front()) &&
               m_text.compare(position, piece.size(), piece) == 0;
    }
    std::string slice(Position from, Position to) const {
        return std::string(m_text.substr(from, to - from));
    }
    // A place where an element may end: a line break of the element region, or its end.
    bool isBoundary(Position position) const {
        return position <= m_regionEnd && at(position, CRLF);
    }

    Position find(std::string_view pattern, Position from) { return search(pattern, false, from); }
    // The end of the first occurrence at or after from that ends at a boundary.
    Position findEnding(std::string_view pattern, Position from) {
        const Position found = search(pattern, true, from);
        return found == None ? None : found + pattern.size();
    }

    bool readAttributes(Position from, Position to, const AttributeSet& set,
                        std::span<std::string* const> values);
    std::optional<std::string_view> readFontOpening(Position& position) const;

    std::string_view m_text;
    // Where the elements end: the framework's last lines follow.
    Position m_regionEnd;

private:
    // More than the reader's different search patterns (its tags, closings and markers).
    static constexpr std::size_t MostPatterns = 64;

    struct Memo {
        const char* pattern;
        std::size_t size;
        bool ending;
        Position from;
        Position found;
    };

    Position scan(std::string_view pattern, bool ending, Position from, Position limit) const;
    Position search(std::string_view pattern, bool ending, Position from);
    Position valueEnd(const AttributeSet& set, std::size_t marker, Position valueStart,
                      Position valuesEnd);

    // Every pattern the reader searches for has a place: no memory is taken while reading.
    std::array<Memo, MostPatterns> m_memos{};
    std::size_t m_memoCount = 0;
};

} // namespace pagesmith::reader
