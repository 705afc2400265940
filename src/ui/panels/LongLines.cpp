#include "ui/panels/LongLines.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>
#include <vector>

namespace pagesmith::ui {

namespace {

// Lines up to this length are laid out quickly enough whole, and stay whole.
constexpr qsizetype LongLineFrom = 4096;
constexpr qsizetype PieceChars = 1024;
// A piece ends after a blank this near its end where there is one, so that words stay whole.
constexpr qsizetype BlankSearch = 64;
constexpr int GoesOnProperty = QTextFormat::UserProperty + 1;

bool goesOn(const QTextBlock& block) {
    return block.blockFormat().boolProperty(GoesOnProperty);
}

// Where the piece of line from..lineEnd that starts at from ends.
qsizetype pieceEnd(const QString& text, qsizetype from, qsizetype lineEnd) {
    qsizetype end = from + PieceChars;
    if (end >= lineEnd) {
        return lineEnd;
    }
    const qsizetype blank =
        QStringView(text).sliced(end - BlankSearch, BlankSearch).lastIndexOf(QLatin1Char(' '));
    if (blank >= 0) {
        return end - BlankSearch + blank + 1;
    }
    // A character beyond the first plane is two code units, never parted.
    return text[end - 1].isHighSurrogate() ? end + 1 : end;
}

// The text with a '\n' between the pieces of each long line; the numbers of the blocks that go
// on with a line are added to goingOn.
QString split(const QString& text, std::vector<int>& goingOn) {
    QString shown;
    shown.reserve(text.size() + text.size() / PieceChars + 1);
    int block = 0;
    for (qsizetype lineStart = 0; lineStart <= text.size(); ++block) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0) {
            lineEnd = text.size();
        }
        qsizetype from = lineStart;
        if (lineEnd - lineStart > LongLineFrom) {
            for (qsizetype end = pieceEnd(text, from, lineEnd); end < lineEnd;
                 from = end, end = pieceEnd(text, from, lineEnd)) {
                shown.append(QStringView(text).sliced(from, end - from)).append(QLatin1Char('\n'));
                goingOn.push_back(++block);
            }
        }
        shown.append(QStringView(text).sliced(from, lineEnd - from));
        if (lineEnd < text.size()) {
            shown.append(QLatin1Char('\n'));
        }
        lineStart = lineEnd + 1;
    }
    return shown;
}

// Marked without an undo step or a change signal: the person has changed nothing.
void markGoingOn(QTextDocument& document, const std::vector<int>& blocks) {
    const QSignalBlocker quiet(&document);
    document.setUndoRedoEnabled(false);
    QTextBlockFormat format;
    format.setProperty(GoesOnProperty, true);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const int block : blocks) {
        cursor.setPosition(document.findBlockByNumber(block).position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
}

} // namespace

void ShowInPieces(QPlainTextEdit& box, const QString& text) {
    std::vector<int> goingOn;
    const QString shown = split(text, goingOn);
    box.setPlainText(shown);
    if (!goingOn.empty()) {
        markGoingOn(*box.document(), goingOn);
    }
}

QString TextOfPieces(const QTextDocument& document) {
    QString text;
    text.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && !goesOn(block)) {
            text.append(QLatin1Char('\n'));
        }
        text.append(block.text());
    }
    return text;
}

LongLineTextEdit::LongLineTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Every document shown is the box's own, so that none goes when another takes its place.
    m_shown.document = newDocument();
    setDocument(m_shown.document);
}

QTextDocument* LongLineTextEdit::newDocument() {
    auto* document = new QTextDocument(this);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    return document;
}

void LongLineTextEdit::showDocument(QTextDocument* document) {
    document->setDefaultFont(font());
    setDocument(document);
}

void LongLineTextEdit::showText(const QString& text) {
    const bool keepShown = !m_shown.text.isEmpty() && !m_shown.document->isModified();
    if (m_kept.document && !m_kept.text.isEmpty() && m_kept.text == text) {
        std::swap(m_shown, m_kept);
        if (!keepShown) {
            m_kept.text.clear();
        }
        m_shown.document->clearUndoRedoStacks();
        showDocument(m_shown.document);
        return;
    }
    if (keepShown) {
        QTextDocument* other = m_kept.document ? m_kept.document : newDocument();
        m_kept = std::exchange(m_shown, {other, {}});
        showDocument(other);
    }
    ShowInPieces(*this, text);
    document()->setModified(false);
    m_shown.text = text.size() >= KeptFrom ? text : QString();
}

void LongLineTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!lineBreak || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    insertLineBreak();
    event->accept();
}

QMimeData* LongLineTextEdit::createMimeDataFromSelection() const {
    const QString text = textCursor().selectedText();
    // Seams between pieces are paragraph separators in the selection like line breaks; only
    // those of lines that end there are kept.
    QString kept;
    kept.reserve(text.size());
    QTextBlock block = document()->findBlock(textCursor().selectionStart()).next();
    for (const QChar character : text) {
        if (character == QChar::ParagraphSeparator) {
            if (!goesOn(block)) {
                kept.append(QLatin1Char('\n'));
            }
            block = block.next();
        } else {
            kept.append(character);
        }
    }
    auto* copied = new QMimeData;
    copied->setText(kept);
    return copied;
}

// A block that starts a line, in one undo step with the selection it replaces.
void LongLineTextEdit::insertLineBreak() {
    QTextCursor cursor = textCursor();
    QTextBlockFormat lineStart = cursor.blockFormat();
    lineStart.clearProperty(GoesOnProperty);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertBlock(lineStart);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace pagesmith::ui
