#pragma once

#include "model/PageStep.h"
#include "model/ProgramState.h"

#include <QObject>
#include <cstddef>
#include <deque>

namespace pagesmith::ui {

// Whether the hint panel was on top before and right after a step.
struct HintShown {
    bool before = false;
    bool after = false;
};

// The page's undo history for a run: each change of the page is one step, which undo takes back
// and redo makes again. The changes are made by the commands and the panels; the history is
// told of each one made and then brings the page back. It holds the latest 1,000 steps, and
// fewer when their texts would take more than its byte budget; the newest step is always kept.
class PageHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int StepLimit = 1000;
    static constexpr std::size_t ByteBudget = std::size_t{256} << 20;

    PageHistory(ProgramState& state, QObject* parent, std::size_t byteBudget = ByteBudget);

    // A change made: the newest step, after which nothing is left to redo. A change that
    // continues the newest step (the URL box stores on every change) joins it instead.
    void record(PageStep step, HintShown hint, bool continuing = false);
    // A change of the page that is no step of its own: a store that shows nothing new.
    void recordUnseenChange();

    void undo();
    void redo();
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // The steps kept, and how many of them are made (the rest are undone).
    int count() const { return static_cast<int>(m_steps.size()); }
    int index() const { return static_cast<int>(m_done); }
    // What the kept steps take, their texts included.
    std::size_t keptBytes() const { return m_keptBytes; }
    void clear();

signals:
    // Undo or redo has changed the page: the list's nodes, its selection and the panel shown
    // are to follow it; hint: the hint panel is to be on top.
    void pageRestored(bool hint);
    // Undo or redo has put a whole page in place of another, its settings too.
    void pageReplaced();
    // The page is not what it was: a step recorded, undone or redone, or an unseen change.
    void pageChanged();

private:
    struct Entry {
        PageStep step;
        HintShown hint;
        std::size_t bytes = 0;
    };

    bool joinNewest(const PageStep& step, HintShown hint);
    void dropUndone();
    void dropOldest();
    void restore(const Entry& entry, bool forward);

    ProgramState& m_state;
    const std::size_t m_byteBudget;
    std::deque<Entry> m_steps;
    std::size_t m_done = 0;
    std::size_t m_keptBytes = 0;
    // A store may join the newest step only while that step is the latest change recorded.
    bool m_newestMayJoin = false;
    // What changes the page while it is being brought back is no step of its own.
    bool m_restoring = false;
};

} // namespace pagesmith::ui
