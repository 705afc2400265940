#include "ui/PropertyPanels.h"

#include "ui/ColorSwatch.h"
#include "ui/Twips.h"
#include "ui/panels/HeadingPanel.h"
#include "ui/panels/HintPanel.h"
#include "ui/panels/ImagePanel.h"
#include "ui/panels/LinkPanel.h"
#include "ui/panels/ParagraphPanel.h"
#include "ui/panels/TablePanel.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace pagesmith::ui {

PropertyPanels::PropertyPanels(ProgramState& state, const Services& services, QWidget* frame4)
    : QWidget(frame4), m_state(state), m_colorDialog(services.panelColor),
      m_hint(new HintPanel(this)) {
    setGeometry(twipsRect(60, 120, 4815, 4995));

    auto* heading = new HeadingPanel(this);
    auto* paragraph = new ParagraphPanel(services.importText, services.messages, this);
    m_panels = {heading, paragraph, new LinkPanel(this), new ImagePanel(this),
                new TablePanel(this)};
    for (KindPanel* panel : m_panels) {
        panel->hide();
        connect(panel, &KindPanel::edited, this, &PropertyPanels::storeCurrent);
    }
    connect(&heading->swatch(), &ColorSwatch::clicked, this,
            [this, heading] { pickColor(heading->swatch(), heading->hexBox()); });
    connect(&paragraph->swatch(), &ColorSwatch::clicked, this,
            [this, paragraph] { pickColor(paragraph->swatch(), paragraph->hexBox()); });
}

void PropertyPanels::StorePanel(std::int16_t index) {
    ElementRecord* record = recordAt(index);
    if (!record)
        return;
    if (const KindPanel* panel = panelOf(record->Kind))
        panel->store(*record);
}

void PropertyPanels::ShowPanel(std::int16_t index) {
    const ElementRecord* record = recordAt(index);
    if (!record)
        return;
    KindPanel* panel = panelOf(record->Kind);
    if (!panel)
        return;
    const QScopedValueRollback showing(m_showing, true);
    raisePanel(*panel);
    panel->fill(*record, m_state.Settings);
}

ElementRecord* PropertyPanels::recordAt(std::int16_t index) {
    if (index < 0 || index > ElementList::MaxElements)
        return nullptr;
    return &m_state.Elements.Items[static_cast<std::size_t>(index)];
}

KindPanel* PropertyPanels::panelOf(ElementKind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return index < m_panels.size() ? m_panels[index] : nullptr;
}

// Only the panel on top is shown, so that Tab never reaches a field hidden beneath it.
void PropertyPanels::raisePanel(QWidget& panel) {
    panel.show();
    panel.raise();
    m_hint->hide();
    for (KindPanel* other : m_panels) {
        if (other != &panel)
            other->hide();
    }
}

void PropertyPanels::storeCurrent() {
    if (!m_showing)
        StorePanel(m_state.Elements.Current);
}

void PropertyPanels::pickColor(ColorSwatch& swatch, QLineEdit& hexBox) {
    const std::optional<ColorValue> chosen = m_colorDialog.pick(swatch.colorValue());
    if (!chosen)
        return;
    hexBox.setText(QString::fromStdString(ColorToHex(*chosen)));
    swatch.setColorValue(*chosen);
    StorePanel(m_state.Elements.Current);
    ShowPanel(m_state.Elements.Current);
}

} // namespace pagesmith::ui
