/*
 * Splits the element region of a page into element records, taking markup it cannot read in full
 * as plain text. An element starts at the line break before it, and the end of one is the start of
 * the next, so readElements moves on until the region is used up. readNext prefers a structured
 * reading and falls back on an open heading; close gives open readings their text and end. The
 * readers share one contract: with fixedEnd None they find their own end, otherwise they must end
 * exactly there.
 */
#include "html/PageReader.h"

#include <algorithm>

namespace pagesmith::reader {

namespace {

constexpr std::string_view RuleLine = markup::Join<CRLF, markup::RuleTag>;
// What follows a block's alignment.
constexpr std::string_view BlockOpeningEnd = markup::Join<markup::TagEnd, CRLF>;
constexpr std::string_view BlockAlignOpening =
    markup::Join<markup::BlockOpening, markup::AlignAttribute>;
constexpr std::string_view BlockEnd = markup::Join<CRLF, markup::BlockClosing>;
constexpr std::string_view ImageSourceOpening =
    markup::Join<CRLF, markup::ImageOpening, markup::SourceAttribute>;
constexpr std::string_view NameThenUrl = markup::Join<markup::Quote, markup::HrefAttribute>;

constexpr std::array<std::string_view, 4> ImageMarkers = {
    markup::ImageAttributes[0].name, markup::ImageAttributes[1].name,
    markup::ImageAttributes[2].name, markup::ImageAttributes[3].name};
// The source's closing quote, then a bare attribute.
constexpr std::array<std::string_view, 4> QuotedImageMarkers = {
    markup::Join<markup::Quote, markup::BorderAttribute>,
    markup::Join<markup::Quote, markup::WidthAttribute>,
    markup::Join<markup::Quote, markup::HeightAttribute>,
    markup::Join<markup::Quote, markup::AlignAttribute>,
};
// The markers double as the splits: with bare values, the next marker is itself the place where
// the value before it ends.
constexpr AttributeSet ImageAttributes{ImageMarkers, ImageMarkers, ""};

std::string flagText(bool on) {
    return std::string(on ? FlagOn : FlagOff);
}

// The closing tags of a heading: "</FONT>" when coloured, then "</Hn>" when it has a size.
const std::string& headingClosing(int level, bool colored) {
    // The strings are static because PageScanner remembers a search by the address of its pattern.
    // A closing built anew for each call could land on an old address and get another pattern's
    // answer.
    static const std::array<std::string, 14> closings = [] {
        std::array<std::string, 14> all;
        for (std::size_t size = 0; size <= 6; ++size) {
            for (std::size_t font = 0; font <= 1; ++font) {
                std::string& closing = all[size * 2 + font];
                closing = font ? markup::FontClosing : "";
                if (size > 0) {
                    closing.append(markup::HeadingClosing);
                    closing += std::to_string(size);
                    closing.append(markup::TagEnd);
                }
            }
        }
        return all;
    }();
    // Two entries per level, the coloured one second: level 2 with a colour is entry 5,
    // "</FONT></H2>". Entry 0 is empty, and readHeading skips that combination before asking for
    // it.
    return closings[static_cast<std::size_t>(level) * 2 + (colored ? 1U : 0U)];
}

// The closing tags of a paragraph, inner first: colour, bold, italic, alignment block.
enum ParagraphOption { Colored = 1, Bold = 2, Italic = 4, Block = 8 };

const std::string& paragraphClosing(int options) {
    // Static for the same reason as the heading closings. The options added together are the
    // index: Colored and Bold give 3, the colour's closing followed by the bold one. Entry 0 stays
    // empty and marks a paragraph whose end must be found from what follows it.
    static const std::array<std::string, 16> closings = [] {
        std::array<std::string, 16> all;
        for (int option = 0; option < 16; ++option) {
            std::string& closing = all[static_cast<std::size_t>(option)];
            closing.append((option & Colored) ? markup::FontClosing : "");
            closing.append((option & Bold) ? markup::BoldClosing : "");
            closing.append((option & Italic) ? markup::ItalicClosing : "");
            closing.append((option & Block) ? BlockEnd : "");
        }
        return all;
    }();
    return closings[static_cast<std::size_t>(options)];
}

// A heading without size and colour: any text, with or without a rule.
Reading openHeading(Position start) {
    Reading reading;
    reading.record.Kind = ElementKind::Heading;
    reading.open = true;
    reading.textStart = start + CRLF.size();
    return reading;
}

std::string colorNumber(std::optional<std::string_view> hex) {
    // The second dereference relies on readFontOpening, which hands out only digits that
    // ColorOfHex accepts.
    return hex ? std::to_string(*ColorOfHex(*hex)) : std::string();
}

} // namespace

bool PageReader::readElements(Position from, ElementList& list) {
    for (Position position = from; position < m_regionEnd;) {
        if (list.Count == ElementList::MaxElements) {
            return false;
        }
        // The last element a page holds takes everything that is left.
        Reading reading = list.Count + 1 == ElementList::MaxElements
                              ? readSpanning(position, m_regionEnd)
                              : readNext(position);
        // The element is added at the end, and Items is counted from 1 here, so the count after
        // the insertion is the index of the new record.
        list.InsertElementAfter(list.Count, reading.record.Kind);
        list.Items[static_cast<std::size_t>(list.Count)] = std::move(reading.record);
        position = reading.end;
    }
    // Current counts from 1 as well, with 0 for an empty list.
    list.Current = list.Count > 0 ? 1 : 0;
    return true;
}

Reading PageReader::readNext(Position from) {
    Reading reading;
    // nextElementStart had to read this element to know that the paragraph before it ends here, so
    // that reading is used instead of repeating the work. It may still be open, and is then closed
    // below like a fresh one.
    if (m_lookahead && m_lookahead->first == from) {
        reading = std::move(m_lookahead->second);
    } else if (std::optional<Reading> structured = readStructured(from, None)) {
        reading = std::move(*structured);
    } else {
        reading = openHeading(from);
    }
    // This must come before the paragraph is closed below: closing it may store a new lookahead,
    // which the following call needs.
    m_lookahead.reset();
    if (!reading.open) {
        return reading;
    }
    // The search for the paragraph's end starts one byte into its text. When the text is the line
    // break of an empty paragraph, that line break is thereby passed over and not taken for the
    // start of the next element.
    if (reading.record.Kind == ElementKind::Paragraph) {
        // A paragraph's text may span lines and is never empty (an empty one is written as a
        // line break): it runs on to the next line that starts an element of its own.
        close(reading, nextElementStart(reading.textStart + 1));
    } else {
        // A heading's text is one line, as its field takes it; a rule may follow.
        Position end = std::min(find(CRLF, reading.textStart), m_regionEnd);
        // The rule counts only when its line ends right after the tag; with more text behind it,
        // the line is left for the next element. The rule is included in the end here, and close
        // splits it off the text again.
        if (at(end, RuleLine) && isBoundary(end + RuleLine.size())) {
            end += RuleLine.size();
        }
        close(reading, end);
    }
    return reading;
}

Reading PageReader::readSpanning(Position from, Position end) {
    // Other elements' markup inside the range becomes part of this one's text, because the end is
    // given and not searched for. A structured reading that cannot end exactly at end is dropped
    // in favour of the heading.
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
        // Only structured readings count. A plain line could be read as an open heading too, but
        // then a paragraph could never hold a second line.
        if (std::optional<Reading> reading = readStructured(lineBreak, None)) {
            m_lookahead.emplace(lineBreak, std::move(*reading));
            return lineBreak;
        }
    }
    // No later element was found, so the text runs to the end of the region and no lookahead is
    // stored.
    return m_regionEnd;
}

void PageReader::close(Reading& reading, Position end) const {
    // end must not lie before textStart: the length is an unsigned difference, and a negative one
    // would wrap round and take the rest of the page.
    std::string text = slice(reading.textStart, end);
    ElementRecord& record = reading.record;
    if (record.Kind == ElementKind::Paragraph) {
        record.*kind::Paragraph::Text = text == CRLF ? std::string() : std::move(text);
    } else {
        // A rule at the very end belongs to the heading's flag, not to its text: "Title" followed
        // by the rule line gives the text "Title" with the flag on.
        const bool rule = text.ends_with(RuleLine);
        if (rule) {
            text.resize(text.size() - RuleLine.size());
        }
        record.*kind::Heading::Text = std::move(text);
        record.*kind::Heading::RuleBelow = flagText(rule);
    }
    reading.end = end;
    reading.open = false;
}

std::optional<Reading> PageReader::readStructured(Position start, Position fixedEnd) {
    // The first reader that succeeds wins, so the order matters. A coloured paragraph opens with
    // the same font tag as a coloured heading without size; were headings tried first, the
    // paragraph mark would end up in a heading's text.
    for (auto reader : {&PageReader::readParagraph, &PageReader::readHeading, &PageReader::readLink,
                        &PageReader::readImage, &PageReader::readTable}) {
        if (std::optional<Reading> reading = (this->*reader)(start, fixedEnd)) {
            return reading;
        }
    }
    return std::nullopt;
}

// A heading's opening tag "<Hn>", or "<Hn ALIGN=center>" and the like, at position: its level,
// 0 when there is none, and its alignment; moves past it.
int PageReader::readHeadingTag(Position& position, std::string_view& alignment) const {
    // Levels are single digits from 1 to the number of heading sizes, so the character can be
    // compared directly and turned into a number by subtracting '0'.
    constexpr char HighestLevel = static_cast<char>('0' + HeadingSizes.size());
    const Position levelAt = position + markup::HeadingOpening.size();
    if (!at(position, markup::HeadingOpening) || levelAt >= m_text.size() ||
        m_text[levelAt] < '1' || m_text[levelAt] > HighestLevel) {
        return 0;
    }
    const Position tagRest = levelAt + 1;
    if (at(tagRest, markup::TagEnd)) {
        position = tagRest + markup::TagEnd.size();
        return m_text[levelAt] - '0';
    }
    const Position alignmentAt = tagRest + markup::AlignAttribute.size();
    // The tag end must follow the alignment at once, so an unknown word that merely begins like a
    // known one is refused. On failure, position and alignment stay as the caller set them.
    for (const std::string_view written : markup::WrittenBlockAlignments) {
        if (at(tagRest, markup::AlignAttribute) && at(alignmentAt, written) &&
            at(alignmentAt + written.size(), markup::TagEnd)) {
            alignment = written;
            position = alignmentAt + written.size() + markup::TagEnd.size();
            return m_text[levelAt] - '0';
        }
    }
    return 0;
}

// The heading's text from textStart up to its closing tags, and the rule that may follow them.
std::optional<Reading> PageReader::readHeadingText(Position textStart, const std::string& closing,
                                                   Position fixedEnd) {
    Position end = fixedEnd;
    bool rule = false;
    if (fixedEnd == None) {
        // The closing tags count only where a line ends after them, so the same tags in the middle
        // of a line remain text.
        end = findEnding(closing, textStart);
        rule = end != None && at(end, RuleLine) && isBoundary(end + RuleLine.size());
        end = (end != None && rule) ? end + RuleLine.size() : end;
    } else {
        // With a fixed end the rule is looked for backwards from it, since nothing may follow.
        rule = fixedEnd >= RuleLine.size() && at(fixedEnd - RuleLine.size(), RuleLine);
    }
    if (end == None) {
        return std::nullopt;
    }
    // For "Hi" at 100 closed by "</FONT></H2>", which has 12 bytes, closingEnd is 114 and the text
    // is 100 to 102. Anything below 112 would let the closing overlap the opening tag. With a
    // fixed end this is also the check that the closing tags are there at all.
    const Position closingEnd = end - (rule ? RuleLine.size() : 0);
    if (closingEnd < textStart + closing.size() || !at(closingEnd - closing.size(), closing)) {
        return std::nullopt;
    }
    Reading reading;
    reading.record.Kind = ElementKind::Heading;
    reading.record.*kind::Heading::Text = slice(textStart, closingEnd - closing.size());
    reading.record.*kind::Heading::RuleBelow = flagText(rule);
    reading.end = end;
    return reading;
}

std::optional<Reading> PageReader::readHeading(Position start, Position fixedEnd) {
    Position position = start + CRLF.size();
    std::string_view alignment;
    const int level = readHeadingTag(position, alignment);
    const Position textStartPlain = position;
    // readFontOpening moves position past the colour, so the place before it is kept above for the
    // reading that treats the font tag as text.
    const std::optional<std::string_view> hex = readFontOpening(position);
    // A colour opening may also be the start of a sized heading's text: the reading that ends
    // first is taken, the coloured one when both end alike.
    std::optional<Reading> nearest;
    // In <H2> with a colour around the whole text, both closings end at the same place and the
    // coloured reading stays. If more text follows "</FONT>" before "</H2>", the coloured closing
    // can match only further on, so the plain reading ends first and wins, with the font tags kept
    // in its text.
    for (const bool colored : {true, false}) {
        if ((colored && !hex) || (!colored && level == 0)) {
            continue;
        }
        std::optional<Reading> reading = readHeadingText(colored ? position : textStartPlain,
                                                         headingClosing(level, colored), fixedEnd);
        if (!reading || (nearest && nearest->end <= reading->end)) {
            continue;
        }
        ElementRecord& record = reading->record;
        record.*kind::Heading::Size =
            level > 0 ? std::string(HeadingSizes[static_cast<std::size_t>(level - 1)])
                      : std::string();
        record.*kind::Heading::ColorHex = colored ? std::string(*hex) : std::string();
        record.*kind::Heading::Alignment = std::string(alignment);
        record.*kind::Heading::ColorNumber = colored ? colorNumber(hex) : std::string();
        nearest = std::move(reading);
    }
    return nearest;
}

// One alignment block at position at most: a paragraph never writes two, so a line holding one
// is another element's text when a second follows it. Moves past it.
bool PageReader::readBlockOpening(Position& position, std::string_view& alignment) const {
    const Position alignmentAt = position + BlockAlignOpening.size();
    if (!at(position, BlockAlignOpening)) {
        return false;
    }
    // The alignment must be followed by the complete end of the opening, line break included.
    // position and alignment change only on a match, so after a failure the caller can go on
    // reading from the same place.
    for (const std::string_view written : markup::WrittenBlockAlignments) {
        if (at(alignmentAt, written) && at(alignmentAt + written.size(), BlockOpeningEnd)) {
            alignment = written;
            position = alignmentAt + written.size() + BlockOpeningEnd.size();
            return true;
        }
    }
    return false;
}

// The paragraph's text from textStart: up to its closing tags, or open when it has none.
bool PageReader::readParagraphText(Position textStart, const std::string& closing,
                                   Position fixedEnd, Reading& reading) {
    reading.textStart = textStart;
    if (closing.empty()) {
        // The reading is handed back without an end; readNext or readSpanning must close it before
        // its record is used.
        reading.open = true;
        // Its text needs at least one character before its end.
        return textStart < (fixedEnd == None ? m_regionEnd : fixedEnd);
    }
    // Text of at least one byte is required, so the closing is searched for one byte on. An empty
    // paragraph is stored as a line break, which is turned back into an empty text below.
    const Position end = fixedEnd == None ? findEnding(closing, textStart + 1) : fixedEnd;
    if (end == None || end < textStart + 1 + closing.size() || !at(end - closing.size(), closing)) {
        return false;
    }
    reading.end = end;
    const std::string text = slice(textStart, end - closing.size());
    reading.record.*kind::Paragraph::Text = text == CRLF ? std::string() : text;
    return true;
}

std::optional<Reading> PageReader::readParagraph(Position start, Position fixedEnd) {
    Position position = start + CRLF.size();
    std::string_view alignment;
    int options = readBlockOpening(position, alignment) ? Block : 0;
    // Italic is tried before bold and neither is tried again, which fixes the nesting: an italic
    // and bold paragraph opens italic then bold, and its closing has bold then italic. In the
    // opposite order the second tag is left standing, and the check for the paragraph mark fails.
    for (const auto& [opening, option] :
         {std::pair{markup::ItalicOpening, Italic}, std::pair{markup::BoldOpening, Bold}}) {
        if (at(position, opening)) {
            options |= option;
            position += opening.size();
        }
    }
    const std::optional<std::string_view> hex = readFontOpening(position);
    options |= hex ? Colored : 0;
    if (!at(position, markup::ParagraphMark)) {
        return std::nullopt;
    }
    Reading reading;
    ElementRecord& record = reading.record;
    record.Kind = ElementKind::Paragraph;
    record.*kind::Paragraph::ColorHex = hex ? std::string(*hex) : std::string();
    record.*kind::Paragraph::Bold = flagText((options & Bold) != 0);
    record.*kind::Paragraph::Italic = flagText((options & Italic) != 0);
    record.*kind::Paragraph::Alignment = std::string(alignment);
    record.*kind::Paragraph::ColorNumber = colorNumber(hex);
    // The options collected from the opening tags select the one closing that matches them, so a
    // paragraph missing any of its closing tags is not read as one.
    if (!readParagraphText(position + markup::ParagraphMark.size(), paragraphClosing(options),
                           fixedEnd, reading)) {
        return std::nullopt;
    }
    return reading;
}

std::optional<Reading> PageReader::readLink(Position start, Position fixedEnd) {
    const Position opening = start + CRLF.size();
    const Position inside = opening + markup::LinkOpening.size();
    if (!at(opening, markup::LinkOpening) ||
        !(at(inside, markup::NameAttribute) || at(inside, markup::HrefAttribute))) {
        return std::nullopt;
    }
    constexpr std::string_view LinkEnd = markup::LinkClosing;
    Reading reading;
    reading.record.Kind = ElementKind::HypertextLink;
    Position end = fixedEnd == None ? findEnding(LinkEnd, inside) : fixedEnd;
    // A link's closing tag at a line's end may be part of its name or address, so when the inside
    // does not fit, the next such place is tried. The limit keeps a text full of closing tags from
    // being tried at length.
    for (std::size_t tries = 0; end != None && tries < MostTries; ++tries) {
        if (end >= inside + LinkEnd.size() && at(end - LinkEnd.size(), LinkEnd) &&
            readLinkInside(inside, end - LinkEnd.size(), reading.record)) {
            reading.end = end;
            return reading;
        }
        // One byte past the start of the last closing tag finds the next one. A fixed end allows a
        // single try.
        end = fixedEnd == None ? findEnding(LinkEnd, end - LinkEnd.size() + 1) : None;
    }
    return std::nullopt;
}

// ` NAME="name"` (when named) ` HREF="url">description`, from..to.
bool PageReader::readLinkInside(Position from, Position to, ElementRecord& record) {
    using Link = kind::HypertextLink;
    // This is the address of a link without a name; a name moves it further on. The name is
    // cleared because an earlier try may have filled it before failing at the address.
    Position urlStart = from + markup::HrefAttribute.size();
    (record.*Link::AnchorName).clear();
    if (at(from, markup::NameAttribute)) {
        const Position nameStart = from + markup::NameAttribute.size();
        // Starting one byte on keeps the name non-empty. The name ends only where the quote and
        // the address attribute stand together, so it may hold quotes of its own.
        const Position nameEnd = find(NameThenUrl, nameStart + 1);
        if (nameEnd == None || nameEnd >= to) {
            return false;
        }
        record.*Link::AnchorName = slice(nameStart, nameEnd);
        urlStart = nameEnd + NameThenUrl.size();
    }
    // The address needs at least one byte and ends at the first quote with a tag end, so a later
    // such pair belongs to the description. The description may be empty: the tag end may reach
    // exactly up to to.
    const Position urlEnd = find(markup::QuotedTagEnd, urlStart + 1);
    if (urlStart >= to || urlEnd == None || urlEnd + markup::QuotedTagEnd.size() > to) {
        return false;
    }
    record.*Link::Url = slice(urlStart, urlEnd);
    record.*Link::Description = slice(urlEnd + markup::QuotedTagEnd.size(), to);
    return true;
}

std::optional<Reading> PageReader::readImage(Position start, Position fixedEnd) {
    if (!at(start, ImageSourceOpening)) {
        return std::nullopt;
    }
    const Position sourceStart = start + ImageSourceOpening.size();
    Reading reading;
    reading.record.Kind = ElementKind::Image;
    Position end = fixedEnd == None ? findEnding(markup::TagEnd, sourceStart + 1) : fixedEnd;
    for (std::size_t tries = 0; end != None && tries < MostTries; ++tries) {
        // The shortest inside is one byte of source and its quote, then the tag end. With the
        // source at 50, end must be at least 53.
        if (end > sourceStart + 2 && at(end - 1, markup::TagEnd) &&
            readImageInside(sourceStart, end - 1, reading.record)) {
            reading.end = end;
            return reading;
        }
        // A tag end may also occur inside the source, so the next one at a line's end is tried,
        // starting just behind the last.
        end = fixedEnd == None ? findEnding(markup::TagEnd, end) : None;
    }
    return std::nullopt;
}

// `source"` and the bare attributes, from..to; the source ends at the first quote that a
// complete attribute list follows.
bool PageReader::readImageInside(Position from, Position to, ElementRecord& record) {
    // Without attributes the source's quote is the last byte before the tag end. None is the
    // largest position, so std::min below accepts a first marker without a special case.
    Position sourceEnd = at(to - 1, markup::Quote) && to - 1 > from ? to - 1 : None;
    for (const std::string_view marker : QuotedImageMarkers) {
        const Position quote = find(marker, from + 1);
        // The marker must leave at least one byte for its value. The earliest quote wins,
        // whichever attribute follows it, since a present attribute may be the second or third in
        // the list.
        if (quote != None && quote + marker.size() < to) {
            sourceEnd = std::min(sourceEnd, quote);
        }
    }
    if (sourceEnd == None) {
        return false;
    }
    record.*kind::Image::Source = slice(from, sourceEnd);
    const auto values = ValuesOf(record, markup::ImageAttributes);
    // readAttributes writes only the attributes it meets, so values left by an earlier try with
    // another end would otherwise survive into this one.
    for (std::string* value : values) {
        value->clear();
    }
    // The list starts right behind the source's quote. If that is already to, there are no
    // attributes and the reading succeeds with all of them empty.
    return readAttributes(sourceEnd + markup::Quote.size(), to, ImageAttributes, values);
}

} // namespace pagesmith::reader
