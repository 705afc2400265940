/*
 * Changes a page and describes the change in the same call, so that it can be taken back and made
 * again later. The step functions run an operation on the list, or compare a before with an after,
 * and return the smallest description that can restore both sides. UndoStep and RedoStep dispatch
 * on the kind of change and finish by restoring Current. A step holds positions and text offsets
 * rather than a check of the page, so steps must be undone newest first and redone in their
 * original order. JoinStores merges two neighbouring stores by rebuilding the record from before
 * both, and KeptBytes totals what a step holds on to.
 */
#include "model/PageStep.h"

#include <algorithm>
#include <utility>

namespace pagesmith {

namespace {

// Texts this short are kept whole. A store may rewrite a check box's or a colour swatch's slot
// (always a short text) without a step, since it shows the same; a whole text is right whatever
// the slot held in between, where a stretch would land in the wrong place.
constexpr std::size_t WholeBelow = 64;

std::string& slotText(ElementRecord& record, std::uint8_t slot) {
    return record.*ValueSlots.at(slot);
}

// Reduces a changed text to the one stretch between the common prefix and the common suffix.
// Inserting 3 characters at offset 10 of a 70-character text, where the neighbouring characters
// differ, gives prefix 10, suffix 60, nothing removed and 3 characters inserted. Two separate
// edits in one text become a single stretch that spans both.
SlotChange describeSlot(std::uint8_t slot, const std::string& before, const std::string& after) {
    // One short side is enough: lengths 63 and 80 are kept whole, 64 and 80 as a stretch.
    if (before.size() < WholeBelow || after.size() < WholeBelow) {
        return {slot, true, 0, before, after};
    }
    // Bounds the comparison, since mismatch gets no end for the second text and would read past it
    // if that were the shorter one.
    const std::size_t shorter = std::min(before.size(), after.size());
    const std::size_t prefix = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(shorter),
                      after.begin())
            .first -
        before.begin());
    std::size_t suffix = 0;
    // The suffix may not reach back into the prefix. For 70 and 71 equal letters the prefix is 70
    // and the suffix stays 0, so one letter is inserted at 70; without the bound the suffix would
    // also count 70 and the unsigned lengths below would wrap.
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return {slot, false, prefix, before.substr(prefix, before.size() - prefix - suffix),
            after.substr(prefix, after.size() - prefix - suffix)};
}

// Compares the value slots only, so a differing kind goes unrecorded. Equal records give a change
// with empty Slots, which callers use as the sign that nothing changed.
RecordChange describeStore(std::int16_t position, const ElementRecord& before,
                           const ElementRecord& after) {
    RecordChange change{position, {}};
    for (std::size_t slot = 0; slot < ValueSlots.size(); ++slot) {
        const std::string& old = before.*ValueSlots[slot];
        const std::string& now = after.*ValueSlots[slot];
        if (old != now) {
            change.Slots.push_back(describeSlot(static_cast<std::uint8_t>(slot), old, now));
        }
    }
    return change;
}

// Forward puts Inserted where Removed stands, backward the reverse. The same offset serves both
// ways because the text ahead of it is common to both versions. A stretch is replaced by length
// without comparing the old text, so the slot must hold the version the change starts from.
void replaceSlot(std::string& text, const SlotChange& change, bool forward) {
    const std::string& from = forward ? change.Removed : change.Inserted;
    const std::string& to = forward ? change.Inserted : change.Removed;
    if (change.Whole) {
        text = to;
    } else {
        text.replace(change.At, from.size(), to);
    }
}

// The order of the slots does not matter, as describeStore lists a slot at most once.
void applyToRecord(const RecordChange& change, ElementRecord& record, bool forward) {
    for (const SlotChange& slot : change.Slots) {
        replaceSlot(slotText(record, slot.Slot), slot, forward);
    }
}

void applyRecordChange(const RecordChange& change, ElementList& list, bool forward) {
    applyToRecord(change, list.Items.at(static_cast<std::size_t>(change.Position)), forward);
}

// Its own inverse, so undo and redo both call it with the same position.
void exchange(ElementList& list, std::int16_t upper) {
    const auto at = static_cast<std::size_t>(upper);
    std::swap(list.Items.at(at), list.Items.at(at + 1));
}

// The removed record back at its position, the elements from there on one further down.
void reinsert(ElementList& list, const ElementRemoval& removal) {
    const auto at = static_cast<std::ptrdiff_t>(removal.Position);
    // The count grows first, so that it is the end of the range to shift. With 4 elements and
    // position 2, Count becomes 5, items 2 to 4 move to 3 to 5, and the record goes to 2.
    ++list.Count;
    // Copies from the back because the ranges overlap; going forward would overwrite elements not
    // yet moved.
    std::move_backward(list.Items.begin() + at, list.Items.begin() + list.Count,
                       list.Items.begin() + list.Count + 1);
    list.Items[static_cast<std::size_t>(at)] = removal.Record;
}

// Each record goes in after the one before it, which keeps their order: three records after
// position 2 land at 3, 4 and 5. The result of the insertion is not looked at, so the caller must
// make sure that there is room for all of them.
void insertRecords(ElementList& list, std::int16_t position,
                   const std::vector<ElementRecord>& records) {
    for (const ElementRecord& record : records) {
        list.InsertElementAfter(position, record.Kind);
        ++position;
        // The insertion sets up an element of that kind only; this fills in its contents.
        list.Items[static_cast<std::size_t>(position)] = record;
    }
}

void removeRecords(ElementList& list, std::int16_t position, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // The same position each time, since the following elements move up after a deletion:
        // taking three records from after position 2 deletes position 3 three times.
        list.DeleteElement(static_cast<std::int16_t>(position + 1));
    }
}

// Joins one lambda per alternative into a single visitor. A kind of change added to the variant
// without a handler that accepts it fails to compile in the visits below.
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for compilers without class template argument deduction for aggregates (clang 14).
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The step is already built when this is called, so its values must be harmless to compute even
// when nothing changed.
std::optional<PageStep> stepIf(bool changed, PageStep step) {
    if (!changed) {
        return std::nullopt;
    }
    return step;
}

} // namespace

std::optional<PageStep> InsertElementStep(ElementList& list, std::int16_t position,
                                          ElementKind kind) {
    const std::int16_t before = list.Current;
    const bool inserted = list.InsertElementAfter(position, kind);
    // The new element's position is read from Current, which the insertion has moved to it.
    return stepIf(inserted, {ElementInsertion{list.Current, kind}, before, list.Current});
}

std::optional<PageStep> InsertElementsStep(ElementList& list, std::int16_t position,
                                           std::vector<ElementRecord> records) {
    if (position < 0 || position > list.Count) {
        return std::nullopt;
    }
    // Records beyond the free places are dropped from the end: with three places free, five
    // records become the first three. The step keeps the shortened list, so undo removes exactly
    // as many as came in.
    const auto room = static_cast<std::size_t>(ElementList::MaxElements - list.Count);
    if (records.size() > room) {
        records.resize(room);
    }
    if (records.empty()) {
        return std::nullopt;
    }
    const std::int16_t before = list.Current;
    insertRecords(list, position, records);
    return PageStep{ElementsArrival{position, std::move(records)}, before, list.Current};
}

std::optional<PageStep> MoveElementUpStep(ElementList& list, std::int16_t position) {
    const std::int16_t before = list.Current;
    // Decided before the call, from the count as it stands: the first element has none above it.
    // Moving position 3 up records an exchange with Upper 2.
    const bool moves = position >= 2 && position <= list.Count;
    list.MoveElementUp(position);
    return stepIf(moves,
                  {ElementExchange{static_cast<std::int16_t>(position - 1)}, before, list.Current});
}

std::optional<PageStep> MoveElementDownStep(ElementList& list, std::int16_t position) {
    const std::int16_t before = list.Current;
    // The last element has none below it, hence the strict comparison with Count.
    const bool moves = position >= 1 && position < list.Count;
    list.MoveElementDown(position);
    return stepIf(moves, {ElementExchange{position}, before, list.Current});
}

std::optional<PageStep> DeleteElementStep(ElementList& list, std::int16_t position) {
    const std::int16_t before = list.Current;
    // With one element, any position removes it.
    const std::int16_t removed = list.Count == 1 ? std::int16_t{1} : position;
    if (list.Count == 0 || removed < 1 || removed > list.Count) {
        return std::nullopt;
    }
    // The record is copied out before the deletion, as undo has no other source for its contents.
    // With one element and position 5, the step records position 1, which redo then deletes.
    ElementRemoval removal{removed, list.Items[static_cast<std::size_t>(removed)]};
    list.DeleteElement(position);
    return PageStep{std::move(removal), before, list.Current};
}

std::optional<PageStep> StoreRecordStep(ElementList& list, std::int16_t index,
                                        ElementRecord stored) {
    ElementRecord& record = list.Items.at(static_cast<std::size_t>(index));
    // Described before the assignment below, while the old texts are still in the record.
    RecordChange change = describeStore(index, record, stored);
    // A store that changes nothing writes nothing: leaving a field for the save dialog stores
    // while the document is being read on another thread.
    if (change.Slots.empty()) {
        return std::nullopt;
    }
    // The slots change; the kind stays.
    stored.Kind = record.Kind;
    // The whole record is moved in, which is why the kind had to be copied over first.
    record = std::move(stored);
    return PageStep{std::move(change), list.Current, list.Current};
}

// Describes settings that have already been exchanged and changes nothing itself. Current is the
// same on both sides.
std::optional<PageStep> SettingsStep(const DocumentSettings& before, const DocumentSettings& after,
                                     std::int16_t current) {
    if (before == after) {
        return std::nullopt;
    }
    return PageStep{SettingsChange{std::make_shared<const DocumentSettings>(before),
                                   std::make_shared<const DocumentSettings>(after)},
                    current, current};
}

// Returns a step without comparing the pages, so replacing a page by an equal one still counts as
// a change. Call it once the new page is in place, with copies of the old one.
PageStep PageReplacementStep(const ElementList& listBefore, const DocumentSettings& settingsBefore,
                             const ElementList& list, const DocumentSettings& settings) {
    return {PageReplacement{std::make_shared<const ElementList>(listBefore),
                            std::make_shared<const ElementList>(list),
                            std::make_shared<const DocumentSettings>(settingsBefore),
                            std::make_shared<const DocumentSettings>(settings)},
            listBefore.Current, list.Current};
}

void UndoStep(const PageStep& step, ElementList& list, DocumentSettings& settings) {
    std::visit(Overloaded{
                   [&](const RecordChange& change) { applyRecordChange(change, list, false); },
                   [&](const SettingsChange& change) { settings = *change.Before; },
                   [&](const ElementExchange& change) { exchange(list, change.Upper); },
                   [&](const ElementInsertion& change) { list.DeleteElement(change.Position); },
                   [&](const ElementRemoval& change) { reinsert(list, change); },
                   [&](const PageReplacement& change) {
                       list = *change.ElementsBefore;
                       settings = *change.SettingsBefore;
                   },
                   [&](const ElementsArrival& change) {
                       removeRecords(list, change.Position, change.Records.size());
                   },
               },
               step.Change);
    // Last, because the list operations above can move Current and a page replacement overwrites
    // the whole list.
    list.Current = step.CurrentBefore;
}

void RedoStep(const PageStep& step, ElementList& list, DocumentSettings& settings) {
    std::visit(Overloaded{
                   [&](const RecordChange& change) { applyRecordChange(change, list, true); },
                   [&](const SettingsChange& change) { settings = *change.After; },
                   [&](const ElementExchange& change) { exchange(list, change.Upper); },
                   [&](const ElementInsertion& change) {
                       // Insertion works after a position, so an element that stood at 3 is
                       // inserted after 2.
                       list.InsertElementAfter(static_cast<std::int16_t>(change.Position - 1),
                                               change.Kind);
                   },
                   [&](const ElementRemoval& change) { list.DeleteElement(change.Position); },
                   [&](const PageReplacement& change) {
                       list = *change.ElementsAfter;
                       settings = *change.SettingsAfter;
                   },
                   [&](const ElementsArrival& change) {
                       insertRecords(list, change.Position, change.Records);
                   },
               },
               step.Change);
    list.Current = step.CurrentAfter;
}

// The list must stand as the later store left it, since the joined change is worked out from the
// record as it is now. When the steps do not pair, earlier is left untouched.
bool JoinStores(PageStep& earlier, const PageStep& later, const ElementList& list) {
    auto* first = std::get_if<RecordChange>(&earlier.Change);
    const auto* second = std::get_if<RecordChange>(&later.Change);
    if (!first || !second || first->Position != second->Position ||
        earlier.CurrentAfter != later.CurrentBefore) {
        return false;
    }
    // The record before the earlier store, found by taking both back from the record as it is.
    const ElementRecord& now = list.Items.at(static_cast<std::size_t>(first->Position));
    // A copy, so that the page itself keeps its present texts.
    ElementRecord before = now;
    // The later store comes off first: the earlier one's offsets fit only the text that stood
    // between the two.
    applyToRecord(*second, before, false);
    applyToRecord(*first, before, false);
    *first = describeStore(first->Position, before, now);
    earlier.CurrentAfter = later.CurrentAfter;
    return true;
}

// Only a store can end up empty, through joining; other kinds of step answer false.
bool ChangesNothing(const PageStep& step) {
    const auto* change = std::get_if<RecordChange>(&step.Change);
    return change && change->Slots.empty();
}

namespace {

// Counts text only. A removed element's record lies inside the step, so its own size is left out
// here and added by the callers that hold records elsewhere.
std::size_t recordBytes(const ElementRecord& record) {
    std::size_t bytes = 0;
    for (const auto slot : ValueSlots) {
        bytes += (record.*slot).size();
    }
    return bytes;
}

std::size_t recordsBytes(const std::vector<ElementRecord>& records) {
    std::size_t bytes = records.size() * sizeof(ElementRecord);
    for (const ElementRecord& record : records) {
        bytes += recordBytes(record);
    }
    return bytes;
}

// Goes through all items rather than stopping at Count, since the kept copy holds the texts of the
// unused places and of record 0 too.
std::size_t listBytes(const ElementList& list) {
    std::size_t bytes = sizeof(ElementList);
    for (const ElementRecord& record : list.Items) {
        bytes += recordBytes(record);
    }
    return bytes;
}

// The structure's own size counts here because a step reaches its settings through a pointer.
std::size_t settingsBytes(const DocumentSettings& settings) {
    return sizeof(DocumentSettings) + settings.Title.size() + settings.MetaName.size() +
           settings.MetaContent.size() + settings.MetaUrl.size() + settings.MetaHttpEquiv.size();
}

std::size_t slotChangesBytes(const RecordChange& change) {
    std::size_t bytes = change.Slots.size() * sizeof(SlotChange);
    for (const SlotChange& slot : change.Slots) {
        bytes += slot.Removed.size() + slot.Inserted.size();
    }
    return bytes;
}

} // namespace

// Exchanges and insertions count as zero, as their few numbers lie within the step itself. A page
// replacement counts both pages in full, even where their texts are equal, because each is a
// separate copy.
std::size_t KeptBytes(const PageStep& step) {
    return std::visit(
        Overloaded{
            [](const RecordChange& change) { return slotChangesBytes(change); },
            [](const SettingsChange& change) {
                return settingsBytes(*change.Before) + settingsBytes(*change.After);
            },
            [](const ElementExchange&) { return std::size_t{0}; },
            [](const ElementInsertion&) { return std::size_t{0}; },
            [](const ElementRemoval& change) { return recordBytes(change.Record); },
            [](const PageReplacement& change) {
                return listBytes(*change.ElementsBefore) + listBytes(*change.ElementsAfter) +
                       settingsBytes(*change.SettingsBefore) + settingsBytes(*change.SettingsAfter);
            },
            [](const ElementsArrival& change) { return recordsBytes(change.Records); },
        },
        step.Change);
}

} // namespace pagesmith
