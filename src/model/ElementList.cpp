#include "model/ElementList.h"

#include <algorithm>
#include <utility>

namespace pagesmith {

bool ElementList::InsertElementAfter(std::int16_t position, ElementKind kind) {
    if (Count >= MaxElements || position < 0 || position > Count) {
        return false;
    }
    // With Count 3 and position 1, Count becomes 4, records 2..3 move to 3..4 and slot 2 is free.
    ++Count;
    // The records below move down a slot; the one left behind in the new slot is emptied next.
    std::move_backward(Items.begin() + position + 1, Items.begin() + Count,
                       Items.begin() + Count + 1);
    ElementRecord& inserted = Items[static_cast<std::size_t>(position + 1)];
    inserted.Kind = kind;
    // On an append nothing moves, and the slot may still hold a deleted element's texts.
    for (const auto slot : ValueSlots) {
        (inserted.*slot).clear();
    }
    Current = static_cast<std::int16_t>(position + 1);
    return true;
}

void ElementList::MoveElementUp(std::int16_t position) {
    if (position < 2 || position > Count) {
        return;
    }
    const auto at = static_cast<std::size_t>(position);
    std::swap(Items[at], Items[at - 1]);
    Current = static_cast<std::int16_t>(position - 1);
}

void ElementList::MoveElementDown(std::int16_t position) {
    if (position < 1 || position >= Count) {
        return;
    }
    const auto at = static_cast<std::size_t>(position);
    std::swap(Items[at], Items[at + 1]);
    Current = static_cast<std::int16_t>(position + 1);
}

void ElementList::DeleteElement(std::int16_t position) {
    if (Count == 1) {
        Count = 0;
        Current = 0;
        return;
    }
    if (position < 1 || position > Count) {
        return;
    }
    if (position == Count) {
        --Count;
        // The element above becomes current, or 0. A deletion further up leaves Current alone.
        Current = Count;
        return;
    }
    // The last slot keeps a copy of the record that moves up out of it.
    std::copy(Items.begin() + position + 1, Items.begin() + Count + 1, Items.begin() + position);
    --Count;
}

} // namespace pagesmith
