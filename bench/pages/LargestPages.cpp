/*
 * Builds whole program states in memory as input for benchmarks. StateOf takes the element kind
 * from the case number, has a paragraph's text made once by ParagraphText and Repeated, and copies
 * it into every element it appends. The TextsSize overloads then measure such a state, the list's
 * by adding up its records', and PageJson turns it into JSON. No changeable data is shared between
 * calls, so a caller may alter its state freely.
 */
#include "LargestPages.h"

#include "model/ElementKinds.h"
#include "model/PageJson.h"

namespace pagesmith::bench {

namespace {

constexpr std::size_t ParagraphBytes = std::size_t(16) << 20;

// Appends whole pieces until the length is reached, then cuts the surplus; piece must not be
// empty, or the loop would never end.
std::string Repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) {
        text.append(piece);
    }
    // Cut at a character's start, so that the text stays well-formed UTF-8.
    std::size_t end = bytes;
    // If the cut falls on the last byte of a three-byte character, end steps back two and the
    // character is dropped whole. With no surplus, text[end] is the terminating null and nothing
    // is cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

// Prose with markup; the mixed text has, in every line of about 100 bytes, five characters of
// the code page beyond ASCII and three outside it (written as character references).
std::string ParagraphText(int pageCase) {
    if (pageCase == AsciiParagraphs) {
        return Repeated("The quick brown fox jumps over the lazy dog; <B>0123456789</B> & more "
                        "plain words to fill a line.\r\n",
                        ParagraphBytes);
    }
    return Repeated("Caf\u00e9 at 5\u20ac \u2014 \u4f60\u597d, na\u00efve \u201cquotes\u201d and "
                    "\U0001F600 among plain words that fill the rest of the line.\r\n",
                    ParagraphBytes);
}

} // namespace

// Names follows the order of Case, and pageCase is not checked against its bounds.
const char* CaseName(int pageCase) {
    static const char* const Names[CaseCount] = {"100 tables at the cell bound",
                                                 "100 paragraphs of 16 MiB ASCII",
                                                 "100 paragraphs of 16 MiB mixed"};
    return Names[pageCase];
}

ProgramState StateOf(int pageCase) {
    ProgramState state;
    SetDocumentDefaults(state.Settings);
    state.Settings.Title = "The largest page";
    const ElementKind kind =
        pageCase == LargestTables ? ElementKind::Table : ElementKind::Paragraph;
    const std::string text = pageCase == LargestTables ? std::string() : ParagraphText(pageCase);
    for (int i = 0; i < ElementList::MaxElements; ++i) {
        state.Elements.InsertElementAfter(state.Elements.Count, kind);
        ElementRecord& record =
            state.Elements.Items[static_cast<std::size_t>(state.Elements.Count)];
        if (kind == ElementKind::Table) {
            record.*kind::Table::Rows = "100000";
            record.*kind::Table::Columns = "1";
        } else {
            record.*kind::Paragraph::Text = text;
        }
    }
    return state;
}

std::size_t TextsSize(const ElementRecord& record) {
    std::size_t size = 0;
    for (const Slot slot : ValueSlots) {
        size += (record.*slot).size();
    }
    return size;
}

// Positions run from 1 to Count, so Items[0] is left out.
std::size_t TextsSize(const ElementList& elements) {
    std::size_t size = 0;
    for (int position = 1; position <= elements.Count; ++position) {
        size += TextsSize(elements.Items[static_cast<std::size_t>(position)]);
    }
    return size;
}

std::string PageJson(const ProgramState& state) {
    return WritePageJson({state.Elements, state.Settings, state.PagePath, state.PreviewPath});
}

} // namespace pagesmith::bench
