/*
 * Turns one element record into its HTML fragment at the end of a caller's string. AppendElement
 * picks a render function by the record's kind, and each of them starts its fragment with a line
 * break; those for links, images and tables write nothing at all when a slot they depend on is
 * empty. RenderElement takes the same path after reserving FragmentSizeBound, so the bound affects
 * memory only and never the text.
 */
#include "html/Render.h"

#include "html/AppendPieces.h"
#include "html/Table.h"

#include <algorithm>
#include <span>

namespace pagesmith {

namespace {

// Pass the same hex here and to appendColorClosing, which writes its tag only for a non-empty
// value; different values could leave a FONT tag unpaired.
void appendColorOpening(std::string& out, const std::string& hex) {
    AppendAttribute(out, {markup::FontOpening, hex, markup::QuotedTagEnd});
}

void appendColorClosing(std::string& out, const std::string& hex) {
    if (!hex.empty()) {
        out.append(markup::FontClosing);
    }
}

// '1'..'6' for one of the six size texts, 0 for anything else.
char headingLevel(const std::string& size) {
    const auto* found = std::find(HeadingSizes.begin(), HeadingSizes.end(), size);
    // The place in the list is the level: the third size is at offset 2, and '1' + 2 gives '3'.
    return found == HeadingSizes.end() ? '\0'
                                       : static_cast<char>('1' + (found - HeadingSizes.begin()));
}

// Only "center" and "right" change the layout of headings and paragraphs.
std::string_view blockAlignment(const std::string& alignment) {
    const auto& written = markup::WrittenBlockAlignments;
    if (std::find(written.begin(), written.end(), alignment) != written.end()) {
        // This is a view into the record's own string, so it holds only while the record is
        // unchanged. The match is exact, so a different letter case counts as no alignment.
        return alignment;
    }
    return {};
}

// The attributes whose slots are not empty, and the tag's end.
void appendSlotAttributes(std::string& out, const ElementRecord& record,
                          std::span<const markup::SlotAttribute> attributes) {
    for (const markup::SlotAttribute& attribute : attributes) {
        AppendAttribute(out, {attribute.name, record.*attribute.slot});
    }
    // Written even when every slot is empty, so callers must leave the tag open and not end it
    // themselves.
    out.append(markup::TagEnd);
}

void renderHeading(const ElementRecord& record, std::string& out) {
    using Heading = kind::Heading;
    const char level = headingLevel(record.*Heading::Size);
    const std::string& hex = record.*Heading::ColorHex;
    out.append(CRLF);
    // Without a known size only the heading tags are dropped; the colour, the text and the rule
    // below are still written.
    if (level != '\0') {
        AppendPieces(out, {markup::HeadingOpening, std::string_view(&level, 1)});
        AppendAttribute(out, {markup::AlignAttribute, blockAlignment(record.*Heading::Alignment)});
        out.append(markup::TagEnd);
    }
    appendColorOpening(out, hex);
    out.append(record.*Heading::Text);
    appendColorClosing(out, hex);
    if (level != '\0') {
        AppendPieces(out, {markup::HeadingClosing, std::string_view(&level, 1), markup::TagEnd});
    }
    if (IsOn(record, Heading::RuleBelow)) {
        AppendPieces(out, {CRLF, markup::RuleTag});
    }
}

void renderParagraph(const ElementRecord& record, std::string& out) {
    using Paragraph = kind::Paragraph;
    const std::string_view alignment = blockAlignment(record.*Paragraph::Alignment);
    const std::string& text = record.*Paragraph::Text;
    const std::string& hex = record.*Paragraph::ColorHex;
    const bool bold = IsOn(record, Paragraph::Bold);
    const bool italic = IsOn(record, Paragraph::Italic);
    out.append(CRLF);
    if (!alignment.empty()) {
        AppendPieces(
            out, {markup::BlockOpening, markup::AlignAttribute, alignment, markup::TagEnd, CRLF});
    }
    // Tags open as italic, bold, colour and close in the reverse order below, so they stay nested.
    if (italic) {
        out.append(markup::ItalicOpening);
    }
    if (bold) {
        out.append(markup::BoldOpening);
    }
    appendColorOpening(out, hex);
    AppendPieces(out, {markup::ParagraphMark, text});
    // An empty paragraph gets a line break after its mark, still inside the colour and style tags.
    if (text.empty()) {
        out.append(CRLF);
    }
    appendColorClosing(out, hex);
    if (bold) {
        out.append(markup::BoldClosing);
    }
    if (italic) {
        out.append(markup::ItalicClosing);
    }
    if (!alignment.empty()) {
        AppendPieces(out, {CRLF, markup::BlockClosing});
    }
}

void renderHypertextLink(const ElementRecord& record, std::string& out) {
    using Link = kind::HypertextLink;
    // The address decides alone: a link with only an anchor name or a description writes nothing.
    if ((record.*Link::Url).empty()) {
        return;
    }
    out.append(CRLF);
    AppendTag(out, markup::LinkOpening,
              {QuotedAttribute(markup::NameAttribute, record.*Link::AnchorName),
               QuotedAttribute(markup::HrefAttribute, record.*Link::Url)});
    AppendPieces(out, {record.*Link::Description, markup::LinkClosing});
}

void renderImage(const ElementRecord& record, std::string& out) {
    using Image = kind::Image;
    if ((record.*Image::Source).empty()) {
        return;
    }
    out.append(CRLF);
    AppendPieces(
        out, {markup::ImageOpening, markup::SourceAttribute, record.*Image::Source, markup::Quote});
    appendSlotAttributes(out, record, markup::ImageAttributes);
}

void renderTable(const ElementRecord& record, std::string& out) {
    using Table = kind::Table;
    // Only emptiness is tested here. Counts that are no numbers still write a table: rows "abc"
    // gives no rows, while rows "2" with columns "abc" gives two rows without cells.
    if ((record.*Table::Rows).empty() || (record.*Table::Columns).empty()) {
        return;
    }
    out.append(CRLF);
    out.append(markup::TableOpening);
    appendSlotAttributes(out, record, markup::TableAttributes);
    // The first row follows the tag's end with no line break between; PageReader::readTable looks
    // for exactly that sequence.
    AppendTableRows(record, out);
    AppendPieces(out, {CRLF, markup::TableClosing});
}

} // namespace

std::size_t FragmentSizeBound(const ElementRecord& record) {
    // Tags, attribute names, line breaks and the fixed alignments.
    constexpr std::size_t FixedPieces = 128;
    const KindDescription* description = DescriptionOf(record.Kind);
    if (description == nullptr) {
        return 0;
    }
    std::size_t bound = FixedPieces;
    for (const Slot slot : description->copiedSlots) {
        bound += (record.*slot).size();
    }
    // Cells are generated from the counts, so slot lengths say nothing about their size: "2" rows
    // and "3" columns make six cells.
    return record.Kind == ElementKind::Table ? bound + TableRowsSize(record) : bound;
}

void AppendElement(const ElementRecord& record, std::string& out) {
    // A kind without a case here appends nothing.
    switch (record.Kind) {
    case ElementKind::Heading:
        renderHeading(record, out);
        break;
    case ElementKind::Paragraph:
        renderParagraph(record, out);
        break;
    case ElementKind::HypertextLink:
        renderHypertextLink(record, out);
        break;
    case ElementKind::Image:
        renderImage(record, out);
        break;
    case ElementKind::Table:
        renderTable(record, out);
        break;
    }
}

void RenderElement(const ElementRecord& record, std::string& out) {
    // reserve takes the total capacity, so the text already in out has to be counted too.
    out.reserve(out.size() + FragmentSizeBound(record));
    AppendElement(record, out);
}

std::string RenderElement(const ElementRecord& record) {
    std::string out;
    RenderElement(record, out);
    return out;
}

} // namespace pagesmith
