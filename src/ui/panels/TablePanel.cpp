#include "ui/panels/TablePanel.h"

#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

#include <QComboBox>
#include <QLineEdit>

namespace pagesmith::ui {

namespace {

constexpr ColorValue Blue = 0x00C00000;
constexpr ColorValue Green = 0x00008000;
constexpr ColorValue Brown = 0x000040C0;
// The fields stand close to the left edge: their labels take all the room before them.
constexpr int LabelLeft = 0;

QLineEdit* makeLabelledLine(const char* name, const char* label, int top, QWidget* parent) {
    QLineEdit* edit =
        makeLineEdit(QString::fromLatin1(name), twipsRect(1680, top, 2955, 285), parent);
    makeFieldLabel(QString::fromLatin1(label), edit->geometry(), LabelLeft, Brown, parent);
    return edit;
}

} // namespace

TablePanel::TablePanel(QWidget* parent) : KindPanel(QStringLiteral("Picture11"), parent) {
    makeTextLabel(QStringLiteral("Tables allow one to display information in a structured manner. "
                                 "When used without borders, tables can be used for placing images "
                                 "and text in various positions in the screen."),
                  twipsRect(60, 120, 4635, 975), Blue, this);
    makeTextLabel(
        QStringLiteral("The Width attribute can be expressed in pixels or as a percentage of the "
                       "screen width. The Cell Padding attribute determines how much space is "
                       "inside a cell. The Cell Spacing attribute determines the spacing between "
                       "the cells."),
        twipsRect(60, 1200, 4575, 1155), Green, this);

    m_rows = makeLabelledLine("Text9", "Number of Rows", 2580, this);
    m_columns = makeLabelledLine("Text10", "Number of Columns", 2880, this);
    m_alignment = makeComboBox(
        QStringLiteral("Combo4"), twipsRect(1680, 3180, 1755, 315),
        {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, this);
    makeFieldLabel(QStringLiteral("Alignment"), m_alignment->geometry(), LabelLeft, Brown, this);
    m_width = makeLabelledLine("Text11", "Width", 3540, this);
    m_border = makeLabelledLine("Text12", "Border Size", 3840, this);
    m_padding = makeLabelledLine("Text13", "Cell Padding", 4140, this);
    m_spacing = makeLabelledLine("Text14", "Cell Spacing", 4440, this);

    storeOnFocusLoss({m_rows, m_columns, m_alignment, m_width, m_border, m_padding, m_spacing});
}

void TablePanel::fill(const ElementRecord& record, const DocumentSettings&) {
    setLineText(*m_rows, record.Value1);
    setLineText(*m_columns, record.Value2);
    setComboText(*m_alignment, record.Value3);
    setLineText(*m_width, record.Value4);
    setLineText(*m_border, record.Value5);
    setLineText(*m_padding, record.Value6);
    setLineText(*m_spacing, record.Value7);
}

void TablePanel::store(ElementRecord& record) const {
    record.Value1 = lineText(*m_rows);
    record.Value2 = lineText(*m_columns);
    record.Value3 = comboText(*m_alignment);
    record.Value4 = lineText(*m_width);
    record.Value5 = lineText(*m_border);
    record.Value6 = lineText(*m_padding);
    record.Value7 = lineText(*m_spacing);
}

} // namespace pagesmith::ui
