#pragma once

#include "html/PageScanner.h"
#include "html/ReadPage.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

// The reader of a generated page: the framework (ReadFramework.cpp), the elements
// (ReadElements.cpp) and the tables (ReadTable.cpp). Only the reader's own files include this.
namespace pagesmith::reader {

// An element read from the text. An open one ends in a free text whose end is found after it: a
// paragraph without closing tags, or a heading without size and colour.
struct Reading {
    ElementRecord record;
    Position end = None;
    bool open = false;
    Position textStart = None;
};

struct TableRows {
    long long rows = 0;
    int columns = 0;
    Position end = None;
};

// The rows that open in from..end.
struct RowCount {
    Position end = None;
    Position from = None;
    long long rows = 0;
};

// Where the values of the element's bare attributes go, in their written order.
template <std::size_t Count>
std::array<std::string*, Count>
ValuesOf(ElementRecord& record, const std::array<markup::SlotAttribute, Count>& attributes) {
    std::array<std::string*, Count> values{};
    for (std::size_t i = 0; i < Count; ++i) {
        values[i] = &(record.*attributes[i].slot);
    }
    return values;
}

class PageReader : PageScanner {
public:
    using PageScanner::PageScanner;

    // Fills page with the first reading found; false when there is none.
    bool read(ReadPageResult& page);

private:
    Position metaTitleEnd();
    bool readHead(Position headEnd, DocumentTexts& texts);
    std::optional<Position> readBodyTag(Position from, PageColors& colors) const;

    bool readElements(Position from, ElementList& list);
    Reading readNext(Position from);
    Reading readSpanning(Position from, Position end);
    Position nextElementStart(Position from);
    void close(Reading& reading, Position end) const;
    std::optional<Reading> readStructured(Position start, Position fixedEnd);
    std::optional<Reading> readHeading(Position start, Position fixedEnd);
    int readHeadingTag(Position& position, std::string_view& alignment) const;
    std::optional<Reading> readHeadingText(Position textStart, const std::string& closing,
                                           Position fixedEnd);
    std::optional<Reading> readParagraph(Position start, Position fixedEnd);
    bool readBlockOpening(Position& position, std::string_view& alignment) const;
    bool readParagraphText(Position textStart, const std::string& closing, Position fixedEnd,
                           Reading& reading);
    std::optional<Reading> readLink(Position start, Position fixedEnd);
    bool readLinkInside(Position from, Position to, ElementRecord& record);
    std::optional<Reading> readImage(Position start, Position fixedEnd);
    bool readImageInside(Position from, Position to, ElementRecord& record);

    std::optional<Reading> readTable(Position start, Position fixedEnd);
    const std::optional<TableRows>& readRows(Position from);
    std::optional<int> firstRowColumns(Position from) const;
    std::optional<TableRows> checkRows(Position from);
    bool writesRows(std::string_view rows, const TableRows& table);
    long long countRows(Position from, Position rowsEnd);
    long long rowsOpenedIn(Position from, Position to, Position rowsEnd) const;

    std::optional<std::pair<Position, Reading>> m_lookahead;
    std::map<Position, std::optional<TableRows>> m_rows;
    RowCount m_rowCount;
    std::string m_rowsWritten;
    std::optional<Position> m_metaTitleEnd;
};

} // namespace pagesmith::reader
