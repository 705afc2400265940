#pragma once

#include "model/ElementList.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// What each kind of element is: the names of its fields on the record's slots, the words its
// fields offer, its look in the list and the fields its HTML copies. Code outside the model
// reaches a slot through these names only (record.*Heading::Text), never by its number.
namespace pagesmith {

using Slot = std::string ElementRecord::*;

// The text of a yes/no field when it is on, and when it is off.
inline constexpr std::string_view FlagOn = "true";
inline constexpr std::string_view FlagOff = "false";

// The heading size texts H1..H6, as the size field offers them.
inline constexpr std::array<std::string_view, 6> HeadingSizes = {
    "H1 (Largest)", "H2 (Very Large)", "H3 (Medium)",
    "H4 (Small)",   "H5 (Very Small)", "H6 (Smallest)",
};
// The alignments a heading, a paragraph and a table offer.
inline constexpr std::array<std::string_view, 3> BlockAlignments = {"left", "center", "right"};
// The alignments an image offers.
inline constexpr std::array<std::string_view, 7> ImageAlignments = {
    "left", "center", "right", "top", "middle", "bottom", "baseline",
};

namespace kind {

struct Heading {
    static constexpr ElementKind Kind = ElementKind::Heading;
    static constexpr Slot Size = &ElementRecord::Value1;
    static constexpr Slot Text = &ElementRecord::Value2;
    static constexpr Slot ColorHex = &ElementRecord::Value3;
    static constexpr Slot Alignment = &ElementRecord::Value4;
    static constexpr Slot RuleBelow = &ElementRecord::Value5;
    static constexpr Slot ColorNumber = &ElementRecord::Value6;
};

struct Paragraph {
    static constexpr ElementKind Kind = ElementKind::Paragraph;
    static constexpr Slot Text = &ElementRecord::Value1;
    static constexpr Slot ColorHex = &ElementRecord::Value2;
    static constexpr Slot Bold = &ElementRecord::Value3;
    static constexpr Slot Italic = &ElementRecord::Value4;
    static constexpr Slot Alignment = &ElementRecord::Value5;
    static constexpr Slot ColorNumber = &ElementRecord::Value6;
};

struct HypertextLink {
    static constexpr ElementKind Kind = ElementKind::HypertextLink;
    static constexpr Slot Description = &ElementRecord::Value1;
    static constexpr Slot AnchorName = &ElementRecord::Value2;
    static constexpr Slot Url = &ElementRecord::Value3;
};

struct Image {
    static constexpr ElementKind Kind = ElementKind::Image;
    static constexpr Slot Source = &ElementRecord::Value1;
    static constexpr Slot Border = &ElementRecord::Value2;
    static constexpr Slot Width = &ElementRecord::Value3;
    static constexpr Slot Height = &ElementRecord::Value4;
    static constexpr Slot Alignment = &ElementRecord::Value5;
};

struct Table {
    static constexpr ElementKind Kind = ElementKind::Table;
    static constexpr Slot Rows = &ElementRecord::Value1;
    static constexpr Slot Columns = &ElementRecord::Value2;
    static constexpr Slot Alignment = &ElementRecord::Value3;
    static constexpr Slot Width = &ElementRecord::Value4;
    static constexpr Slot Border = &ElementRecord::Value5;
    static constexpr Slot CellPadding = &ElementRecord::Value6;
    static constexpr Slot CellSpacing = &ElementRecord::Value7;
};

} // namespace kind

// One kind as the list, the palette and the page's size bounds see it.
struct KindDescription {
    ElementKind kind;
    std::string_view nodeText;
    // 1-based index of the kind's icon in the image list.
    int iconIndex;
    // The slots whose texts the kind's HTML copies as they stand.
    std::span<const Slot> copiedSlots;
};

// The description of a page kind, or nullptr for a kind outside 0..4.
const KindDescription* DescriptionOf(ElementKind kind);
// Every page kind in the order of their numbers.
std::span<const KindDescription> PageKinds();

// The text with every line break (CR LF, a lone CR or a lone LF) as the CR LF a paragraph's
// record holds, as its text box stores it.
std::string WithRecordLineBreaks(std::string_view text);

// Whether a yes/no field holds FlagOn.
inline bool IsOn(const ElementRecord& record, Slot flag) {
    return record.*flag == FlagOn;
}

} // namespace pagesmith
