#include "ui/PropertyPanels.h"

#include "html/PictureSource.h"
#include "model/ElementKinds.h"
#include "ui/ColorSwatch.h"
#include "ui/DroppedItems.h"
#include "ui/FieldDrop.h"
#include "ui/PageHistory.h"
#include "ui/Twips.h"
#include "ui/panels/HeadingPanel.h"
#include "ui/panels/HintPanel.h"
#include "ui/panels/ImagePanel.h"
#include "ui/panels/LinkPanel.h"
#include "ui/panels/ParagraphPanel.h"
#include "ui/panels/TablePanel.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

namespace pagesmith::ui {

PropertyPanels::PropertyPanels(ProgramState& state, const Services& services, PageHistory& history,
                               QWidget* frame4, std::function<std::string()> pictureFolder)
    : QWidget(frame4), m_state(state), m_colorDialog(services.panelColor),
      m_importDialog(services.importText), m_messages(services.messages), m_history(history),
      m_pictureFolder(std::move(pictureFolder)), m_hint(new HintPanel(this)) {
    setGeometry(twipsRect(60, 120, 4815, 4995));
}

void PropertyPanels::StorePanel(std::int16_t index) {
    store(index, false);
}

// A store that only puts what the panel shows anyway into the record (a new element's cleared
// check box as "false") is no step: undo would seem to do nothing.
void PropertyPanels::store(std::int16_t index, bool continuing) {
    const ElementRecord* record = recordAt(index);
    if (!record) {
        return;
    }
    const KindPanel* panel = panelOf(record->Kind);
    if (!panel) {
        return;
    }
    ElementRecord stored;
    panel->store(stored);
    const bool showsAlike = panel->showsAlike(*record, stored);
    std::optional<PageStep> step = StoreRecordStep(m_state.Elements, index, std::move(stored));
    if (step && showsAlike) {
        m_history.recordUnseenChange();
    } else if (step) {
        const bool hint = hintShown();
        m_history.record(std::move(*step), {hint, hint}, continuing && m_continuing);
    }
    m_continuing = continuing;
}

void PropertyPanels::ShowPanel(std::int16_t index) {
    const ElementRecord* record = recordAt(index);
    if (!record) {
        return;
    }
    KindPanel* panel = panelOf(record->Kind);
    if (!panel) {
        return;
    }
    const QScopedValueRollback showing(m_showing, true);
    raisePanel(*panel);
    panel->fill(*record, m_state.Settings);
}

// The panel a store would read while the hint is on top is brought in line with the record it
// would store into: it may still show an element undo has taken away, and storing that would
// be a change of its own, which ends what is left to redo.
void PropertyPanels::showHint() {
    const QScopedValueRollback showing(m_showing, true);
    const ElementRecord* record = recordAt(m_state.Elements.Current);
    if (KindPanel* panel = record ? panelOf(record->Kind) : nullptr) {
        panel->fill(*record, m_state.Settings);
    }
    raisePanel(*m_hint);
}

bool PropertyPanels::hintShown() const {
    return !m_hint->isHidden();
}

ElementRecord* PropertyPanels::recordAt(std::int16_t index) {
    if (index < 0 || index > ElementList::MaxElements) {
        return nullptr;
    }
    return &m_state.Elements.Items[static_cast<std::size_t>(index)];
}

// A panel not made yet is made here, also for a store: it then gives what a new element's
// panel holds.
KindPanel* PropertyPanels::panelOf(ElementKind kind) {
    if (!IsPageKind(kind)) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(kind);
    if (!m_panels[index]) {
        m_panels[index] = makePanel(kind);
    }
    return m_panels[index];
}

// Made hidden beneath the panel on top; raisePanel shows it.
KindPanel* PropertyPanels::makePanel(ElementKind kind) {
    KindPanel* panel = nullptr;
    switch (kind) {
    case ElementKind::Heading: {
        auto* heading = new HeadingPanel(this);
        connectColorPicker(*heading);
        panel = heading;
        break;
    }
    case ElementKind::Paragraph: {
        auto* paragraph = new ParagraphPanel(m_importDialog, m_messages, this);
        connectColorPicker(*paragraph);
        panel = paragraph;
        break;
    }
    case ElementKind::HypertextLink:
        panel = new LinkPanel(this);
        break;
    case ElementKind::Image:
        panel = new ImagePanel(this);
        break;
    case ElementKind::Table:
        panel = new TablePanel(this);
        break;
    }
    panel->hide();
    panel->setAccessibleName(QString::fromLatin1(NodeTextOf(kind)) + QStringLiteral(" properties"));
    connect(panel, &KindPanel::edited, this, [this] { storeCurrent(false); });
    connect(panel, &KindPanel::changed, this, [this] { storeCurrent(true); });
    takeDropsOnFields(*panel, kind);
    return panel;
}

// A picture dropped on an image's source, a link on a link's URL.
void PropertyPanels::takeDropsOnFields(KindPanel& panel, ElementKind kind) {
    if (kind == ElementKind::Image) {
        new FieldDrop(*panel.findChild<QLineEdit*>(QStringLiteral("Text5")), DroppedPicture,
                      [this, &panel](const std::string& path) { takeDroppedPicture(panel, path); });
    } else if (kind == ElementKind::HypertextLink) {
        new FieldDrop(
            *panel.findChild<QLineEdit*>(QStringLiteral("Text18")), DroppedLink,
            [this, &panel](const std::string& address) { takeDroppedLink(panel, address); });
    }
}

// The source, and the width and height where they are empty; a picture the page shows only
// on this computer is told of once the drop has ended.
void PropertyPanels::takeDroppedPicture(KindPanel& panel, const std::string& path) {
    ElementRecord shown;
    panel.store(shown);
    const std::string folder = m_pictureFolder();
    const bool outside = FillPicture(shown, path, folder);
    storeShown(panel, shown);
    if (outside) {
        QTimer::singleShot(0, this, [this, message = OutsidePicturesMessage(1, path, folder)] {
            m_messages.show(message);
        });
    }
}

void PropertyPanels::takeDroppedLink(KindPanel& panel, const std::string& address) {
    ElementRecord shown;
    panel.store(shown);
    shown.*kind::HypertextLink::Url = address;
    storeShown(panel, shown);
}

// What the drop put in the fields is one step, as a field changed and left.
void PropertyPanels::storeShown(KindPanel& panel, const ElementRecord& shown) {
    {
        const QScopedValueRollback showing(m_showing, true);
        panel.fill(shown, m_state.Settings);
    }
    StorePanel(m_state.Elements.Current);
}

template <typename Panel> void PropertyPanels::connectColorPicker(Panel& panel) {
    connect(&panel.swatch(), &ColorSwatch::clicked, this,
            [this, &panel] { pickColor(panel.swatch(), panel.hexBox()); });
}

// Only the panel on top is shown, so that Tab never reaches a field hidden beneath it.
void PropertyPanels::raisePanel(QWidget& panel) {
    panel.show();
    panel.raise();
    if (m_hint != &panel) {
        m_hint->hide();
    }
    for (KindPanel* other : m_panels) {
        if (other && other != &panel) {
            other->hide();
        }
    }
}

void PropertyPanels::focusPanelOnTop() {
    for (KindPanel* panel : m_panels) {
        if (panel && panel->isVisibleTo(this)) {
            focusFirstField(*panel);
            return;
        }
    }
}

void PropertyPanels::focusFirstField(QWidget& panel) {
    for (QWidget* field = panel.nextInFocusChain(); field != &panel;
         field = field->nextInFocusChain()) {
        if (panel.isAncestorOf(field) && (field->focusPolicy() & Qt::TabFocus) &&
            field->isEnabled() && field->isVisibleTo(&panel)) {
            field->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void PropertyPanels::storeCurrent(bool continuing) {
    if (!m_showing) {
        store(m_state.Elements.Current, continuing);
    }
}

void PropertyPanels::pickColor(ColorSwatch& swatch, QLineEdit& hexBox) {
    const std::optional<ColorValue> chosen = m_colorDialog.pick(swatch.colorValue());
    if (!chosen) {
        return;
    }
    hexBox.setText(QString::fromStdString(ColorToHex(*chosen)));
    swatch.setColorValue(*chosen);
    StorePanel(m_state.Elements.Current);
    ShowPanel(m_state.Elements.Current);
}

} // namespace pagesmith::ui
