#pragma once

class QComboBox;

namespace pagesmith::ui {

// Screen readers name the combo box by its label, as every other field, and read its text as its
// value. Qt on Linux names a combo box by its text ("H1 (Largest)"), which leaves the label
// ("Heading Size") unread. Call it as soon as the combo box is made: its accessibility interface,
// once made, stays of the kind it was made as.
void nameByItsLabel(QComboBox& combo);

} // namespace pagesmith::ui
