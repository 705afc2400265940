#pragma once

#include "color/Color.h"
#include "model/DocumentSettings.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRect;
class QWidget;

namespace pagesmith::ui {

class ColorSwatch;

// "Times New Roman" 9.75 point, the font of every label.
QFont labelFont();

// The pieces the property panels are made of. Rectangles are in pixels (see twipsRect).

QLineEdit* makeLineEdit(const QString& name, const QRect& rect, QWidget* parent);
// Editable, with a fixed list, starting with an empty text.
QComboBox* makeComboBox(const QString& name, const QRect& rect, const QStringList& items,
                        QWidget* parent);
// Widens (heightens) the control where its caption, in the font it has, would be cut off.
void fitCaption(QWidget& widget);
QCheckBox* makeCheckBox(const QString& name, const QString& caption, const QRect& rect,
                        QWidget* parent);
// A field's label on the field's line, from left (in pixels) up to just before the field.
QLabel* makeFieldLabel(const QString& text, const QRect& field, int left, ColorValue color,
                       QWidget* parent);
// Text at a place of its own (help texts, a label above its field), word-wrapped, in the label
// font.
QLabel* makeTextLabel(const QString& text, const QRect& rect, ColorValue color, QWidget* parent,
                      const QFont& font = labelFont());

void setForeground(QWidget& widget, ColorValue color);
void setBoxColors(QWidget& box, ColorValue text, ColorValue background);

// The value of an editable combo box is its edit text.
void setComboText(QComboBox& combo, const std::string& text);
std::string comboText(const QComboBox& combo);
std::string lineText(const QLineEdit& edit);
void setLineText(QLineEdit& edit, const std::string& text);

// Check-box slots hold "true" or "false"; only "true" checks the box.
std::string checkText(const QCheckBox& box);
void setChecked(QCheckBox& box, const std::string& slot);

// The colour held in a Value6 slot, when it holds one.
std::optional<ColorValue> colorInSlot(const std::string& slot);
// Sets the swatch to the slot's colour, or to colour 15 while the slot holds none.
void showSlotColor(ColorSwatch& swatch, const std::string& slot);
// The text colour of a heading or paragraph: its own colour when it has one, else the page's.
ColorValue textColorOf(const std::string& slot, const DocumentSettings& settings);

} // namespace pagesmith::ui
