/*
 * Finds pieces of markup in a page's text and takes tags apart for the reader built on it. Lookups
 * go through search, which answers from a small table of remembered results where it can and has
 * scan cover just the stretch it does not know yet. readAttributes walks a tag from one marker to
 * the next and asks valueEnd where each value stops, while readFontOpening checks a colour in
 * place without using the table.
 */
#include "html/PageScanner.h"

#include "color/Color.h"

#include <algorithm>

namespace pagesmith::reader {

// The first occurrence starting in from..limit-1 (that ends at a boundary when ending).
Position PageScanner::scan(std::string_view pattern, bool ending, Position from,
                           Position limit) const {
    // The window reaches pattern.size() - 1 bytes past limit, so a match starting at limit - 1
    // still fits whole: with limit 10 and a pattern of 3 bytes it is 12 bytes long. None is
    // handled apart because adding to it would overflow.
    const std::string_view window =
        limit == None ? m_text
                      : m_text.substr(0, std::min(m_text.size(), limit + pattern.size() - 1));
    for (Position found = window.find(pattern, from); found != None;
         found = window.find(pattern, found + 1)) {
        if (!ending || isBoundary(found + pattern.size())) {
            return found;
        }
        // Later matches end further on still, and no boundary lies past the region's end, so the
        // search can stop.
        if (found + pattern.size() > m_regionEnd) {
            return None;
        }
    }
    return None;
}

Position PageScanner::search(std::string_view pattern, bool ending, Position from) {
    const auto memos = std::span(m_memos).first(m_memoCount);
    auto memo = std::find_if(memos.begin(), memos.end(), [&](const Memo& known) {
        return known.pattern == pattern.data() && known.size == pattern.size() &&
               known.ending == ending;
    });
    if (memo == memos.end()) {
        const Position found = scan(pattern, ending, from, None);
        if (m_memoCount < m_memos.size()) {
            m_memos[m_memoCount++] = {pattern.data(), pattern.size(), ending, from, found};
        }
        return found;
    }
    // No match starts between memo->from and memo->found. With 100 and 250 remembered, a search
    // from 180 gives 250 at once, one from 251 scans onwards, and one from 40 scans only the
    // starts 40 to 99 before falling back on 250.
    if (from >= memo->from && (memo->found == None || from <= memo->found)) {
        return memo->found;
    }
    Position found = None;
    if (from < memo->from) {
        // Only the stretch before the remembered search is new.
        found = scan(pattern, ending, from, memo->from);
        if (found == None) {
            found = memo->found;
        }
    } else {
        found = scan(pattern, ending, from, None);
    }
    memo->from = from;
    memo->found = found;
    return found;
}

// Where the value of the set's marker that starts at valueStart ends: where a value could hold a
// later marker, it ends at the first one.
Position PageScanner::valueEnd(const AttributeSet& set, std::size_t marker, Position valueStart,
                               Position valuesEnd) {
    Position end = valuesEnd;
    for (std::size_t later = marker + 1; later < set.markers.size(); ++later) {
        // Starting one byte on keeps this value non-empty, and the strict comparison below leaves
        // at least one byte for the later marker's value.
        const Position split = find(set.splits[later], valueStart + 1);
        if (split != None && split + set.splits[later].size() < valuesEnd) {
            end = std::min(end, split);
        }
    }
    return end;
}

// Splits from..to into the set's attributes: each present one non-empty, in order.
bool PageScanner::readAttributes(Position from, Position to, const AttributeSet& set,
                                 std::span<std::string* const> values) {
    const std::size_t closing = set.closing.size();
    if (from < to && (to - from < closing || !at(to - closing, set.closing))) {
        return false;
    }
    const Position valuesEnd = to - (from < to ? closing : 0);
    std::size_t next = 0;
    for (Position position = from; position < to;) {
        std::size_t marker = next;
        while (marker < set.markers.size() && !at(position, set.markers[marker])) {
            ++marker;
        }
        if (marker == set.markers.size()) {
            return false;
        }
        const Position valueStart = position + set.markers[marker].size();
        const Position end = valueEnd(set, marker, valueStart, valuesEnd);
        if (end <= valueStart) {
            return false;
        }
        *values[marker] = slice(valueStart, end);
        position = end + closing;
        // Going on behind this marker keeps the written order and refuses a repeated attribute.
        next = marker + 1;
    }
    return true;
}

// A colour opening at position whose HexColor some ColorValue gives; moves past it.
std::optional<std::string_view> PageScanner::readFontOpening(Position& position) const {
    if (!at(position, markup::FontOpening)) {
        return std::nullopt;
    }
    const Position hexStart = position + markup::FontOpening.size();
    // The text is cut behind the longest possible colour, so a missing tag end is not searched for
    // through the whole page.
    const Position hexEnd = m_text.substr(0, hexStart + LongestHex + markup::QuotedTagEnd.size())
                                .find(markup::QuotedTagEnd, hexStart);
    if (hexEnd == None || hexEnd == hexStart) {
        return std::nullopt;
    }
    const std::string_view hex = m_text.substr(hexStart, hexEnd - hexStart);
    if (!ColorOfHex(hex)) {
        return std::nullopt;
    }
    position = hexEnd + markup::QuotedTagEnd.size();
    return hex;
}

} // namespace pagesmith::reader
