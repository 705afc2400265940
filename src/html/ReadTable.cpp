#include "html/PageReader.h"
#include "html/Table.h"

#include <algorithm>
#include <charconv>

namespace pagesmith::reader {

namespace {

constexpr std::string_view TableStart = markup::Join<CRLF, markup::TableOpening>;
constexpr std::string_view TableEnd = markup::Join<CRLF, markup::TableClosing>;
// The table tag's end: rows follow, or the table's end.
constexpr std::string_view TagEndThenRow = markup::Join<markup::TagEnd, markup::RowOpening>;
constexpr std::string_view TagEndThenTableEnd = markup::Join<markup::TagEnd, TableEnd>;
constexpr std::string_view FirstRowNumber = "1";
constexpr std::string_view FirstRowCellOpening =
    markup::Join<markup::CellOpening, FirstRowNumber, markup::CellMiddle>;

constexpr std::array<std::string_view, 5> TableMarkers = {
    markup::TableAttributes[0].name, markup::TableAttributes[1].name,
    markup::TableAttributes[2].name, markup::TableAttributes[3].name,
    markup::TableAttributes[4].name};
constexpr AttributeSet TableAttributes{TableMarkers, TableMarkers, ""};

// A record with a table's counts alone, from which the table's rows are written.
ElementRecord countsOf(const TableRows& table) {
    ElementRecord counts;
    counts.*kind::Table::Rows = std::to_string(table.rows);
    counts.*kind::Table::Columns = std::to_string(table.columns);
    return counts;
}

} // namespace

std::optional<Reading> PageReader::readTable(Position start, Position fixedEnd) {
    if (!at(start, TableStart)) {
        return std::nullopt;
    }
    const Position attributesStart = start + TableStart.size();
    const auto tagEnd = [this](Position from) {
        return std::min(find(TagEndThenRow, from), find(TagEndThenTableEnd, from));
    };
    Reading reading;
    reading.record.Kind = ElementKind::Table;
    const auto values = ValuesOf(reading.record, markup::TableAttributes);
    std::size_t tries = 0;
    for (Position closing = tagEnd(attributesStart); closing != None && tries < MostTries;
         closing = tagEnd(closing + 1), ++tries) {
        // The rows first: they are remembered by place, while the attributes are copied out anew
        // for every try.
        const std::optional<TableRows>& rows = readRows(closing + markup::TagEnd.size());
        if (!rows || !isBoundary(rows->end) || (fixedEnd != None && rows->end != fixedEnd)) {
            continue;
        }
        for (std::string* value : values) {
            value->clear();
        }
        if (!readAttributes(attributesStart, closing, TableAttributes, values)) {
            continue;
        }
        reading.record.*kind::Table::Rows = std::to_string(rows->rows);
        reading.record.*kind::Table::Columns = std::to_string(rows->columns);
        reading.end = rows->end;
        return reading;
    }
    return std::nullopt;
}

const std::optional<TableRows>& PageReader::readRows(Position from) {
    const auto known = m_rows.find(from);
    if (known != m_rows.end()) {
        return known->second;
    }
    return m_rows.emplace(from, checkRows(from)).first->second;
}

// The cells of a first row "<TR><TD>row 1,col 1</TD>...</TR>" at from; nullopt when there is no
// such row.
std::optional<int> PageReader::firstRowColumns(Position from) const {
    constexpr int MostColumns = INT16_MAX;
    if (!at(from, markup::RowOpening)) {
        return std::nullopt;
    }
    Position position = from + markup::RowOpening.size();
    int cells = 0;
    for (char number[8]; at(position, FirstRowCellOpening) && cells < MostColumns; ++cells) {
        position += FirstRowCellOpening.size();
        const std::string_view digits(
            number, static_cast<std::size_t>(
                        std::to_chars(number, number + sizeof number, cells + 1).ptr - number));
        if (!at(position, digits) || !at(position + digits.size(), markup::CellClosing)) {
            return std::nullopt;
        }
        position += digits.size() + markup::CellClosing.size();
    }
    if (!at(position, markup::RowClosing)) {
        return std::nullopt;
    }
    return cells;
}

// The row openings that start in from..to-1 and end by rowsEnd.
long long PageReader::rowsOpenedIn(Position from, Position to, Position rowsEnd) const {
    const std::string_view rows = m_text.substr(0, rowsEnd);
    long long count = 0;
    for (Position row = rows.find(markup::RowOpening, from); row < to;
         row = rows.find(markup::RowOpening, row + 1)) {
        ++count;
    }
    return count;
}

// The rows opened in from..rowsEnd. Every table that starts before a table's end ends there, and
// they are tried in the order of the text: the count for the last start is kept, and only the
// stretch between it and the next start is counted.
long long PageReader::countRows(Position from, Position rowsEnd) {
    RowCount& known = m_rowCount;
    if (known.end != rowsEnd) {
        known = RowCount{rowsEnd, rowsEnd, 0};
    }
    if (from <= known.from) {
        known.rows += rowsOpenedIn(from, known.from, rowsEnd);
    } else {
        known.rows -= rowsOpenedIn(known.from, from, rowsEnd);
    }
    known.from = from;
    return known.rows;
}

// Rows "<TR><TD>row r,col c</TD>...</TR>" numbered from 1, each with as many cells as the first,
// then the table's end: what a table of some counts writes. No cell holds the table's end, so the
// rows end at the first one.
std::optional<TableRows> PageReader::checkRows(Position from) {
    const Position rowsEnd = find(TableEnd, from);
    if (rowsEnd == None) {
        return std::nullopt;
    }
    TableRows table;
    table.end = rowsEnd + TableEnd.size();
    if (rowsEnd == from) {
        return table;
    }
    const std::optional<int> columns = firstRowColumns(from);
    if (!columns) {
        return std::nullopt;
    }
    table.rows = countRows(from, rowsEnd);
    table.columns = *columns;
    if (table.rows > MaxTableCells / std::max(table.columns, 1) ||
        !writesRows(m_text.substr(from, rowsEnd - from), table)) {
        return std::nullopt;
    }
    return table;
}

// Whether the rows are those of the table's counts, compared whole with the rows written anew. Of
// the tables that end alike, only one can have as many rows as its last row's number says, so
// the others are passed over before their rows are written.
bool PageReader::writesRows(std::string_view rows, const TableRows& table) {
    m_rowsWritten.clear();
    AppendTableRow(table.rows, table.columns, m_rowsWritten);
    if (!rows.ends_with(m_rowsWritten)) {
        return false;
    }
    const ElementRecord counts = countsOf(table);
    if (rows.size() != TableRowsSize(counts)) {
        return false;
    }
    m_rowsWritten.clear();
    AppendTableRows(counts, m_rowsWritten);
    return rows == m_rowsWritten;
}

} // namespace pagesmith::reader
