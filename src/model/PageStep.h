#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pagesmith {

// One slot of a record changed by a store: the stretch at At that was Removed, and what was
// Inserted there. A Whole change holds the slot's complete texts before and after.
struct SlotChange {
    std::uint8_t Slot = 0; // 0..6: Value1..Value7
    bool Whole = false;
    std::size_t At = 0;
    std::string Removed;
    std::string Inserted;
};

// A store that changed the record at Position (0: the record the panels use while Current is 0).
struct RecordChange {
    std::int16_t Position = 0;
    std::vector<SlotChange> Slots;
};

// Document Information's OK. Held apart, so that the other steps stay small.
struct SettingsChange {
    std::shared_ptr<const DocumentSettings> Before;
    std::shared_ptr<const DocumentSettings> After;
};

// An opened page in place of the one edited: both pages whole, element list and settings.
struct PageReplacement {
    std::shared_ptr<const ElementList> ElementsBefore;
    std::shared_ptr<const ElementList> ElementsAfter;
    std::shared_ptr<const DocumentSettings> SettingsBefore;
    std::shared_ptr<const DocumentSettings> SettingsAfter;
};

// A move: the elements at Upper and Upper + 1 changed places.
struct ElementExchange {
    std::int16_t Upper = 0;
};

// A new, empty element of Kind that came to stand at Position.
struct ElementInsertion {
    std::int16_t Position = 0;
    ElementKind Kind = ElementKind::Heading;
};

// Elements dropped together: Records came to stand after Position, in order.
struct ElementsArrival {
    std::int16_t Position = 0;
    std::vector<ElementRecord> Records;
};

// The element Record taken away from Position.
struct ElementRemoval {
    std::int16_t Position = 0;
    ElementRecord Record;
};

// One change of the page that undo takes back and redo makes again. It keeps only what changed:
// the changed stretches of one record, the settings, two positions, or one inserted or removed
// element; and where Current stood before and after.
struct PageStep {
    std::variant<RecordChange, SettingsChange, ElementExchange, ElementInsertion, ElementRemoval,
                 PageReplacement, ElementsArrival>
        Change;
    std::int16_t CurrentBefore = 0;
    std::int16_t CurrentAfter = 0;
};

// The list operations, each describing what it changed; nullopt when it changed nothing.
std::optional<PageStep> InsertElementStep(ElementList& list, std::int16_t position,
                                          ElementKind kind);
// The records after the position, in order, as many as the page has room for; the last one
// inserted becomes current. nullopt when none fits or the position is outside 0..Count.
std::optional<PageStep> InsertElementsStep(ElementList& list, std::int16_t position,
                                           std::vector<ElementRecord> records);
std::optional<PageStep> MoveElementUpStep(ElementList& list, std::int16_t position);
std::optional<PageStep> MoveElementDownStep(ElementList& list, std::int16_t position);
std::optional<PageStep> DeleteElementStep(ElementList& list, std::int16_t position);
// Puts the stored slots (Value1..Value7; the kind stays) into the record at index 0..100.
std::optional<PageStep> StoreRecordStep(ElementList& list, std::int16_t index,
                                        ElementRecord stored);
// The settings as Document Information's OK left them, after what they were before.
std::optional<PageStep> SettingsStep(const DocumentSettings& before, const DocumentSettings& after,
                                     std::int16_t current);

// The page that now stands (list, settings) in place of the one before.
PageStep PageReplacementStep(const ElementList& listBefore, const DocumentSettings& settingsBefore,
                             const ElementList& list, const DocumentSettings& settings);

// Takes the step back on the page as it stood right after it, or makes it again on the page as
// it stood right before it.
void UndoStep(const PageStep& step, ElementList& list, DocumentSettings& settings);
void RedoStep(const PageStep& step, ElementList& list, DocumentSettings& settings);

// Two stores of one record, the later right after the earlier, as one step. False when they are
// no such pair. The joined step may change nothing, when the later store took the earlier back.
bool JoinStores(PageStep& earlier, const PageStep& later, const ElementList& list);
bool ChangesNothing(const PageStep& step);

// The text bytes the step keeps (and its slot changes), beyond its own size.
std::size_t KeptBytes(const PageStep& step);

} // namespace pagesmith
