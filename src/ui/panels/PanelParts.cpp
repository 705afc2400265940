/*
 * Makes the labels and fields the panels are built from, and translates between the text of a
 * record's slot and what a field shows. For each type of field, showSlot() puts a slot into it and
 * slotText() reads it back. The way back may normalise: flags, colour numbers and line breaks
 * return in one fixed form, whatever the slot held before. showAlike() therefore compares flags
 * and colours by what is shown, not by their text.
 */
#include "ui/panels/PanelParts.h"

#include "model/ElementKinds.h"
#include "platform/qt/QtColor.h"
#include "ui/AccessibleComboBox.h"
#include "ui/ColorSwatch.h"
#include "ui/panels/LongLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace pagesmith::ui {

namespace {

// Slot texts have no length limit; a line edit would cut them at 32767 characters.
constexpr int UnlimitedLength = std::numeric_limits<int>::max();
// Shown by a swatch whose slot holds no valid number.
constexpr ColorValue UnsetSwatchColor = 15;
constexpr int LabelGapPixels = 3;

// The colour held in a colour number slot, when it holds one.
std::optional<ColorValue> colorInSlot(const std::string& slot) {
    ColorValue value = 0;
    const char* end = slot.data() + slot.size();
    const auto [stop, error] = std::from_chars(slot.data(), end, value);
    // The whole slot must be a number that fits: "255" gives 255, while "", "12x", " 7" and a
    // number too large for ColorValue give none.
    if (slot.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

bool isTicked(const std::string& slot) {
    // Any text other than exactly FlagOn counts as not ticked.
    return slot == FlagOn;
}

ColorValue swatchColor(const std::string& slot) {
    return colorInSlot(slot).value_or(UnsetSwatchColor);
}

QLabel* makeLabel(const QString& text, const QRect& rect, ColorValue color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setFont(labelFont());
    setForeground(*label, color);
    return label;
}

// The label names its field, for screen readers too.
void makeFieldLabel(const QString& text, QWidget& field, LabelStyle style, QWidget* parent) {
    // The field must already have its geometry, as the label fills the space to its left. With a
    // field at x = 84 and style.left = 8, the label is 84 - 3 - 8 = 73 pixels wide.
    const QRect place = field.geometry();
    const QRect rect(style.left, place.top(), place.left() - LabelGapPixels - style.left,
                     place.height());
    QLabel* label = makeLabel(text, rect, style.color, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setBuddy(&field);
}

QLineEdit* makeLineEdit(const QString& name, const QRect& rect, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(rect);
    edit->setMaxLength(UnlimitedLength);
    return edit;
}

QStringList itemsOf(std::span<const std::string_view> words) {
    QStringList items;
    for (const std::string_view word : words) {
        // The size is passed along because a string_view need not end in a null character.
        items << QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
    }
    return items;
}

QComboBox* makeComboBox(const QString& name, const QRect& rect, const QStringList& items,
                        QWidget* parent) {
    auto* combo = new QComboBox(parent);
    nameByItsLabel(*combo);
    combo->setObjectName(name);
    combo->setGeometry(rect);
    // Must come before the completer and length calls: a combo box has no line edit until it is
    // editable.
    combo->setEditable(true);
    combo->addItems(items);
    // What is typed stays as typed: no completion from the list, no growing list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(UnlimitedLength);
    // Adding items to an empty combo box selects the first one; this clears it, so that a new
    // field starts blank.
    showSlot(*combo, {});
    return combo;
}

} // namespace

QLineEdit* makeLabelledLine(const QString& name, const QRect& rect, const QString& label,
                            LabelStyle style, QWidget* parent) {
    QLineEdit* edit = makeLineEdit(name, rect, parent);
    makeFieldLabel(label, *edit, style, parent);
    return edit;
}

QComboBox* makeLabelledCombo(const QString& name, const QRect& rect,
                             std::span<const std::string_view> words, const QString& label,
                             LabelStyle style, QWidget* parent) {
    QComboBox* combo = makeComboBox(name, rect, itemsOf(words), parent);
    makeFieldLabel(label, *combo, style, parent);
    // The focus is in the edit field, which a screen reader announces by its own name.
    combo->lineEdit()->setAccessibleName(label);
    return combo;
}

QCheckBox* makeCheckBox(const QString& name, const QString& caption, const QRect& rect,
                        QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    fitCaption(*box);
    return box;
}

void fitCaption(QWidget& widget) {
    // Grows only, each side on its own: 100 x 15 with a hint of 130 x 14 becomes 130 x 15.
    widget.resize(widget.size().expandedTo(widget.sizeHint()));
}

QLabel* makeTextLabel(const QString& text, const QRect& rect, ColorValue color, QWidget* parent,
                      const QFont& font) {
    QLabel* label = makeLabel(text, rect, color, parent);
    // Replaces the font makeLabel() set. Font and word wrap have to be in place before
    // heightForWidth() below measures with them.
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    // Fonts differ from system to system: the text may take a line more than planned.
    label->resize(rect.width(), std::max(rect.height(), label->heightForWidth(rect.width())));
    return label;
}

void setBoxColors(QWidget& box, ColorValue text, ColorValue background) {
    // Starts from the box's present palette, so that the other colour roles stay as they are.
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, toQColor(text));
    palette.setColor(QPalette::Base, toQColor(background));
    box.setPalette(palette);
}

void showSlot(QLineEdit& edit, const std::string& slot) {
    edit.setText(QString::fromStdString(slot));
    // setText() leaves the cursor at the end, which would scroll a long text out of view at its
    // start.
    edit.setCursorPosition(0);
}

void showSlot(QComboBox& combo, const std::string& slot) {
    const QString value = QString::fromStdString(slot);
    // A value not in the list gives index -1, so "left" does not select an entry "Left". The edit
    // text is set last because choosing an index overwrites it; this way the slot's own text
    // always shows.
    combo.setCurrentIndex(combo.findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo.setEditText(value);
}

void showSlot(QCheckBox& box, const std::string& slot) {
    box.setChecked(isTicked(slot));
}

// The box works with "\n"; a lone CR or LF in a record still shows as a line break.
void showSlot(LongLineTextEdit& box, const std::string& slot) {
    QString text = QString::fromStdString(slot);
    // Pairs go first: were the lone CR replaced before them, "a\r\nb" would become two line breaks
    // instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.showText(text);
}

void showSlot(ColorSwatch& swatch, const std::string& slot) {
    swatch.setColorValue(swatchColor(slot));
}

std::string slotText(const QLineEdit& edit) {
    return edit.text().toStdString();
}

std::string slotText(const QComboBox& combo) {
    // For an editable combo box this is the text in its edit field, so words that are not in the
    // list are stored too.
    return combo.currentText().toStdString();
}

std::string slotText(const QCheckBox& box) {
    return std::string(box.isChecked() ? FlagOn : FlagOff);
}

std::string slotText(const LongLineTextEdit& box) {
    // The blocks' own texts keep non-breaking spaces, which plain text would turn into blanks.
    QString text = TextOfPieces(*box.document());
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Comes last, when every kind of break is a single "\n". A lone CR or LF in the original slot
    // is thus stored back as CR LF.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

std::string slotText(const ColorSwatch& swatch) {
    // Always writes a number, so an empty slot comes back as "15" once the panel is stored.
    return std::to_string(swatch.colorValue());
}

bool showAlike(const QCheckBox&, const std::string& slot, const std::string& other) {
    return isTicked(slot) == isTicked(other);
}

bool showAlike(const ColorSwatch&, const std::string& slot, const std::string& other) {
    // Compares the colours shown: "" and "15" are alike, and so are "7" and "007".
    return swatchColor(slot) == swatchColor(other);
}

void showInOwnColor(QWidget& box, const std::string& colorSlot, const DocumentSettings& settings) {
    // Without a valid number the box takes the page's text colour, not the colour an unset swatch
    // shows.
    setBoxColors(box, colorInSlot(colorSlot).value_or(settings.TextColor),
                 settings.BackgroundColor);
}

} // namespace pagesmith::ui
