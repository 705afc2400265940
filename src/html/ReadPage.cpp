#include "html/ReadPage.h"

#include "html/Document.h"
#include "html/Render.h"
#include "html/Table.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace pagesmith {

namespace {

using Position = std::size_t;
constexpr Position None = std::string_view::npos;

constexpr std::string_view DocumentStart = "<HTML>\r\n<HEAD>\r\n<TITLE>";
constexpr std::string_view TitleEnd = "</TITLE>";
constexpr std::string_view TitleEndThenMeta = "</TITLE>\r\n<META";
constexpr std::string_view HeadEnd = "\r\n</HEAD>\r\n<BODY";
constexpr std::string_view DocumentEnd = "\r\n</BODY>\r\n</HTML>";
constexpr std::string_view Rule = "\r\n<HR>";
constexpr std::string_view FontOpening = "<FONT COLOR=\"#";
constexpr std::string_view FontOpeningEnd = "\">";
constexpr std::string_view ParagraphMark = "<P>";
constexpr std::string_view BlockOpening = "<DIV ALIGN=";
constexpr std::array<std::string_view, 2> BlockOpenings = {"<DIV ALIGN=center>\r\n",
                                                           "<DIV ALIGN=right>\r\n"};
// The bytes of a block opening around its alignment.
constexpr std::size_t BlockOpeningsFixed = BlockOpening.size() + 3;
constexpr std::string_view LinkEnd = "</A>";
constexpr std::string_view ImageOpening = "\r\n<IMG SRC=\"";
constexpr std::string_view TableOpening = "\r\n<TABLE";
constexpr std::string_view TableEnd = "\r\n</TABLE>";

// The longest HexColor: six digits.
constexpr std::size_t LongestHex = 6;

// More than the reader's different search patterns (its tags, closings and markers).
constexpr std::size_t MostPatterns = 64;

// Where a text could be read in more than one way, this many readings are tried at most.
constexpr std::size_t MostTries = 8;

// The attributes of one tag in their written order: each marker opens a value, and the value
// ends where a later marker begins (split: the value's closing then that marker).
struct AttributeSet {
    std::span<const std::string_view> markers;
    std::span<const std::string_view> splits;
    std::string_view closing;
};

constexpr std::array<std::string_view, 4> MetaMarkers = {" NAME=\"", " CONTENT=\"", " URL=\"",
                                                         " HTTP-EQUIV=\""};
constexpr std::array<std::string_view, 4> MetaSplits = {"\" NAME=\"", "\" CONTENT=\"", "\" URL=\"",
                                                        "\" HTTP-EQUIV=\""};
constexpr std::array<std::string_view, 4> ImageMarkers = {
    " BORDER=", " WIDTH=", " HEIGHT=", " ALIGN="};
constexpr std::array<std::string_view, 4> QuotedImageMarkers = {
    "\" BORDER=", "\" WIDTH=", "\" HEIGHT=", "\" ALIGN="};
constexpr std::array<std::string_view, 5> TableMarkers = {
    " ALIGN=", " WIDTH=", " BORDER=", " CELLPADDING=", " CELLSPACING="};
constexpr std::array<std::string_view, 5> BodyMarkers = {" TEXT=\"#", " BGCOLOR=\"#", " LINK=\"#",
                                                         " VLINK=\"#", " ALINK=\"#"};

constexpr AttributeSet MetaAttributes{MetaMarkers, MetaSplits, "\""};
constexpr AttributeSet ImageAttributes{ImageMarkers, ImageMarkers, ""};
constexpr AttributeSet TableAttributes{TableMarkers, TableMarkers, ""};

const char* flagText(bool on) {
    return on ? "true" : "false";
}

// The closing tags of a heading: "</FONT>" when coloured, then "</Hn>" when it has a size.
const std::string& headingClosing(int level, bool colored) {
    static const std::array<std::string, 14> closings = [] {
        std::array<std::string, 14> all;
        for (std::size_t size = 0; size <= 6; ++size) {
            for (std::size_t font = 0; font <= 1; ++font) {
                std::string& closing = all[size * 2 + font];
                closing = font ? "</FONT>" : "";
                if (size > 0) {
                    closing += "</H" + std::to_string(size) + ">";
                }
            }
        }
        return all;
    }();
    return closings[static_cast<std::size_t>(level) * 2 + (colored ? 1U : 0U)];
}

// The closing tags of a paragraph, inner first: colour, bold, italic, alignment block.
enum ParagraphOption { Colored = 1, Bold = 2, Italic = 4, Block = 8 };

const std::string& paragraphClosing(int options) {
    static const std::array<std::string, 16> closings = [] {
        std::array<std::string, 16> all;
        for (int option = 0; option < 16; ++option) {
            std::string& closing = all[static_cast<std::size_t>(option)];
            closing += (option & Colored) ? "</FONT>" : "";
            closing += (option & Bold) ? "</B>" : "";
            closing += (option & Italic) ? "</I>" : "";
            closing += (option & Block) ? "\r\n</DIV>" : "";
        }
        return all;
    }();
    return closings[static_cast<std::size_t>(options)];
}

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

// Reads the decoded text of a document. Searches remember their last answer per pattern, so the
// many searches that move forward through the text cost about one pass each, whatever the text.
class PageReader {
public:
    explicit PageReader(std::string_view text)
        : m_text(text), m_regionEnd(text.size() - DocumentEnd.size()) {}

    // Fills page with the first reading found; false when there is none.
    bool read(ReadPageResult& page);

private:
    struct Memo {
        const char* pattern;
        std::size_t size;
        bool ending;
        Position from;
        Position found;
    };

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
        return position <= m_regionEnd && at(position, "\r\n");
    }

    Position scan(std::string_view pattern, bool ending, Position from, Position limit) const;
    Position search(std::string_view pattern, bool ending, Position from);
    Position find(std::string_view pattern, Position from) { return search(pattern, false, from); }
    // The end of the first occurrence at or after from that ends at a boundary.
    Position findEnding(std::string_view pattern, Position from) {
        const Position found = search(pattern, true, from);
        return found == None ? None : found + pattern.size();
    }

    Position metaTitleEnd();
    bool readHead(Position headEnd, DocumentTexts& texts);
    std::optional<Position> readBodyTag(Position from, PageColors& colors) const;
    bool readAttributes(Position from, Position to, const AttributeSet& set,
                        std::span<std::string* const> values);
    std::optional<std::string_view> readFontOpening(Position& position) const;

    bool readElements(Position from, ElementList& list);
    Reading readNext(Position from);
    Reading readSpanning(Position from, Position end);
    Position nextElementStart(Position from);
    void close(Reading& reading, Position end) const;
    std::optional<Reading> readStructured(Position start, Position fixedEnd);
    std::optional<Reading> readHeading(Position start, Position fixedEnd);
    std::optional<Reading> readParagraph(Position start, Position fixedEnd);
    std::optional<Reading> readLink(Position start, Position fixedEnd);
    bool readLinkInside(Position from, Position to, ElementRecord& record);
    std::optional<Reading> readImage(Position start, Position fixedEnd);
    bool readImageInside(Position from, Position to, ElementRecord& record);
    std::optional<Reading> readTable(Position start, Position fixedEnd);
    const std::optional<TableRows>& readRows(Position from);
    std::optional<int> firstRowColumns(Position from) const;
    std::optional<TableRows> checkRows(Position from);
    long long countRows(Position from, Position rowsEnd);
    long long rowsOpenedIn(Position from, Position to, Position rowsEnd) const;

    std::string_view m_text;
    Position m_regionEnd;
    // Every pattern the reader searches for has a place: no memory is taken while reading.
    std::array<Memo, MostPatterns> m_memos{};
    std::size_t m_memoCount = 0;
    std::optional<std::pair<Position, Reading>> m_lookahead;
    std::map<Position, std::optional<TableRows>> m_rows;
    RowCount m_rowCount;
    std::string m_rowsWritten;
    std::optional<Position> m_metaTitleEnd;
};

// The first occurrence starting in from..limit-1 (that ends at a boundary when ending).
Position PageReader::scan(std::string_view pattern, bool ending, Position from,
                          Position limit) const {
    const std::string_view window =
        limit == None ? m_text
                      : m_text.substr(0, std::min(m_text.size(), limit + pattern.size() - 1));
    for (Position found = window.find(pattern, from); found != None;
         found = window.find(pattern, found + 1)) {
        if (!ending || isBoundary(found + pattern.size())) {
            return found;
        }
        if (found + pattern.size() > m_regionEnd) {
            return None;
        }
    }
    return None;
}

Position PageReader::search(std::string_view pattern, bool ending, Position from) {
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

bool PageReader::read(ReadPageResult& page) {
    // The title may hold the head's last line; every place it occurs is tried, each in a few
    // steps, until one is followed by a BODY tag and preceded by a title and META tag.
    for (Position headEnd = find(HeadEnd, DocumentStart.size()); headEnd != None;
         headEnd = find(HeadEnd, headEnd + 1)) {
        PageColors colors;
        DocumentTexts texts;
        const std::optional<Position> bodyEnd = readBodyTag(headEnd + HeadEnd.size(), colors);
        if (!bodyEnd || !isBoundary(*bodyEnd) || !readHead(headEnd, texts)) {
            continue;
        }
        ApplyDocumentSettings(page.Settings, std::move(texts), colors);
        return readElements(*bodyEnd, page.Elements);
    }
    return false;
}

// Where the title ends if a META tag follows it: the first "</TITLE>" followed by a META tag's
// first attribute. Its first value may hold all the rest, so no later one is needed.
Position PageReader::metaTitleEnd() {
    if (!m_metaTitleEnd) {
        m_metaTitleEnd = None;
        for (Position titleEnd = find(TitleEndThenMeta, DocumentStart.size()); titleEnd != None;
             titleEnd = find(TitleEndThenMeta, titleEnd + 1)) {
            const Position metaStart = titleEnd + TitleEndThenMeta.size();
            if (std::any_of(MetaMarkers.begin(), MetaMarkers.end(),
                            [&](std::string_view marker) { return at(metaStart, marker); })) {
                m_metaTitleEnd = titleEnd;
                break;
            }
        }
    }
    return *m_metaTitleEnd;
}

// The title and the META tag between the title's start and headEnd; a META tag is preferred
// over a title that would hold one.
bool PageReader::readHead(Position headEnd, DocumentTexts& texts) {
    const Position titleStart = DocumentStart.size();
    const Position titleEnd = metaTitleEnd();
    if (titleEnd != None && titleEnd < headEnd && at(headEnd - 1, ">")) {
        const Position metaStart = titleEnd + TitleEndThenMeta.size();
        DocumentTexts read;
        if (metaStart < headEnd - 1 &&
            readAttributes(metaStart, headEnd - 1, MetaAttributes,
                           std::array{&read.MetaName, &read.MetaContent, &read.MetaUrl,
                                      &read.MetaHttpEquiv})) {
            read.Title = slice(titleStart, titleEnd);
            texts = std::move(read);
            return true;
        }
    }
    if (headEnd < titleStart + TitleEnd.size() || !at(headEnd - TitleEnd.size(), TitleEnd)) {
        return false;
    }
    texts.Title = slice(titleStart, headEnd - TitleEnd.size());
    return true;
}

// The BODY tag's colour attributes from just after "<BODY"; the position after its '>'.
std::optional<Position> PageReader::readBodyTag(Position from, PageColors& colors) const {
    const std::array<ColorValue*, 5> fields = {&colors.Text, &colors.Background,
                                               &colors.UnvisitedLink, &colors.VisitedLink,
                                               &colors.ClickedLink};
    Position position = from;
    for (std::size_t i = 0; i < BodyMarkers.size(); ++i) {
        // An attribute left out stands for an empty HexColor.
        *fields[i] = *ColorOfHex("");
        if (!at(position, BodyMarkers[i])) {
            continue;
        }
        const Position hexStart = position + BodyMarkers[i].size();
        const Position hexEnd = m_text.substr(0, hexStart + LongestHex + 1).find('"', hexStart);
        if (hexEnd == None || hexEnd == hexStart) {
            return std::nullopt;
        }
        const std::optional<ColorValue> color =
            ColorOfHex(m_text.substr(hexStart, hexEnd - hexStart));
        if (!color) {
            return std::nullopt;
        }
        *fields[i] = *color;
        position = hexEnd + 1;
    }
    if (!at(position, ">")) {
        return std::nullopt;
    }
    return position + 1;
}

// Splits from..to into the set's attributes: each present one non-empty, in order. Where a value
// could hold the next marker, it ends at the first one.
bool PageReader::readAttributes(Position from, Position to, const AttributeSet& set,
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
        Position valueEnd = valuesEnd;
        for (std::size_t later = marker + 1; later < set.markers.size(); ++later) {
            const Position split = find(set.splits[later], valueStart + 1);
            if (split != None && split + set.splits[later].size() < valuesEnd) {
                valueEnd = std::min(valueEnd, split);
            }
        }
        if (valueEnd <= valueStart) {
            return false;
        }
        *values[marker] = slice(valueStart, valueEnd);
        position = valueEnd + closing;
        next = marker + 1;
    }
    return true;
}

// A colour opening at position whose HexColor some ColorValue gives; moves past it.
std::optional<std::string_view> PageReader::readFontOpening(Position& position) const {
    if (!at(position, FontOpening)) {
        return std::nullopt;
    }
    const Position hexStart = position + FontOpening.size();
    const Position hexEnd = m_text.substr(0, hexStart + LongestHex + FontOpeningEnd.size())
                                .find(FontOpeningEnd, hexStart);
    if (hexEnd == None || hexEnd == hexStart) {
        return std::nullopt;
    }
    const std::string_view hex = m_text.substr(hexStart, hexEnd - hexStart);
    if (!ColorOfHex(hex)) {
        return std::nullopt;
    }
    position = hexEnd + FontOpeningEnd.size();
    return hex;
}

bool PageReader::readElements(Position from, ElementList& list) {
    for (Position position = from; position < m_regionEnd;) {
        if (list.Count == ElementList::MaxElements) {
            return false;
        }
        // The last element a page holds takes everything that is left.
        Reading reading = list.Count + 1 == ElementList::MaxElements
                              ? readSpanning(position, m_regionEnd)
                              : readNext(position);
        list.InsertElementAfter(list.Count, reading.record.Kind);
        list.Items[static_cast<std::size_t>(list.Count)] = std::move(reading.record);
        position = reading.end;
    }
    list.Current = list.Count > 0 ? 1 : 0;
    return true;
}

// A heading without size and colour: any text, with or without a rule.
Reading openHeading(Position start) {
    Reading reading;
    reading.record.Kind = ElementKind::Heading;
    reading.open = true;
    reading.textStart = start + CRLF.size();
    return reading;
}

Reading PageReader::readNext(Position from) {
    Reading reading;
    if (m_lookahead && m_lookahead->first == from) {
        reading = std::move(m_lookahead->second);
    } else if (std::optional<Reading> structured = readStructured(from, None)) {
        reading = std::move(*structured);
    } else {
        reading = openHeading(from);
    }
    m_lookahead.reset();
    if (!reading.open) {
        return reading;
    }
    if (reading.record.Kind == ElementKind::Paragraph) {
        // A paragraph's text may span lines and is never empty (an empty one is written as a
        // line break): it runs on to the next line that starts an element of its own.
        close(reading, nextElementStart(reading.textStart + 1));
    } else {
        // A heading's text is one line, as its field takes it; a rule may follow.
        Position end = std::min(find(CRLF, reading.textStart), m_regionEnd);
        if (at(end, Rule) && isBoundary(end + Rule.size())) {
            end += Rule.size();
        }
        close(reading, end);
    }
    return reading;
}

Reading PageReader::readSpanning(Position from, Position end) {
    Reading reading = readStructured(from, end).value_or(openHeading(from));
    if (reading.open) {
        close(reading, end);
    }
    return reading;
}

// The first place at or after from where an element of its own can be read.
Position PageReader::nextElementStart(Position from) {
    for (Position lineBreak = find(CRLF, from); lineBreak != None && lineBreak < m_regionEnd;
         lineBreak = find(CRLF, lineBreak + 1)) {
        if (std::optional<Reading> reading = readStructured(lineBreak, None)) {
            m_lookahead.emplace(lineBreak, std::move(*reading));
            return lineBreak;
        }
    }
    return m_regionEnd;
}

void PageReader::close(Reading& reading, Position end) const {
    std::string text = slice(reading.textStart, end);
    if (reading.record.Kind == ElementKind::Paragraph) {
        reading.record.Value1 = text == CRLF ? std::string() : std::move(text);
    } else {
        const bool rule = text.ends_with(Rule);
        if (rule) {
            text.resize(text.size() - Rule.size());
        }
        reading.record.Value2 = std::move(text);
        reading.record.Value5 = flagText(rule);
    }
    reading.end = end;
    reading.open = false;
}

std::optional<Reading> PageReader::readStructured(Position start, Position fixedEnd) {
    for (auto reader : {&PageReader::readParagraph, &PageReader::readHeading, &PageReader::readLink,
                        &PageReader::readImage, &PageReader::readTable}) {
        if (std::optional<Reading> reading = (this->*reader)(start, fixedEnd)) {
            return reading;
        }
    }
    return std::nullopt;
}

std::optional<Reading> PageReader::readHeading(Position start, Position fixedEnd) {
    Position position = start + CRLF.size();
    int level = 0;
    std::string_view alignment;
    if (at(position, "<H") && position + 2 < m_text.size() && m_text[position + 2] >= '1' &&
        m_text[position + 2] <= '6') {
        const int candidate = m_text[position + 2] - '0';
        for (std::string_view written : {">", " ALIGN=center>", " ALIGN=right>"}) {
            if (at(position + 3, written)) {
                level = candidate;
                alignment = written.size() > 1 ? written.substr(7, written.size() - 8) : "";
                position += 3 + written.size();
                break;
            }
        }
    }
    const Position textStartPlain = position;
    const std::optional<std::string_view> hex = readFontOpening(position);
    // A colour opening may also be the start of a sized heading's text: the reading that ends
    // first is taken, the coloured one when both end alike.
    std::optional<Reading> nearest;
    for (const bool colored : {true, false}) {
        if ((colored && !hex) || (!colored && level == 0)) {
            continue;
        }
        const Position textStart = colored ? position : textStartPlain;
        const std::string& closing = headingClosing(level, colored);
        Position end = fixedEnd;
        bool rule = false;
        if (fixedEnd == None) {
            end = findEnding(closing, textStart);
            rule = end != None && at(end, Rule) && isBoundary(end + Rule.size());
            end = (end != None && rule) ? end + Rule.size() : end;
        } else {
            rule = fixedEnd >= Rule.size() && at(fixedEnd - Rule.size(), Rule);
        }
        if (end == None || (nearest && nearest->end <= end)) {
            continue;
        }
        const Position closingEnd = end - (rule ? Rule.size() : 0);
        if (closingEnd < textStart + closing.size() || !at(closingEnd - closing.size(), closing)) {
            continue;
        }
        Reading reading;
        ElementRecord& record = reading.record;
        record.Kind = ElementKind::Heading;
        record.Value1 = level > 0 ? std::string(HeadingSizes[static_cast<std::size_t>(level - 1)])
                                  : std::string();
        record.Value2 = slice(textStart, closingEnd - closing.size());
        record.Value3 = colored ? std::string(*hex) : std::string();
        record.Value4 = std::string(alignment);
        record.Value5 = flagText(rule);
        record.Value6 = colored ? std::to_string(*ColorOfHex(*hex)) : std::string();
        reading.end = end;
        nearest = std::move(reading);
    }
    return nearest;
}

std::optional<Reading> PageReader::readParagraph(Position start, Position fixedEnd) {
    Position position = start + CRLF.size();
    int options = 0;
    std::string_view alignment;
    // One alignment block at most: a paragraph never writes two, so a line holding one is
    // another element's text when a second follows it.
    for (std::string_view opening : BlockOpenings) {
        if (at(position, opening)) {
            options |= Block;
            alignment = opening.substr(BlockOpening.size(), opening.size() - BlockOpeningsFixed);
            position += opening.size();
            break;
        }
    }
    if (at(position, "<I>")) {
        options |= Italic;
        position += 3;
    }
    if (at(position, "<B>")) {
        options |= Bold;
        position += 3;
    }
    const std::optional<std::string_view> hex = readFontOpening(position);
    options |= hex ? Colored : 0;
    if (!at(position, ParagraphMark)) {
        return std::nullopt;
    }
    const Position textStart = position + ParagraphMark.size();

    Reading reading;
    ElementRecord& record = reading.record;
    record.Kind = ElementKind::Paragraph;
    record.Value2 = hex ? std::string(*hex) : std::string();
    record.Value3 = flagText((options & Bold) != 0);
    record.Value4 = flagText((options & Italic) != 0);
    record.Value5 = std::string(alignment);
    record.Value6 = hex ? std::to_string(*ColorOfHex(*hex)) : std::string();
    const std::string& closing = paragraphClosing(options);
    if (closing.empty()) {
        reading.open = true;
        reading.textStart = textStart;
        // Its text needs at least one character before its end.
        if (textStart >= (fixedEnd == None ? m_regionEnd : fixedEnd)) {
            return std::nullopt;
        }
        return reading;
    }
    const Position end = fixedEnd == None ? findEnding(closing, textStart + 1) : fixedEnd;
    if (end == None || end < textStart + 1 + closing.size() || !at(end - closing.size(), closing)) {
        return std::nullopt;
    }
    reading.textStart = textStart;
    reading.end = end;
    const std::string text = slice(textStart, end - closing.size());
    record.Value1 = text == CRLF ? std::string() : text;
    return reading;
}

std::optional<Reading> PageReader::readLink(Position start, Position fixedEnd) {
    const Position inside = start + CRLF.size() + 2;
    if (!at(start + CRLF.size(), "<A") || !(at(inside, " NAME=\"") || at(inside, " HREF=\""))) {
        return std::nullopt;
    }
    Reading reading;
    reading.record.Kind = ElementKind::HypertextLink;
    Position end = fixedEnd == None ? findEnding(LinkEnd, inside) : fixedEnd;
    for (std::size_t tries = 0; end != None && tries < MostTries; ++tries) {
        if (end >= inside + LinkEnd.size() && at(end - LinkEnd.size(), LinkEnd) &&
            readLinkInside(inside, end - LinkEnd.size(), reading.record)) {
            reading.end = end;
            return reading;
        }
        end = fixedEnd == None ? findEnding(LinkEnd, end - LinkEnd.size() + 1) : None;
    }
    return std::nullopt;
}

// ` NAME="name"` (when named) ` HREF="url">description`, from..to.
bool PageReader::readLinkInside(Position from, Position to, ElementRecord& record) {
    constexpr std::string_view Name = " NAME=\"";
    constexpr std::string_view NameThenUrl = "\" HREF=\"";
    constexpr std::string_view Url = " HREF=\"";
    constexpr std::string_view UrlEnd = "\">";
    Position urlStart = from + Url.size();
    record.Value2.clear();
    if (at(from, Name)) {
        const Position nameStart = from + Name.size();
        const Position nameEnd = find(NameThenUrl, nameStart + 1);
        if (nameEnd == None || nameEnd >= to) {
            return false;
        }
        record.Value2 = slice(nameStart, nameEnd);
        urlStart = nameEnd + NameThenUrl.size();
    }
    const Position urlEnd = find(UrlEnd, urlStart + 1);
    if (urlStart >= to || urlEnd == None || urlEnd + UrlEnd.size() > to) {
        return false;
    }
    record.Value3 = slice(urlStart, urlEnd);
    record.Value1 = slice(urlEnd + UrlEnd.size(), to);
    return true;
}

std::optional<Reading> PageReader::readImage(Position start, Position fixedEnd) {
    if (!at(start, ImageOpening)) {
        return std::nullopt;
    }
    const Position sourceStart = start + ImageOpening.size();
    Reading reading;
    reading.record.Kind = ElementKind::Image;
    Position end = fixedEnd == None ? findEnding(">", sourceStart + 1) : fixedEnd;
    for (std::size_t tries = 0; end != None && tries < MostTries; ++tries) {
        if (end > sourceStart + 2 && m_text[end - 1] == '>' &&
            readImageInside(sourceStart, end - 1, reading.record)) {
            reading.end = end;
            return reading;
        }
        end = fixedEnd == None ? findEnding(">", end) : None;
    }
    return std::nullopt;
}

// `source"` and the bare attributes, from..to; the source ends at the first quote that a
// complete attribute list follows.
bool PageReader::readImageInside(Position from, Position to, ElementRecord& record) {
    Position sourceEnd = m_text[to - 1] == '"' && to - 1 > from ? to - 1 : None;
    for (std::size_t i = 0; i < QuotedImageMarkers.size(); ++i) {
        const Position quote = find(QuotedImageMarkers[i], from + 1);
        if (quote != None && quote + QuotedImageMarkers[i].size() < to) {
            sourceEnd = std::min(sourceEnd, quote);
        }
    }
    if (sourceEnd == None) {
        return false;
    }
    record.Value1 = slice(from, sourceEnd);
    for (std::string* value : {&record.Value2, &record.Value3, &record.Value4, &record.Value5}) {
        value->clear();
    }
    return readAttributes(
        sourceEnd + 1, to, ImageAttributes,
        std::array{&record.Value2, &record.Value3, &record.Value4, &record.Value5});
}

std::optional<Reading> PageReader::readTable(Position start, Position fixedEnd) {
    if (!at(start, TableOpening)) {
        return std::nullopt;
    }
    const Position attributesStart = start + TableOpening.size();
    const auto tagEnd = [this](Position from) {
        return std::min(find(">\r\n<TR>", from), find(">\r\n</TABLE>", from));
    };
    Reading reading;
    ElementRecord& record = reading.record;
    record.Kind = ElementKind::Table;
    std::size_t tries = 0;
    for (Position closing = tagEnd(attributesStart); closing != None && tries < MostTries;
         closing = tagEnd(closing + 1), ++tries) {
        // The rows first: they are remembered by place, while the attributes are copied out anew
        // for every try.
        const std::optional<TableRows>& rows = readRows(closing + 1);
        if (!rows || !isBoundary(rows->end) || (fixedEnd != None && rows->end != fixedEnd)) {
            continue;
        }
        for (std::string* value :
             {&record.Value3, &record.Value4, &record.Value5, &record.Value6, &record.Value7}) {
            value->clear();
        }
        if (!readAttributes(attributesStart, closing, TableAttributes,
                            std::array{&record.Value3, &record.Value4, &record.Value5,
                                       &record.Value6, &record.Value7})) {
            continue;
        }
        record.Value1 = std::to_string(rows->rows);
        record.Value2 = std::to_string(rows->columns);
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
    constexpr std::string_view CellOpening = "<TD>row 1,col ";
    constexpr std::string_view CellClosing = "</TD>";
    if (!at(from, TableRowOpening)) {
        return std::nullopt;
    }
    Position position = from + TableRowOpening.size();
    int cells = 0;
    for (char number[8]; at(position, CellOpening) && cells < MostColumns; ++cells) {
        position += CellOpening.size();
        const std::string_view digits(
            number, static_cast<std::size_t>(
                        std::to_chars(number, number + sizeof number, cells + 1).ptr - number));
        if (!at(position, digits) || !at(position + digits.size(), CellClosing)) {
            return std::nullopt;
        }
        position += digits.size() + CellClosing.size();
    }
    if (!at(position, "</TR>")) {
        return std::nullopt;
    }
    return cells;
}

// The row openings that start in from..to-1 and end by rowsEnd.
long long PageReader::rowsOpenedIn(Position from, Position to, Position rowsEnd) const {
    const std::string_view rows = m_text.substr(0, rowsEnd);
    long long count = 0;
    for (Position row = rows.find(TableRowOpening, from); row < to;
         row = rows.find(TableRowOpening, row + 1)) {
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
// rows end at the first one; they are compared whole with the rows of their counts, written anew.
// Of the tables that end alike, only one can have as many rows as its last row's number says, so
// the others are passed over before their rows are written.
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
    if (table.rows > MaxTableCells / std::max(table.columns, 1)) {
        return std::nullopt;
    }
    const std::string_view rows = m_text.substr(from, rowsEnd - from);
    m_rowsWritten.clear();
    AppendTableRow(table.rows, table.columns, m_rowsWritten);
    if (!rows.ends_with(m_rowsWritten)) {
        return std::nullopt;
    }
    ElementRecord counts;
    counts.Value1 = std::to_string(table.rows);
    counts.Value2 = std::to_string(table.columns);
    if (rows.size() != TableRowsSize(counts)) {
        return std::nullopt;
    }
    m_rowsWritten.clear();
    AppendTableRows(counts, m_rowsWritten);
    if (rows != m_rowsWritten) {
        return std::nullopt;
    }
    return table;
}

bool hasNulByte(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

// Whether the bytes end in an HTML end tag, blanks and line breaks after it aside: a page whose
// end was edited does, while one cut off may only hold the tag in a text.
bool endsInEndTag(std::string_view bytes) {
    constexpr std::string_view EndTag = "</HTML>";
    const std::size_t last = bytes.rfind(EndTag);
    return last != std::string_view::npos &&
           bytes.find_first_not_of(" \t\r\n", last + EndTag.size()) == std::string_view::npos;
}

PageRefusal classifyRefusal(std::string_view bytes) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.empty()) {
        return PageRefusal::Empty;
    }
    if (!bytes.starts_with(DocumentStart)) {
        if (DocumentStart.starts_with(bytes)) {
            return PageRefusal::Truncated;
        }
        if (hasNulByte(bytes)) {
            return PageRefusal::Binary;
        }
        if (bytes.starts_with(CRLF)) {
            return PageRefusal::PreviewFile;
        }
        if (bytes.starts_with("<HTML>") || bytes.starts_with(ByteOrderMark)) {
            return PageRefusal::HandEdited;
        }
        return PageRefusal::OtherProgram;
    }
    if (bytes.find(DocumentEnd) == std::string_view::npos && !endsInEndTag(bytes)) {
        return PageRefusal::Truncated;
    }
    return PageRefusal::HandEdited;
}

// Whether the page assembles to text. The assembled text's memory is kept for the next page read
// when it is small, as most pages are.
bool writesText(const ReadPageResult& page, std::string_view text) {
    constexpr std::size_t KeptBytes = std::size_t{64} << 10;
    thread_local std::string written;
    AssembleDocument(page.Elements, page.Settings, written);
    const bool same = written == text;
    if (written.capacity() > KeptBytes) {
        std::string().swap(written);
    }
    return same;
}

// Empties a page that was refused, as if nothing had been read.
void forgetReading(ReadPageResult& page) {
    for (std::size_t position = 1; position <= static_cast<std::size_t>(page.Elements.Count);
         ++position) {
        page.Elements.Items[position] = ElementRecord{};
    }
    page.Elements.Count = 0;
    page.Elements.Current = 0;
    page.Settings = DocumentSettings{};
}

} // namespace

ReadPageResult ReadPage(std::string_view bytes) {
    ReadPageResult page;
    // The framework's first and last lines decode to themselves (a written reference never stands
    // for a character of the code page), so a file without them is refused before it is decoded.
    const bool framed = bytes.starts_with(DocumentStart) && bytes.ends_with(DocumentEnd) &&
                        bytes.size() >= DocumentStart.size() + DocumentEnd.size();
    const std::string text = framed ? DecodeWindows1252Html(bytes) : std::string();
    // Only a reading that gives the same text back is the page.
    if (!framed || !PageReader(text).read(page) || !writesText(page, text)) {
        forgetReading(page);
        page.Refusal = classifyRefusal(bytes);
    }
    return page;
}

std::string_view RefusalText(PageRefusal refusal) {
    switch (refusal) {
    case PageRefusal::None:
        return {};
    case PageRefusal::Empty:
        return "The file is empty.";
    case PageRefusal::Binary:
        return "The file is not a text file.";
    case PageRefusal::PreviewFile:
        return "This is a preview file: it holds the page's elements without its title, META tag "
               "and colours. Open the document that \"Generate HTML Document\" saved instead.";
    case PageRefusal::OtherProgram:
        return "The file is not a page written by Corvane Pagesmith.";
    case PageRefusal::Truncated:
        return "The page is cut off: the file ends before the end of the page.";
    case PageRefusal::HandEdited:
        return "The page has been changed since Corvane Pagesmith wrote it, so it cannot be read "
               "back exactly.";
    }
    return {};
}

} // namespace pagesmith
