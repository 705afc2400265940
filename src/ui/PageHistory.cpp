#include "ui/PageHistory.h"

#include <QScopedValueRollback>
#include <QUndoCommand>
#include <utility>

namespace pagesmith::ui {

namespace {

// Only stores may join; every other step stands alone.
constexpr int StoreCommandId = 1;

} // namespace

// A step made already when it is recorded: the first redo, which QUndoStack runs on the push,
// changes nothing.
class PageStepCommand : public QUndoCommand {
public:
    PageStepCommand(PageHistory& history, PageStep step, HintShown hint, bool continuing)
        : m_history(history), m_step(std::move(step)), m_hint(hint), m_continuing(continuing) {}

    int id() const override {
        return std::holds_alternative<RecordChange>(m_step.Change) ? StoreCommandId : -1;
    }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* later = static_cast<const PageStepCommand*>(other);
        if (!later->m_continuing || !JoinStores(m_step, later->m_step, m_history.m_state.Elements))
            return false;
        m_hint.after = later->m_hint.after;
        setObsolete(ChangesNothing(m_step));
        return true;
    }

    void undo() override { m_history.restore(m_step, false, m_hint.before); }

    void redo() override {
        if (std::exchange(m_made, false))
            return;
        m_history.restore(m_step, true, m_hint.after);
    }

private:
    PageHistory& m_history;
    PageStep m_step;
    HintShown m_hint;
    bool m_continuing;
    bool m_made = true;
};

PageHistory::PageHistory(ProgramState& state, QObject* parent) : QObject(parent), m_state(state) {
    m_stack.setUndoLimit(StepLimit);
}

void PageHistory::record(PageStep step, HintShown hint, bool continuing) {
    if (m_restoring)
        return;
    m_stack.push(new PageStepCommand(*this, std::move(step), hint, continuing));
}

void PageHistory::undo() {
    m_stack.undo();
}

void PageHistory::redo() {
    m_stack.redo();
}

void PageHistory::restore(const PageStep& step, bool forward, bool hint) {
    const QScopedValueRollback restoring(m_restoring, true);
    if (forward)
        RedoStep(step, m_state.Elements, m_state.Settings);
    else
        UndoStep(step, m_state.Elements, m_state.Settings);
    emit pageRestored(hint);
    if (std::holds_alternative<PageReplacement>(step.Change))
        emit pageReplaced();
}

} // namespace pagesmith::ui
