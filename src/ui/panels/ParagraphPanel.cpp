#include "ui/panels/ParagraphPanel.h"

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "ui/Twips.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/PanelParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pagesmith::ui {

namespace {

constexpr ColorValue Blue = 0x00C00000;
constexpr ColorValue DarkRed = 0x000000C0;
// Anything larger is no paragraph, and a pipe or device is no file: both are refused.
constexpr std::size_t MaxImportBytes = 16 * 1024 * 1024;

// The record keeps CRLF line breaks; the text box works with "\n". A lone CR or LF in a record
// still shows as a line break.
QString lineBreaksForBox(const std::string& slot) {
    QString text = QString::fromStdString(slot);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string lineBreaksForRecord(const QPlainTextEdit& box) {
    // The raw text keeps non-breaking spaces, which plain text would turn into blanks.
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

QPushButton* makeButton(const QString& name, const QString& caption, const QRect& rect,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

} // namespace

ParagraphPanel::ParagraphPanel(FileDialog& importDialog, MessageBox& messages, QWidget* parent)
    : KindPanel(QStringLiteral("Picture8"), parent), m_importDialog(importDialog),
      m_messages(messages) {
    makeTextLabel(QStringLiteral("Insert text body below:"), twipsRect(60, 60, 4575, 285), Blue,
                  this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text2"));
    m_text->setGeometry(twipsRect(60, 360, 4575, 2775));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setTabChangesFocus(true);

    auto* import = makeButton(QStringLiteral("Command9"), QStringLiteral("Import File"),
                              twipsRect(60, 3240, 975, 375), this);
    connect(import, &QPushButton::clicked, this, &ParagraphPanel::importFile);
    auto* clear = makeButton(QStringLiteral("Command10"), QStringLiteral("Clear"),
                             twipsRect(1140, 3240, 675, 375), this);
    connect(clear, &QPushButton::clicked, this, &ParagraphPanel::clearText);

    m_hex = makeLineEdit(QStringLiteral("Text16"), twipsRect(2700, 3300, 1335, 285), this);
    m_hex->setReadOnly(true);
    makeFieldLabel(QStringLiteral("Color"), m_hex->geometry(), twipsToPixels(1980), DarkRed, this);
    m_swatch = new ColorSwatch(QStringLiteral("Picture13"), twipsRect(4140, 3300, 435, 255), this);

    m_bold = makeCheckBox(QStringLiteral("Check2"), QStringLiteral("Boldface"),
                          twipsRect(1200, 3780, 1215, 255), this);
    m_bold->setFont(makeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    fitCaption(*m_bold);
    m_italic = makeCheckBox(QStringLiteral("Check3"), QStringLiteral("Italics"),
                            twipsRect(2760, 3780, 1695, 195), this);
    m_italic->setFont(makeFont(QStringLiteral("MS Sans Serif"), 8.25, false, true));
    fitCaption(*m_italic);

    m_alignment = makeComboBox(
        QStringLiteral("Combo2"), twipsRect(1080, 4260, 1935, 315),
        {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, this);
    makeFieldLabel(QStringLiteral("Alignment"), m_alignment->geometry(), twipsToPixels(60), DarkRed,
                   this);

    // Until a record is shown, the panel looks as it does for a new element.
    showSlotColor(*m_swatch, {});
    storeOnFocusLoss({m_text, m_hex, m_bold, m_italic, m_alignment});
}

void ParagraphPanel::fill(const ElementRecord& record, const DocumentSettings& settings) {
    showText(record.Value1);
    setLineText(*m_hex, record.Value2);
    setChecked(*m_bold, record.Value3);
    setChecked(*m_italic, record.Value4);
    setComboText(*m_alignment, record.Value5);
    showSlotColor(*m_swatch, record.Value6);
    setBoxColors(*m_text, textColorOf(record.Value6, settings), settings.BackgroundColor);
}

void ParagraphPanel::store(ElementRecord& record) const {
    record.Value1 = lineBreaksForRecord(*m_text);
    record.Value2 = lineText(*m_hex);
    record.Value3 = checkText(*m_bold);
    record.Value4 = checkText(*m_italic);
    record.Value5 = comboText(*m_alignment);
    record.Value6 = std::to_string(m_swatch->colorValue());
    record.Value7.clear();
}

void ParagraphPanel::importFile() {
    const std::optional<FileDialog::Choice> choice = m_importDialog.ask();
    if (!choice)
        return;
    const ReadResult read = ReadWholeFile(choice->path, MaxImportBytes);
    if (!read.status.ok()) {
        m_messages.show("The file \"" + choice->path + "\" could not be imported.\n" +
                        read.status.error);
        return;
    }
    showText(DecodeWindows1252(read.bytes));
}

void ParagraphPanel::clearText() {
    m_text->clear();
}

void ParagraphPanel::showText(const std::string& slot) {
    m_text->setPlainText(lineBreaksForBox(slot));
}

} // namespace pagesmith::ui
