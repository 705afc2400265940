#pragma once

#include "color/Color.h"
#include "model/DocumentSettings.h"
#include "ui/FormStyle.h"

#include <QFont>
#include <QString>
#include <span>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRect;
class QWidget;

namespace pagesmith::ui {

class ColorSwatch;
class LongLineTextEdit;

// The pieces the property panels are made of. Rectangles are in pixels (see twipsRect).

// Where a panel's field labels start (in pixels) and their colour. A field's label stands on the
// field's line, from there up to just before the field.
struct LabelStyle {
    int left;
    ColorValue color;
};
// For fields close to the panel's left edge: their labels take all the room before them.
inline constexpr int LabelsFromEdge = 0;

QLineEdit* makeLabelledLine(const QString& name, const QRect& rect, const QString& label,
                            LabelStyle style, QWidget* parent);
// Editable, with a fixed list of words, starting with an empty text.
QComboBox* makeLabelledCombo(const QString& name, const QRect& rect,
                             std::span<const std::string_view> words, const QString& label,
                             LabelStyle style, QWidget* parent);
QCheckBox* makeCheckBox(const QString& name, const QString& caption, const QRect& rect,
                        QWidget* parent);
// Widens (heightens) the control where its caption, in the font it has, would be cut off.
void fitCaption(QWidget& widget);
// Text at a place of its own (help texts, a label above its field), word-wrapped, in the label
// font unless another is given.
QLabel* makeTextLabel(const QString& text, const QRect& rect, ColorValue color, QWidget* parent,
                      const QFont& font = labelFont());

void setBoxColors(QWidget& box, ColorValue text, ColorValue background);

// How each kind of field shows a slot and gives it back. An editable combo box holds its edit
// text; a check box FlagOn or FlagOff (only FlagOn checks it); the paragraph box CRLF line
// breaks; a swatch the colour's number, and colour 15 while the slot holds none.
void showSlot(QLineEdit& edit, const std::string& slot);
void showSlot(QComboBox& combo, const std::string& slot);
void showSlot(QCheckBox& box, const std::string& slot);
void showSlot(LongLineTextEdit& box, const std::string& slot);
void showSlot(ColorSwatch& swatch, const std::string& slot);
std::string slotText(const QLineEdit& edit);
std::string slotText(const QComboBox& combo);
std::string slotText(const QCheckBox& box);
std::string slotText(const LongLineTextEdit& box);
std::string slotText(const ColorSwatch& swatch);

// Whether two slot texts look alike in the field: the same text; for a check box the same tick,
// for a swatch the same colour.
template <typename Field>
bool showAlike(const Field&, const std::string& slot, const std::string& other) {
    return slot == other;
}
bool showAlike(const QCheckBox& box, const std::string& slot, const std::string& other);
bool showAlike(const ColorSwatch& swatch, const std::string& slot, const std::string& other);

// Colours the box as the page shows a heading or paragraph: on the page's background, in the
// element's own colour (its colour number) when it has one, else in the page's text colour.
void showInOwnColor(QWidget& box, const std::string& colorSlot, const DocumentSettings& settings);

} // namespace pagesmith::ui
