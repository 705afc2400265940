#include "ui/panels/HeadingPanel.h"

#include "ui/Twips.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/PanelParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace pagesmith::ui {

namespace {

constexpr ColorValue Blue = 0x00C00000;
const int LabelLeft = twipsToPixels(120);

} // namespace

HeadingPanel::HeadingPanel(QWidget* parent) : KindPanel(QStringLiteral("Picture7"), parent) {
    m_size = makeComboBox(QStringLiteral("Combo5"), twipsRect(1260, 120, 3255, 315),
                          {QStringLiteral("H1 (Largest)"), QStringLiteral("H2 (Very Large)"),
                           QStringLiteral("H3 (Medium)"), QStringLiteral("H4 (Small)"),
                           QStringLiteral("H5 (Very Small)"), QStringLiteral("H6 (Smallest)")},
                          this);
    makeFieldLabel(QStringLiteral("Heading Size"), m_size->geometry(), LabelLeft, Blue, this);

    m_text = makeLineEdit(QStringLiteral("Text1"), twipsRect(1260, 540, 3195, 285), this);
    makeFieldLabel(QStringLiteral("Description"), m_text->geometry(), LabelLeft, Blue, this);

    m_hex = makeLineEdit(QStringLiteral("Text15"), twipsRect(1260, 900, 1215, 285), this);
    m_hex->setReadOnly(true);
    makeFieldLabel(QStringLiteral("Color"), m_hex->geometry(), LabelLeft, Blue, this);
    m_swatch = new ColorSwatch(QStringLiteral("Picture12"), twipsRect(2520, 900, 375, 255), this);

    m_alignment = makeComboBox(
        QStringLiteral("Combo1"), twipsRect(1260, 1260, 1635, 315),
        {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, this);
    makeFieldLabel(QStringLiteral("Alignment"), m_alignment->geometry(), LabelLeft, Blue, this);

    m_lineBelow = makeCheckBox(QStringLiteral("Check1"), QStringLiteral("Add a line below heading"),
                               twipsRect(1200, 2220, 2535, 225), this);
    setForeground(*m_lineBelow, Blue);

    // Until a record is shown, the panel looks as it does for a new element.
    showSlotColor(*m_swatch, {});
    storeOnFocusLoss({m_size, m_text, m_hex, m_alignment, m_lineBelow});
}

void HeadingPanel::fill(const ElementRecord& record, const DocumentSettings& settings) {
    setComboText(*m_size, record.Value1);
    setLineText(*m_text, record.Value2);
    setLineText(*m_hex, record.Value3);
    setComboText(*m_alignment, record.Value4);
    setChecked(*m_lineBelow, record.Value5);
    showSlotColor(*m_swatch, record.Value6);
    setBoxColors(*m_text, textColorOf(record.Value6, settings), settings.BackgroundColor);
}

void HeadingPanel::store(ElementRecord& record) const {
    record.Value1 = comboText(*m_size);
    record.Value2 = lineText(*m_text);
    record.Value3 = lineText(*m_hex);
    record.Value4 = comboText(*m_alignment);
    record.Value5 = checkText(*m_lineBelow);
    record.Value6 = std::to_string(m_swatch->colorValue());
    record.Value7.clear();
}

} // namespace pagesmith::ui
