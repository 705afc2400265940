#include "ui/PageUndoKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <optional>
#include <utility>

namespace pagesmith::ui {

namespace {

QList<QKeySequence> withKeys(QList<QKeySequence> keys, std::initializer_list<QKeySequence> more) {
    for (const QKeySequence& key : more) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    return keys;
}

// Whether the text field has its own undo (redo) left; nullopt for a widget that is no text
// field.
std::optional<bool> fieldHasOwn(QObject* widget, bool redo) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        widget = combo->lineEdit();
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        return redo ? line->isRedoAvailable() : line->isUndoAvailable();
    }
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        const QTextDocument* text = box->document();
        return !box->isReadOnly() && (redo ? text->isRedoAvailable() : text->isUndoAvailable());
    }
    return std::nullopt;
}

} // namespace

PageUndoKeys::PageUndoKeys(QWidget& window, std::function<void()> undo, std::function<void()> redo)
    : QObject(&window), m_window(window),
      m_undo(addAction(withKeys(QKeySequence::keyBindings(QKeySequence::Undo),
                                {QKeySequence(Qt::CTRL | Qt::Key_Z)}),
                       std::move(undo))),
      m_redo(addAction(withKeys(QKeySequence::keyBindings(QKeySequence::Redo),
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                 QKeySequence(Qt::CTRL | Qt::Key_Y)}),
                       std::move(redo))) {
    qApp->installEventFilter(this);
}

PageUndoKeys::~PageUndoKeys() {
    qApp->removeEventFilter(this);
}

QAction* PageUndoKeys::addAction(const QList<QKeySequence>& keys, std::function<void()> action) {
    auto* added = new QAction(&m_window);
    added->setShortcuts(keys);
    added->setShortcutContext(Qt::WindowShortcut);
    connect(added, &QAction::triggered, this, std::move(action));
    m_window.addAction(added);
    return added;
}

// A text field takes the undo keys before any shortcut sees them; one with nothing of its own
// left to undo is kept from taking them, so that they reach the window's.
bool PageUndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
        !m_window.isAncestorOf(static_cast<QWidget*>(watched))) {
        return false;
    }
    const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
    const bool undo = m_undo->shortcuts().contains(key);
    if (!undo && !m_redo->shortcuts().contains(key)) {
        return false;
    }
    if (fieldHasOwn(watched, !undo).value_or(true)) {
        return false;
    }
    event->ignore();
    return true;
}

} // namespace pagesmith::ui
