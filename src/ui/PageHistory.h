#pragma once

#include "model/PageStep.h"
#include "model/ProgramState.h"

#include <QObject>
#include <QUndoStack>

namespace pagesmith::ui {

// Whether the hint panel was on top before and right after a step.
struct HintShown {
    bool before = false;
    bool after = false;
};

// The page's undo history for a run: each change of the page is one step, which undo takes back
// and redo makes again. The changes are made by the commands and the panels; the history is
// told of each one made and then brings the page back. It holds the latest 1,000 steps.
class PageHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int StepLimit = 1000;

    PageHistory(ProgramState& state, QObject* parent);

    // A change made: the newest step, after which nothing is left to redo. A change that
    // continues the newest step (the URL box stores on every change) joins it instead.
    void record(PageStep step, HintShown hint, bool continuing = false);

    QUndoStack& stack() { return m_stack; }
    void undo();
    void redo();

signals:
    // Undo or redo has changed the page: the list's nodes, its selection and the panel shown
    // are to follow it; hint: the hint panel is to be on top.
    void pageRestored(bool hint);
    // Undo or redo has put a whole page in place of another, its settings too.
    void pageReplaced();

private:
    friend class PageStepCommand;
    void restore(const PageStep& step, bool forward, bool hint);

    ProgramState& m_state;
    QUndoStack m_stack;
    // What changes the page while it is being brought back is no step of its own.
    bool m_restoring = false;
};

} // namespace pagesmith::ui
