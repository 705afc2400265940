#pragma once

#include <QPlainTextEdit>
#include <QString>

class QKeyEvent;
class QMimeData;
class QTextDocument;

namespace pagesmith::ui {

// Qt lays out a line of a text box as one piece, in time that grows faster than the line, so a
// line of megabytes froze the window for minutes. A line longer than a few thousand characters
// is therefore shown in pieces of about a thousand, each a block of the box's document marked
// as going on with the line of the block before. The marks are no text: the text given back is
// the text shown, however the person edits it.

// Shows text (lines separated by '\n') in the box, long lines in pieces.
void ShowInPieces(QPlainTextEdit& box, const QString& text);

// The document's text, lines separated by '\n', pieces joined again.
QString TextOfPieces(const QTextDocument& document);

// A plain text box for such pieces. A line break typed (Enter) inside a piece starts a line of
// its own: its block is made unmarked, where Qt would copy the mark of the block it splits, in
// the same undo step (pasted text brings blocks of its own). Copied text holds the line as it
// is, without the seams.
//
// Building the document of a large text takes long (0.7 s for 16 MiB of short lines), and undo and
// redo often go back and forth between the same texts. So the document a large text was shown
// in, unchanged since, is kept when another text takes its place, and shown again at once when
// the same text comes back.
class LongLineTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // Texts of at least this many characters keep their document.
    static constexpr qsizetype KeptFrom = qsizetype{1} << 20;

    explicit LongLineTextEdit(QWidget* parent = nullptr);

    // Shows the text (lines separated by '\n'), long lines in pieces; the box's own undo starts
    // anew.
    void showText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    struct ShownText {
        QTextDocument* document = nullptr;
        QString text; // what the document was filled with; empty for a small text
    };

    void insertLineBreak();
    QTextDocument* newDocument();
    void showDocument(QTextDocument* document);

    ShownText m_shown;
    ShownText m_kept;
};

} // namespace pagesmith::ui
