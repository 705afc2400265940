/*
 * Keeps the page's steps in one deque that m_done splits in two: steps below it are made, those
 * from it on are undone. Recording cuts off the undone part, joins or appends the step, then trims
 * the front to the limits. Undo and redo move m_done by one and announce the result, while
 * m_restoring makes record ignore changes that listeners cause meanwhile.
 */
#include "ui/PageHistory.h"

#include <QScopedValueRollback>
#include <utility>

namespace pagesmith::ui {

namespace {

std::size_t bytesOf(const PageStep& step) {
    return sizeof(PageStep) + KeptBytes(step);
}

} // namespace

PageHistory::PageHistory(ProgramState& state, QObject* parent, std::size_t byteBudget)
    : QObject(parent), m_state(state), m_byteBudget(byteBudget) {}

void PageHistory::record(PageStep step, HintShown hint, bool continuing) {
    if (m_restoring) {
        return;
    }
    // Comes first so that the back of the deque is the latest step made, the only one a store may
    // join. With 5 steps and 2 undone, a new step leaves 4.
    dropUndone();
    const bool joined = continuing && m_newestMayJoin && joinNewest(step, hint);
    m_newestMayJoin = true;
    if (!joined) {
        // Measured before the move below empties the step.
        const std::size_t bytes = bytesOf(step);
        m_steps.push_back({std::move(step), hint, bytes});
        m_keptBytes += bytes;
        ++m_done;
    }
    dropOldest();
    emit pageChanged();
}

void PageHistory::recordUnseenChange() {
    if (!m_restoring) {
        emit pageChanged();
    }
}

// Two stores of one record, the later continuing the earlier, are one step; one that then
// changes nothing is no step at all.
bool PageHistory::joinNewest(const PageStep& step, HintShown hint) {
    if (m_steps.empty()) {
        return false;
    }
    Entry& newest = m_steps.back();
    if (!JoinStores(newest.step, step, m_state.Elements)) {
        return false;
    }
    // Only the later state is taken over; hint.before stays that of the first store.
    newest.hint.after = hint.after;
    m_keptBytes -= newest.bytes;
    if (ChangesNothing(newest.step)) {
        m_steps.pop_back();
        --m_done;
        return true;
    }
    newest.bytes = bytesOf(newest.step);
    m_keptBytes += newest.bytes;
    return true;
}

void PageHistory::dropUndone() {
    while (m_steps.size() > m_done) {
        m_keptBytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }
}

void PageHistory::dropOldest() {
    // A single step larger than the budget stays. Lowering m_done is right only because record has
    // dropped the undone steps by now, so m_done equals the number of steps.
    while (m_steps.size() > StepLimit || (m_keptBytes > m_byteBudget && m_steps.size() > 1)) {
        m_keptBytes -= m_steps.front().bytes;
        m_steps.pop_front();
        --m_done;
    }
}

void PageHistory::clear() {
    m_steps.clear();
    m_done = 0;
    m_keptBytes = 0;
    m_newestMayJoin = false;
}

void PageHistory::undo() {
    if (!canUndo()) {
        return;
    }
    // With 3 steps made, m_done becomes 2, which is also the index of the third step, the one to
    // take back.
    --m_done;
    m_newestMayJoin = false;
    restore(m_steps[m_done], false);
}

void PageHistory::redo() {
    if (!canRedo()) {
        return;
    }
    m_newestMayJoin = false;
    const Entry& entry = m_steps[m_done++];
    restore(entry, true);
}

void PageHistory::restore(const Entry& entry, bool forward) {
    {
        const QScopedValueRollback restoring(m_restoring, true);
        if (forward) {
            RedoStep(entry.step, m_state.Elements, m_state.Settings);
        } else {
            UndoStep(entry.step, m_state.Elements, m_state.Settings);
        }
        // Slots must not call clear() here: entry refers into m_steps and is read again below.
        emit pageRestored(forward ? entry.hint.after : entry.hint.before);
        if (std::holds_alternative<PageReplacement>(entry.step.Change)) {
            emit pageReplaced();
        }
    }
    // Emitted after the block, when m_restoring is back to its old value, so changes made in
    // response are recorded again.
    emit pageChanged();
}

} // namespace pagesmith::ui
