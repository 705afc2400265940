#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pagesmith {

// A kind as stored in a record; values outside 0..4 are representable but never part of a page.
enum class ElementKind : std::int16_t {
    Heading = 0,
    Paragraph = 1,
    HypertextLink = 2,
    Image = 3,
    Table = 4,
};

inline constexpr int ElementKindCount = 5;

// True for the five kinds a page holds (0..4).
constexpr bool IsPageKind(ElementKind kind) {
    const auto number = static_cast<int>(kind);
    return number >= 0 && number < ElementKindCount;
}

// The node text of a kind in the Home Page list ("" for a kind outside 0..4).
const char* NodeTextOf(ElementKind kind);
// The 1-based index of the kind's icon in the image list (0 for a kind outside 0..4).
int IconIndexOf(ElementKind kind);

// One page element. Every slot is text; Value6 of a heading or paragraph holds a ColorValue
// written in decimal, or the empty text.
struct ElementRecord {
    ElementKind Kind = ElementKind::Heading;
    std::string Value1;
    std::string Value2;
    std::string Value3;
    std::string Value4;
    std::string Value5;
    std::string Value6;
    std::string Value7;

    bool operator==(const ElementRecord&) const = default;
};

// The seven value slots in order, Value1 first.
inline constexpr std::array<std::string ElementRecord::*, 7> ValueSlots{
    &ElementRecord::Value1, &ElementRecord::Value2, &ElementRecord::Value3, &ElementRecord::Value4,
    &ElementRecord::Value5, &ElementRecord::Value6, &ElementRecord::Value7};

// The page: a fixed table of 101 records of which 1..Count form the page in order.
// Slot 0 is the record the panels use while Current is 0.
struct ElementList {
    static constexpr std::int16_t MaxElements = 100;

    std::array<ElementRecord, MaxElements + 1> Items{};
    std::int16_t Count = 0;
    std::int16_t Current = 0;

    // Inserts an empty element of the kind after the position (0: at the top) and makes it
    // current. Refused on a full page or a position outside 0..Count: returns false, nothing
    // changes.
    bool InsertElementAfter(std::int16_t position, ElementKind kind);
    // Exchanges the element with the one above (position 2..Count); otherwise nothing changes.
    void MoveElementUp(std::int16_t position);
    // Exchanges the element with the one below (position 1..Count-1); otherwise nothing changes.
    void MoveElementDown(std::int16_t position);
    // Removes the element at the position (1..Count; any position while the page holds one).
    void DeleteElement(std::int16_t position);
};

} // namespace pagesmith
