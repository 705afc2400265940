/*
 * Turns one element record into its HTML fragment, appended to a caller's string. AppendElement
 * picks a renderer by the record's Kind, and the meaning of Value1 to Value7 changes with that
 * kind. A fragment starts with its own line break and ends without one, so fragments can be
 * appended one after another. FragmentSizeBound mirrors the renderers and gives RenderElement the
 * room to reserve first, so a change to what a renderer writes may need a matching change there.
 */
#include "html/Render.h"

#include "html/AppendPieces.h"
#include "html/Table.h"

#include <algorithm>

namespace pagesmith {

namespace {

// The match is exact: "True", "1" and an empty string all count as off.
bool isOn(const std::string& flag) {
    return flag == "true";
}

void appendColorOpening(std::string& out, const std::string& hex) {
    AppendAttribute(out, {"<FONT COLOR=\"#", hex, "\">"});
}

// Takes the same hex as the opening call, so that an empty color leaves no stray closing tag.
void appendColorClosing(std::string& out, const std::string& hex) {
    if (!hex.empty()) {
        out.append("</FONT>");
    }
}

// '1'..'6' for one of the six size texts, 0 for anything else.
char headingLevel(const std::string& size) {
    const auto* found = std::find(HeadingSizes.begin(), HeadingSizes.end(), size);
    // The digit comes from the position in HeadingSizes, so the order of that array matters: a
    // match at index 2 gives '3'.
    return found == HeadingSizes.end() ? '\0'
                                       : static_cast<char>('1' + (found - HeadingSizes.begin()));
}

// Only "center" and "right" change the layout of headings and paragraphs.
std::string_view blockAlignment(const std::string& alignment) {
    if (alignment == "center" || alignment == "right") {
        // The view points into the argument, so the string passed in must outlive it; the callers
        // pass fields of the record.
        return alignment;
    }
    return {};
}

void renderHeading(const ElementRecord& record, std::string& out) {
    const char level = headingLevel(record.Value1);
    out.append(CRLF);
    // Without a known size the heading tags and the alignment are dropped, but the text, its color
    // and the rule below are still written.
    if (level != '\0') {
        const std::string_view alignment = blockAlignment(record.Value4);
        AppendPieces(out, {"<H", std::string_view(&level, 1)});
        AppendAttribute(out, {" ALIGN=", alignment});
        out.push_back('>');
    }
    appendColorOpening(out, record.Value3);
    out.append(record.Value2);
    appendColorClosing(out, record.Value3);
    if (level != '\0') {
        AppendPieces(out, {"</H", std::string_view(&level, 1), ">"});
    }
    if (isOn(record.Value5)) {
        AppendPieces(out, {CRLF, "<HR>"});
    }
}

// Wrappers open in the order DIV, I, B, FONT and close in reverse, so they stay nested. The P tag
// opens inside them and gets no closing tag.
void renderParagraph(const ElementRecord& record, std::string& out) {
    const std::string_view alignment = blockAlignment(record.Value5);
    const bool bold = isOn(record.Value3);
    const bool italic = isOn(record.Value4);
    out.append(CRLF);
    if (!alignment.empty()) {
        AppendPieces(out, {"<DIV ALIGN=", alignment, ">", CRLF});
    }
    if (italic) {
        out.append("<I>");
    }
    if (bold) {
        out.append("<B>");
    }
    appendColorOpening(out, record.Value2);
    AppendPieces(out, {"<P>", record.Value1});
    if (record.Value1.empty()) {
        out.append(CRLF);
    }
    appendColorClosing(out, record.Value2);
    if (bold) {
        out.append("</B>");
    }
    if (italic) {
        out.append("</I>");
    }
    if (!alignment.empty()) {
        AppendPieces(out, {CRLF, "</DIV>"});
    }
}

void renderHypertextLink(const ElementRecord& record, std::string& out) {
    // Returning before the line break means a link without a target leaves no trace in the output,
    // not even a blank line.
    if (record.Value3.empty()) {
        return;
    }
    out.append(CRLF);
    AppendTag(
        out, "<A",
        {QuotedAttribute(" NAME=\"", record.Value2), QuotedAttribute(" HREF=\"", record.Value3)});
    AppendPieces(out, {record.Value1, "</A>"});
}

void renderImage(const ElementRecord& record, std::string& out) {
    if (record.Value1.empty()) {
        return;
    }
    out.append(CRLF);
    AppendTag(out, "<IMG",
              {QuotedAttribute(" SRC=\"", record.Value1),
               {" BORDER=", record.Value2},
               {" WIDTH=", record.Value3},
               {" HEIGHT=", record.Value4},
               {" ALIGN=", record.Value5}});
}

void renderTable(const ElementRecord& record, std::string& out) {
    // Both values must be filled before anything is written, so AppendTableRows is never reached
    // with either one empty.
    if (record.Value1.empty() || record.Value2.empty()) {
        return;
    }
    out.append(CRLF);
    AppendTag(out, "<TABLE",
              {{" ALIGN=", record.Value3},
               {" WIDTH=", record.Value4},
               {" BORDER=", record.Value5},
               {" CELLPADDING=", record.Value6},
               {" CELLSPACING=", record.Value7}});
    AppendTableRows(record, out);
    AppendPieces(out, {CRLF, "</TABLE>"});
}

} // namespace

// An upper bound, not the exact length: a link with no target still counts its text though nothing
// is written. Heading and paragraph alignments are left out of the sums because blockAlignment
// lets through at most six characters, which FixedPieces covers; image and table alignments are
// written as given and so are counted.
std::size_t FragmentSizeBound(const ElementRecord& record) {
    // Tags, attribute names, line breaks and the fixed alignments.
    constexpr std::size_t FixedPieces = 128;
    switch (record.Kind) {
    case ElementKind::Heading:
        return FixedPieces + record.Value2.size() + record.Value3.size();
    case ElementKind::Paragraph:
        return FixedPieces + record.Value1.size() + record.Value2.size();
    case ElementKind::HypertextLink:
        return FixedPieces + record.Value1.size() + record.Value2.size() + record.Value3.size();
    case ElementKind::Image:
        return FixedPieces + record.Value1.size() + record.Value2.size() + record.Value3.size() +
               record.Value4.size() + record.Value5.size();
    case ElementKind::Table:
        return FixedPieces + record.Value3.size() + record.Value4.size() + record.Value5.size() +
               record.Value6.size() + record.Value7.size() + TableRowsSize(record);
    }
    // Reached only for a Kind outside the cases above, for which AppendElement writes nothing
    // either.
    return 0;
}

// Reserves nothing itself, so a caller with many elements can add up their bounds, reserve once
// and then append.
void AppendElement(const ElementRecord& record, std::string& out) {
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
