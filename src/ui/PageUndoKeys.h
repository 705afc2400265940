#pragma once

#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace pagesmith::ui {

// The undo keys of a window: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y (and whatever the platform
// names Undo and Redo) redo. A text field with the focus keeps the keys while it has its own
// undo (or redo) left; otherwise they reach the window's undo and redo.
class PageUndoKeys : public QObject {
    Q_OBJECT
public:
    PageUndoKeys(QWidget& window, std::function<void()> undo, std::function<void()> redo);
    ~PageUndoKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const QList<QKeySequence>& keys, std::function<void()> action);

    QWidget& m_window;
    QAction* m_undo;
    QAction* m_redo;
};

} // namespace pagesmith::ui
