/*
 * Keeps one constant table of the page kinds, which the lookups by kind read, and brings a text's
 * line breaks into the form records hold. DescriptionOf does the range check for the other
 * lookups, which fall back to "" or 0 on its nullptr.
 */
#include "model/ElementKinds.h"

#include <algorithm>

namespace pagesmith {

namespace {

constexpr std::array<Slot, 2> HeadingCopied{kind::Heading::Text, kind::Heading::ColorHex};
constexpr std::array<Slot, 2> ParagraphCopied{kind::Paragraph::Text, kind::Paragraph::ColorHex};
constexpr std::array<Slot, 3> LinkCopied{kind::HypertextLink::Description,
                                         kind::HypertextLink::AnchorName, kind::HypertextLink::Url};
constexpr std::array<Slot, 5> ImageCopied{kind::Image::Source, kind::Image::Border,
                                          kind::Image::Width, kind::Image::Height,
                                          kind::Image::Alignment};
// Rows and Columns are not listed: the HTML reads them as counts instead of copying their text.
constexpr std::array<Slot, 5> TableCopied{kind::Table::Alignment, kind::Table::Width,
                                          kind::Table::Border, kind::Table::CellPadding,
                                          kind::Table::CellSpacing};

// Entries must stay in the order of the ElementKind numbers, because DescriptionOf indexes by
// them: Image is 3, so it is the fourth entry.
constexpr std::array<KindDescription, ElementKindCount> Descriptions{{
    {ElementKind::Heading, "Heading", 1, HeadingCopied},
    {ElementKind::Paragraph, "Paragraph", 2, ParagraphCopied},
    {ElementKind::HypertextLink, "Hypertext Link", 3, LinkCopied},
    {ElementKind::Image, "Image", 4, ImageCopied},
    {ElementKind::Table, "Table", 5, TableCopied},
}};

} // namespace

const KindDescription* DescriptionOf(ElementKind kind) {
    return IsPageKind(kind) ? &Descriptions[static_cast<std::size_t>(kind)] : nullptr;
}

std::span<const KindDescription> PageKinds() {
    return Descriptions;
}

const char* NodeTextOf(ElementKind kind) {
    const KindDescription* description = DescriptionOf(kind);
    // Every node text is a literal, so its view ends in a NUL.
    return description ? description->nodeText.data() : "";
}

// Works break by break: "a\n\rb" holds a lone LF and then a lone CR, so it becomes "a\r\n\r\nb".
std::string WithRecordLineBreaks(std::string_view text) {
    std::string record;
    record.reserve(text.size());
    while (!text.empty()) {
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
        record.append(text.substr(0, lineEnd));
        if (lineEnd == text.size()) {
            break;
        }
        record.append("\r\n");
        // A CR LF pair is removed as one break, or its LF would add a second; at the text's end
        // substr just yields fewer characters.
        const bool crlf = text.substr(lineEnd, 2) == "\r\n";
        text.remove_prefix(lineEnd + (crlf ? 2 : 1));
    }
    return record;
}

int IconIndexOf(ElementKind kind) {
    const KindDescription* description = DescriptionOf(kind);
    return description ? description->iconIndex : 0;
}

} // namespace pagesmith
