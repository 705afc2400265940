/*
 * Builds the panel that edits a paragraph and ties each field to its slot in the element record
 * through bind. Filling runs through KindPanel and then colours the text box from the same record
 * and settings. An imported file goes from the file dialog through ImportTextFile into the text
 * box, while a failure goes to the message box instead. The dialog and the message box are held by
 * reference, so both must outlive the panel.
 */
#include "ui/panels/ParagraphPanel.h"

#include "html/Commands.h"
#include "ui/ColorSwatch.h"
#include "ui/Twips.h"
#include "ui/panels/LongLines.h"
#include "ui/panels/PanelParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pagesmith::ui {

namespace {

QPushButton* makeButton(const QString& name, const QString& caption, const QRect& rect,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

// The font must be set before fitCaption, which measures the caption in the font the box then has.
// A bold caption measured in the normal font could come out too narrow and be cut off.
QCheckBox* makeStyleBox(const QString& name, const QString& caption, const QRect& rect,
                        const QFont& font, QWidget* parent) {
    QCheckBox* box = makeCheckBox(name, caption, rect, parent);
    box->setFont(font);
    fitCaption(*box);
    return box;
}

} // namespace

ParagraphPanel::ParagraphPanel(FileDialog& importDialog, MessageBox& messages, QWidget* parent)
    : KindPanel(QStringLiteral("Picture8"), parent), m_importDialog(importDialog),
      m_messages(messages) {
    // These calls set m_text, m_hex and m_swatch, which hold no valid pointer before, so nothing
    // may use the fields earlier. Qt's default tab order follows the order in which widgets are
    // created, so moving a call also moves the focus order.
    buildTextBox();
    buildTextButtons();
    buildColorFields();
    buildStyleFields();
    // Until a record is shown, the panel looks as it does for a new element.
    showSlot(*m_swatch, {});
}

void ParagraphPanel::buildTextBox() {
    QLabel* textLabel = makeTextLabel(QStringLiteral("Insert text body below:"),
                                      twipsRect(60, 60, 4575, 285), TextColor::Blue, this);
    m_text = bind(kind::Paragraph::Text, new LongLineTextEdit(this));
    // The label has no shortcut letter. The buddy link is what tells assistive tools which box it
    // names.
    textLabel->setBuddy(m_text);
    m_text->setObjectName(QStringLiteral("Text2"));
    m_text->setGeometry(twipsRect(60, 360, 4575, 2775));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key moves on to the next field. Without this it would put a tab character into the
    // text and hold the focus here.
    m_text->setTabChangesFocus(true);
}

void ParagraphPanel::buildTextButtons() {
    auto* import = makeButton(QStringLiteral("Command9"), QStringLiteral("Import File"),
                              twipsRect(60, 3240, 975, 375), this);
    import->setAccessibleDescription(
        QStringLiteral("Replaces the text with the content of a file you choose."));
    connect(import, &QPushButton::clicked, this, &ParagraphPanel::importFile);
    auto* clear = makeButton(QStringLiteral("Command10"), QStringLiteral("Clear"),
                             twipsRect(1140, 3240, 675, 375), this);
    clear->setAccessibleDescription(QStringLiteral("Empties the text."));
    connect(clear, &QPushButton::clicked, this, &ParagraphPanel::clearText);
}

void ParagraphPanel::buildColorFields() {
    m_hex = bind(kind::Paragraph::ColorHex,
                 makeLabelledLine(QStringLiteral("Text16"), twipsRect(2700, 3300, 1335, 285),
                                  QStringLiteral("Color"),
                                  {twipsToPixels(1980), TextColor::DarkRed}, this));
    // Nothing can be typed here. The number changes through showSlot or through code that reaches
    // the field by hexBox().
    m_hex->setReadOnly(true);
    m_swatch =
        bind(kind::Paragraph::ColorNumber,
             new ColorSwatch(QStringLiteral("Picture13"), twipsRect(4140, 3300, 435, 255), this));
    m_swatch->setAccessibleName(QStringLiteral("Paragraph colour"));
}

void ParagraphPanel::buildStyleFields() {
    // Each caption is drawn in the style its box switches on. The last arguments of makeFont are
    // bold, then italic. The pointers are not kept, since this class needs these boxes only
    // through their binding.
    bind(kind::Paragraph::Bold, makeStyleBox(QStringLiteral("Check2"), QStringLiteral("Boldface"),
                                             twipsRect(1200, 3780, 1215, 255),
                                             makeFont(SansSerifFamily, 8.25, true), this));
    bind(kind::Paragraph::Italic, makeStyleBox(QStringLiteral("Check3"), QStringLiteral("Italics"),
                                               twipsRect(2760, 3780, 1695, 195),
                                               makeFont(SansSerifFamily, 8.25, false, true), this));

    bind(kind::Paragraph::Alignment,
         makeLabelledCombo(QStringLiteral("Combo2"), twipsRect(1080, 4260, 1935, 315),
                           BlockAlignments, QStringLiteral("Alignment"),
                           {twipsToPixels(60), TextColor::DarkRed}, this));
}

// Within this class the text box gets its colours here alone, from the record and settings passed
// in. A change to either shows in the box after the next fill.
void ParagraphPanel::fill(const ElementRecord& record, const DocumentSettings& settings) {
    KindPanel::fill(record, settings);
    showInOwnColor(*m_text, record.*kind::Paragraph::ColorNumber, settings);
}

void ParagraphPanel::importFile() {
    const std::optional<FileDialog::Choice> choice = m_importDialog.ask();
    if (!choice) {
        return;
    }
    const ImportedText imported = ImportTextFile(choice->path);
    // The failure text decides, not the imported text: an empty file has no failure and empties
    // the box. After a cancelled dialog or a failed read the box keeps what it held.
    if (!imported.failure.empty()) {
        m_messages.show(imported.failure);
        return;
    }
    showSlot(*m_text, imported.text);
}

// Shown empty like any text, so that the text it empties keeps its document for an undo.
void ParagraphPanel::clearText() {
    m_text->showText(QString());
}

} // namespace pagesmith::ui
