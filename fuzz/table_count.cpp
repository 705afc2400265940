// Table counts: ReadTableCount against a plain reading of the number form, and the table those
// counts give against a plain reference writer, which also shows the cell bound.
// Input: the row count text, ended by "\" and one other character; the rest is the column count.

#include "FuzzSupport.h"
#include "html/Render.h"
#include "html/Table.h"
#include "model/ElementKinds.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace pagesmith;
using fuzz::Require;

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Digits = "0123456789";
// The magnitude of LLONG_MIN: the most that a count can reach before it is clamped.
constexpr unsigned long long Saturated = 1ULL << 63;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool AllDigits(std::string_view text) {
    return text.find_first_not_of(Digits) == std::string_view::npos;
}

unsigned long long SaturatedMagnitude(std::string_view digits) {
    unsigned long long magnitude = 0;
    for (const char digit : digits) {
        const auto value = static_cast<unsigned long long>(digit - '0');
        magnitude = magnitude > (Saturated - value) / 10 ? Saturated : magnitude * 10 + value;
    }
    return magnitude;
}

// Optional blanks, an optional sign, digits with an optional fraction, optional blanks; rounded
// down and clamped to the range of long long.
std::optional<long long> ReferenceCount(std::string_view text) {
    std::string_view number = Trimmed(text);
    const bool negative = number.starts_with('-');
    if (negative || number.starts_with('+')) {
        number.remove_prefix(1);
    }
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    if (whole.size() + fraction.size() == 0 || !AllDigits(whole) || !AllDigits(fraction)) {
        return std::nullopt;
    }
    const unsigned long long magnitude = SaturatedMagnitude(whole);
    if (!negative) {
        return static_cast<long long>(std::min<unsigned long long>(magnitude, LLONG_MAX));
    }
    const bool belowWhole = fraction.find_first_not_of('0') != std::string_view::npos;
    const unsigned long long below = std::min(magnitude + (belowWhole ? 1 : 0), Saturated);
    return below == Saturated ? LLONG_MIN : -static_cast<long long>(below);
}

struct Shape {
    long long rows = 0;
    long long columns = 0;
};

// Rows without cells for a column count that is unreadable or outside a signed 16-bit number;
// no rows for an unreadable row count; rows cut off where the cells would pass the bound.
Shape ReferenceShape(std::optional<long long> rows, std::optional<long long> columns) {
    Shape shape;
    if (columns && *columns >= INT16_MIN && *columns <= INT16_MAX) {
        shape.columns = std::max(*columns, 0LL);
    }
    shape.rows = std::clamp(rows.value_or(0), 0LL, MaxTableCells / std::max(shape.columns, 1LL));
    return shape;
}

std::string ReferenceTable(const Shape& shape) {
    std::string table = "\r\n<TABLE>";
    for (long long row = 1; row <= shape.rows; ++row) {
        table += "\r\n<TR>";
        for (long long column = 1; column <= shape.columns; ++column) {
            table += "<TD>row " + std::to_string(row) + ",col " + std::to_string(column) + "</TD>";
        }
        table += "</TR>";
    }
    return table + "\r\n</TABLE>";
}

std::size_t CountOf(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

void CheckTable(const std::string& rowsText, const std::string& columnsText,
                const Shape& expected) {
    ElementRecord table;
    table.Kind = ElementKind::Table;
    table.*kind::Table::Rows = rowsText;
    table.*kind::Table::Columns = columnsText;
    const std::string fragment = RenderElement(table);
    if (rowsText.empty() || columnsText.empty()) {
        Require(fragment.empty(), "a table without both counts renders nothing");
        return;
    }
    Require(fragment == ReferenceTable(expected), "the table has the rows and cells of its counts");
    Require(CountOf(fragment, "<TD>") <= static_cast<std::size_t>(MaxTableCells),
            "a table writes at most the cell bound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string rowsText = fuzz::ConsumeText(input);
    const std::string columnsText = input.ConsumeRemainingBytesAsString();

    const std::optional<long long> rows = ReadTableCount(rowsText);
    const std::optional<long long> columns = ReadTableCount(columnsText);
    Require(rows == ReferenceCount(rowsText), "the row count reads as the number form says");
    Require(columns == ReferenceCount(columnsText),
            "the column count reads as the number form says");
    CheckTable(rowsText, columnsText, ReferenceShape(rows, columns));
    return 0;
}
