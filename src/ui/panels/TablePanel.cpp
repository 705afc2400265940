/*
 * Lays out the panel for a table's attributes: two help texts on top, then the fields in one
 * column, each bound to its slot in the record. Filling and storing are left to KindPanel, so no
 * field pointers are kept here.
 */
#include "ui/panels/TablePanel.h"

#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

#include <QComboBox>
#include <QLineEdit>

namespace pagesmith::ui {

namespace {

// Shared by all fields of the column, so that their labels begin at the same place and have the
// same colour.
constexpr LabelStyle TableLabels{LabelsFromEdge, TextColor::Brown};

} // namespace

TablePanel::TablePanel(QWidget* parent) : KindPanel(QStringLiteral("Picture11"), parent) {
    makeTextLabel(QStringLiteral("Tables allow one to display information in a structured manner. "
                                 "When used without borders, tables can be used for placing images "
                                 "and text in various positions in the screen."),
                  twipsRect(60, 120, 4635, 975), TextColor::Blue, this);
    makeTextLabel(
        QStringLiteral("The Width attribute can be expressed in pixels or as a percentage of the "
                       "screen width. The Cell Padding attribute determines how much space is "
                       "inside a cell. The Cell Spacing attribute determines the spacing between "
                       "the cells."),
        twipsRect(60, 1200, 4575, 1155), TextColor::Green, this);

    // The tops are in twips and step by 300, with fields 285 high, which leaves 15 between two
    // lines. The combo box is taller: 3180 + 315 = 3495, so the next line starts at 3540. The
    // order of creation is also Qt's default tab order.
    bindLine(kind::Table::Rows, "Text9", "Number of Rows", 2580);
    bindLine(kind::Table::Columns, "Text10", "Number of Columns", 2880);
    bind(kind::Table::Alignment,
         makeLabelledCombo(QStringLiteral("Combo4"), twipsRect(1680, 3180, 1755, 315),
                           BlockAlignments, QStringLiteral("Alignment"), TableLabels, this));
    bindLine(kind::Table::Width, "Text11", "Width", 3540);
    bindLine(kind::Table::Border, "Text12", "Border Size", 3840);
    bindLine(kind::Table::CellPadding, "Text13", "Cell Padding", 4140);
    bindLine(kind::Table::CellSpacing, "Text14", "Cell Spacing", 4440);
}

// Left edge 1680 matches the combo box, so the column stays straight. Name and label are read as
// Latin-1 and must not hold characters beyond it.
void TablePanel::bindLine(Slot slot, const char* name, const char* label, int top) {
    bind(slot, makeLabelledLine(QString::fromLatin1(name), twipsRect(1680, top, 2955, 285),
                                QString::fromLatin1(label), TableLabels, this));
}

} // namespace pagesmith::ui
