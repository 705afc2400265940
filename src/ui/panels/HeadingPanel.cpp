/*
 * Builds the panel that edits headings: each field is created at a fixed place and bound to one
 * slot of the record, and KindPanel moves the values both ways from there. The panel adds one
 * thing of its own when a record is shown, painting the text box in the heading's own colour.
 */
#include "ui/panels/HeadingPanel.h"

#include "ui/ColorSwatch.h"
#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace pagesmith::ui {

namespace {

const LabelStyle HeadingLabels{twipsToPixels(120), TextColor::Blue};

} // namespace

HeadingPanel::HeadingPanel(QWidget* parent) : KindPanel(QStringLiteral("Picture7"), parent) {
    bind(kind::Heading::Size,
         makeLabelledCombo(QStringLiteral("Combo5"), twipsRect(1260, 120, 3255, 315), HeadingSizes,
                           QStringLiteral("Heading Size"), HeadingLabels, this));
    m_text = bind(kind::Heading::Text,
                  makeLabelledLine(QStringLiteral("Text1"), twipsRect(1260, 540, 3195, 285),
                                   QStringLiteral("Description"), HeadingLabels, this));
    m_hex = bind(kind::Heading::ColorHex,
                 makeLabelledLine(QStringLiteral("Text15"), twipsRect(1260, 900, 1215, 285),
                                  QStringLiteral("Color"), HeadingLabels, this));
    // Read-only stops typing only: code can still set the text, and store() still takes it into
    // the slot.
    m_hex->setReadOnly(true);
    m_swatch =
        bind(kind::Heading::ColorNumber,
             new ColorSwatch(QStringLiteral("Picture12"), twipsRect(2520, 900, 375, 255), this));
    m_swatch->setAccessibleName(QStringLiteral("Heading colour"));
    bind(kind::Heading::Alignment,
         makeLabelledCombo(QStringLiteral("Combo1"), twipsRect(1260, 1260, 1635, 315),
                           BlockAlignments, QStringLiteral("Alignment"), HeadingLabels, this));
    QCheckBox* lineBelow =
        bind(kind::Heading::RuleBelow,
             makeCheckBox(QStringLiteral("Check1"), QStringLiteral("Add a line below heading"),
                          twipsRect(1200, 2220, 2535, 225), this));
    // The check box carries its own caption instead of a HeadingLabels label, so it gets its
    // colour here.
    setForeground(*lineBelow, TextColor::Blue);

    // Until a record is shown, the panel looks as it does for a new element.
    showSlot(*m_swatch, {});
}

void HeadingPanel::fill(const ElementRecord& record, const DocumentSettings& settings) {
    // The base call comes first because it colours the text boxes from the page's colours and
    // would overwrite the heading's own colour.
    KindPanel::fill(record, settings);
    showInOwnColor(*m_text, record.*kind::Heading::ColorNumber, settings);
}

} // namespace pagesmith::ui
