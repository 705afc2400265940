#include "html/Table.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

namespace pagesmith {

namespace {

// How many rows and cells a table writes, after the failed readings and the cell bound.
struct TableShape {
    long long rows = 0;
    int columns = 0;
};

TableShape shapeOf(const ElementRecord& record) {
    const std::optional<long long> columns = ReadTableCount(record.*kind::Table::Columns);
    TableShape shape;
    if (columns && *columns >= INT16_MIN && *columns <= INT16_MAX) {
        shape.columns = std::max(static_cast<int>(*columns), 0);
    }
    const long long maxRows = MaxTableCells / std::max(shape.columns, 1);
    shape.rows = std::clamp(ReadTableCount(record.*kind::Table::Rows).value_or(0), 0LL, maxRows);
    return shape;
}

using markup::CellClosing;
using markup::CellMiddle;
using markup::CellOpening;
using markup::RowClosing;
using markup::RowOpening;

constexpr std::size_t CellFixedSize = CellOpening.size() + CellMiddle.size() + CellClosing.size();

std::size_t digitCount(long long number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

// The digits of 1..last written one after another.
std::size_t digitsUpTo(long long last) {
    std::size_t total = 0;
    for (long long from = 1; from <= last; from *= 10) {
        total +=
            static_cast<std::size_t>(std::min(last, from * 10 - 1) - from + 1) * digitCount(from);
    }
    return total;
}

char* put(char* at, std::string_view piece) {
    std::memcpy(at, piece.data(), piece.size());
    return at + piece.size();
}

char* putNumber(char* at, long long number) {
    return std::to_chars(at, at + 20, number).ptr;
}

// A row's size without its row numbers.
std::size_t rowFixedSize(int columns) {
    return RowOpening.size() + RowClosing.size() +
           static_cast<std::size_t>(columns) * CellFixedSize + digitsUpTo(columns);
}

void writeRow(char* at, long long row, int columns) {
    at = put(at, RowOpening);
    for (int column = 1; column <= columns; ++column) {
        at = put(at, CellOpening);
        at = putNumber(at, row);
        at = put(at, CellMiddle);
        at = putNumber(at, column);
        at = put(at, CellClosing);
    }
    put(at, RowClosing);
}

// A row number's decimal digits, counted up in place rather than converted anew for each row.
class RowNumber {
public:
    std::string_view digits() const { return {m_digits, m_width}; }

    // Counts up by one. Returns how many trailing digits changed: one, plus one for each carry;
    // 0 when the number grew a digit, so that no digit stayed where it was.
    std::size_t countUp() {
        for (std::size_t at = m_width; at-- > 0;) {
            if (m_digits[at] != '9') {
                ++m_digits[at];
                return m_width - at;
            }
            m_digits[at] = '0';
        }
        m_digits[0] = '1';
        m_digits[m_width++] = '0';
        return 0;
    }

    // Counts up by less than the last digit's room, which changes only that digit.
    void countUpLastDigit(std::size_t by) { m_digits[m_width - 1] += static_cast<char>(by); }

private:
    char m_digits[20] = {'0'};
    std::size_t m_width = 1;
};

// Calls write(at) at the first row-number digit to be written in each cell of a row; cells are
// equally far apart while their column numbers are equally wide.
template <typename Write>
void forEachCell(char* at, std::size_t rowWidth, int columns, Write write) {
    long long first = 1;
    for (std::size_t columnWidth = 1; first <= columns; ++columnWidth, first *= 10) {
        const long long last = std::min<long long>(columns, first * 10 - 1);
        const std::size_t stride =
            rowWidth + CellMiddle.size() + columnWidth + CellClosing.size() + CellOpening.size();
        for (long long column = first; column <= last; ++column, at += stride) {
            write(at);
        }
    }
}

// Turns a copy of another row into this row: count digits of the row number, from the given one
// on, are written into every cell; mostly just one.
void patchRowNumber(char* rowText, std::string_view digits, std::size_t from, std::size_t count,
                    int columns) {
    const char* changedDigits = digits.data() + from;
    char* firstCell = rowText + RowOpening.size() + CellOpening.size() + from;
    const std::size_t width = digits.size();
    if (count == 1) {
        const char digit = *changedDigits;
        forEachCell(firstCell, width, columns, [digit](char* at) { *at = digit; });
    } else {
        forEachCell(firstCell, width, columns,
                    [=](char* at) { std::memcpy(at, changedDigits, count); });
    }
}

std::size_t rowsSize(const TableShape& shape) {
    return static_cast<std::size_t>(shape.rows) * rowFixedSize(shape.columns) +
           static_cast<std::size_t>(shape.columns) * digitsUpTo(shape.rows);
}

// Big tables are the hot path; room for the whole table is made at once (FragmentSizeBound).
// Rows whose numbers are as wide as those before are copies patched where their numbers differ:
// ten rows at a time (row 10d + j is row 10(d - 1) + j with d counted up), else one at a time.
void appendRows(const TableShape& shape, std::string& out) {
    constexpr long long Decade = 10;
    const std::size_t fixedSize = rowFixedSize(shape.columns);
    const auto columns = static_cast<std::size_t>(shape.columns);
    RowNumber number;
    for (long long row = 1; row <= shape.rows;) {
        const std::size_t changed = number.countUp();
        const std::string_view digits = number.digits();
        const std::size_t width = digits.size();
        const std::size_t rowSize = fixedSize + columns * width;
        const std::size_t start = out.size();
        long long written = 1;
        if (changed == 0 || row == 1) {
            out.resize(start + rowSize);
            writeRow(out.data() + start, row, shape.columns);
        } else if (row >= 2 * Decade && digits.back() == '0') {
            written = std::min(Decade, shape.rows - row + 1);
            const auto rows = static_cast<std::size_t>(written);
            out.append(out, start - static_cast<std::size_t>(Decade) * rowSize, rows * rowSize);
            for (std::size_t copy = 0; copy < rows; ++copy) {
                patchRowNumber(out.data() + start + copy * rowSize, digits, width - changed,
                               changed - 1, shape.columns);
            }
            number.countUpLastDigit(rows - 1);
        } else {
            out.append(out, start - rowSize, rowSize);
            patchRowNumber(out.data() + start, digits, width - changed, changed, shape.columns);
        }
        row += written;
    }
}

// Reads the number form of table counts; see ReadTableCount.
class CountReader {
public:
    explicit CountReader(std::string_view text) : m_text(text) {}

    std::optional<long long> read() {
        skipBlanks();
        const bool negative = take('-');
        if (!negative) {
            take('+');
        }
        readWholePart();
        if (take('.')) {
            readFraction();
        }
        skipBlanks();
        if (!m_anyDigit || m_at != m_text.size()) {
            return std::nullopt;
        }
        if (m_beyondRange) {
            return negative ? LLONG_MIN : LLONG_MAX;
        }
        if (!negative) {
            return m_whole;
        }
        // Rounding down: -0.5 is -1, -2.0 is -2.
        return m_fractionNonZero ? -m_whole - 1 : -m_whole;
    }

private:
    bool take(char wanted) {
        if (m_at < m_text.size() && m_text[m_at] == wanted) {
            ++m_at;
            return true;
        }
        return false;
    }

    int takeDigit() {
        if (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            m_anyDigit = true;
            return m_text[m_at++] - '0';
        }
        return -1;
    }

    void skipBlanks() {
        while (take(' ') || take('\t')) {
        }
    }

    void readWholePart() {
        for (int digit = takeDigit(); digit >= 0; digit = takeDigit()) {
            // A magnitude past LLONG_MAX is at least 2^63, so both signs clamp:
            // "-9223372036854775808" is LLONG_MIN, not one above it.
            m_beyondRange = m_beyondRange || m_whole > (LLONG_MAX - digit) / 10;
            if (!m_beyondRange) {
                m_whole = m_whole * 10 + digit;
            }
        }
    }

    void readFraction() {
        for (int digit = takeDigit(); digit >= 0; digit = takeDigit()) {
            m_fractionNonZero = m_fractionNonZero || digit != 0;
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    long long m_whole = 0;
    bool m_beyondRange = false;
    bool m_anyDigit = false;
    bool m_fractionNonZero = false;
};

} // namespace

std::optional<long long> ReadTableCount(std::string_view text) {
    return CountReader(text).read();
}

std::size_t TableRowsSize(const ElementRecord& record) {
    return rowsSize(shapeOf(record));
}

void AppendTableRows(const ElementRecord& record, std::string& out) {
    appendRows(shapeOf(record), out);
}

void AppendTableRow(long long row, int columns, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + rowFixedSize(columns) + static_cast<std::size_t>(columns) * digitCount(row));
    writeRow(out.data() + start, row, columns);
}

} // namespace pagesmith
