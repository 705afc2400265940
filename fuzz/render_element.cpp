// One record of any kind, inside 0..4 or not, with arbitrary slot texts.
// Input: the kind in the last two bytes; the slots from the front, each ended by "\" and one
// other character.

#include "FuzzSupport.h"
#include "html/Render.h"
#include "html/Table.h"
#include "model/ElementKinds.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace pagesmith;
using fuzz::Require;

// A table's rows never exceed this: at most MaxTableCells cells of "<TD>row 100000,col 32767</TD>"
// and at most MaxTableCells rows of "\r\n<TR></TR>".
constexpr std::size_t LongestCell = 29;
constexpr std::size_t RowFrame = 11;
constexpr std::size_t TableRowsBound = MaxTableCells * (LongestCell + RowFrame);
// Tags, attribute names and line breaks around the slot texts.
constexpr std::size_t FixedPiecesBound = 256;

bool RendersEmpty(const ElementRecord& record) {
    switch (record.Kind) {
    case ElementKind::Heading:
    case ElementKind::Paragraph:
        return false;
    case ElementKind::HypertextLink:
        return (record.*kind::HypertextLink::Url).empty();
    case ElementKind::Image:
        return (record.*kind::Image::Source).empty();
    case ElementKind::Table:
        return (record.*kind::Table::Rows).empty() || (record.*kind::Table::Columns).empty();
    }
    return true;
}

std::size_t SlotTextSize(const ElementRecord& record) {
    std::size_t total = 0;
    for (const auto slot : ValueSlots) {
        total += (record.*slot).size();
    }
    return total;
}

std::size_t FragmentBound(const ElementRecord& record) {
    const std::size_t rows = record.Kind == ElementKind::Table ? TableRowsBound : 0;
    return FixedPiecesBound + SlotTextSize(record) + rows;
}

void CheckCopiedSlots(const ElementRecord& record, const std::string& fragment) {
    for (const Slot slot : DescriptionOf(record.Kind)->copiedSlots) {
        Require(fragment.find(record.*slot) != std::string::npos,
                "every slot the kind writes is copied");
    }
}

void CheckFragment(const ElementRecord& record, const std::string& fragment) {
    Require(IsPageKind(record.Kind) || fragment.empty(), "a kind outside 0..4 renders nothing");
    Require(fragment.empty() == RendersEmpty(record), "only an empty key slot empties a fragment");
    Require(fragment.empty() || fragment.starts_with(CRLF), "a fragment starts on a new line");
    Require(fragment.size() <= FragmentBound(record), "a fragment stays within its bound");
    Require(fragment.size() <= FragmentSizeBound(record),
            "a fragment stays within the room a page makes for it");
    if (!fragment.empty()) {
        CheckCopiedSlots(record, fragment);
    }
}

void CheckAppendForm(const ElementRecord& record, const std::string& fragment) {
    const std::string before = "text already there";
    std::string out = before;
    RenderElement(record, out);
    Require(out.size() == before.size() + fragment.size() && out.starts_with(before) &&
                out.ends_with(fragment),
            "appending adds exactly the returned fragment");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    ElementRecord record;
    record.Kind = static_cast<ElementKind>(input.ConsumeIntegral<std::int16_t>());
    fuzz::ConsumeSlots(input, record);

    const std::string fragment = RenderElement(record);
    CheckFragment(record, fragment);
    CheckAppendForm(record, fragment);
    return 0;
}
