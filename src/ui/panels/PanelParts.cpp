#include "ui/panels/PanelParts.h"

#include "ui/Twips.h"
#include "ui/panels/ColorSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>
#include <charconv>
#include <limits>

namespace pagesmith::ui {

namespace {

// Slot texts have no length limit; a line edit would cut them at 32767 characters.
constexpr int UnlimitedLength = std::numeric_limits<int>::max();
constexpr ColorValue UnsetSwatchColor = 15;
constexpr int LabelGapPixels = 3;

QLabel* makeLabel(const QString& text, const QRect& rect, ColorValue color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setFont(labelFont());
    setForeground(*label, color);
    return label;
}

} // namespace

QFont labelFont() {
    return makeFont(QStringLiteral("Times New Roman"), 9.75);
}

void fitCaption(QWidget& widget) {
    widget.resize(widget.size().expandedTo(widget.sizeHint()));
}

QLineEdit* makeLineEdit(const QString& name, const QRect& rect, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(rect);
    edit->setMaxLength(UnlimitedLength);
    return edit;
}

QComboBox* makeComboBox(const QString& name, const QRect& rect, const QStringList& items,
                        QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setGeometry(rect);
    combo->setEditable(true);
    combo->addItems(items);
    // What is typed stays as typed: no completion from the list, no growing list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(UnlimitedLength);
    setComboText(*combo, {});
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

QLabel* makeFieldLabel(const QString& text, const QRect& field, int left, ColorValue color,
                       QWidget* parent) {
    const QRect rect(left, field.top(), field.left() - LabelGapPixels - left, field.height());
    QLabel* label = makeLabel(text, rect, color, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* makeTextLabel(const QString& text, const QRect& rect, ColorValue color, QWidget* parent,
                      const QFont& font) {
    QLabel* label = makeLabel(text, rect, color, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    // Fonts differ from system to system: the text may take a line more than planned.
    label->resize(rect.width(), std::max(rect.height(), label->heightForWidth(rect.width())));
    return label;
}

void setForeground(QWidget& widget, ColorValue color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    widget.setPalette(palette);
}

void setBoxColors(QWidget& box, ColorValue text, ColorValue background) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, toQColor(text));
    palette.setColor(QPalette::Base, toQColor(background));
    box.setPalette(palette);
}

void setComboText(QComboBox& combo, const std::string& text) {
    const QString value = QString::fromStdString(text);
    combo.setCurrentIndex(combo.findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo.setEditText(value);
}

std::string comboText(const QComboBox& combo) {
    return combo.currentText().toStdString();
}

std::string lineText(const QLineEdit& edit) {
    return edit.text().toStdString();
}

void setLineText(QLineEdit& edit, const std::string& text) {
    edit.setText(QString::fromStdString(text));
    edit.setCursorPosition(0);
}

std::string checkText(const QCheckBox& box) {
    return box.isChecked() ? "true" : "false";
}

void setChecked(QCheckBox& box, const std::string& slot) {
    box.setChecked(slot == "true");
}

std::optional<ColorValue> colorInSlot(const std::string& slot) {
    ColorValue value = 0;
    const char* end = slot.data() + slot.size();
    const auto [stop, error] = std::from_chars(slot.data(), end, value);
    if (slot.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

void showSlotColor(ColorSwatch& swatch, const std::string& slot) {
    swatch.setColorValue(UnsetSwatchColor);
    if (const std::optional<ColorValue> color = colorInSlot(slot))
        swatch.setColorValue(*color);
}

ColorValue textColorOf(const std::string& slot, const DocumentSettings& settings) {
    return colorInSlot(slot).value_or(settings.TextColor);
}

} // namespace pagesmith::ui
