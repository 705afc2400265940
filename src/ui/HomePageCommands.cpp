/*
 * Turns actions on the list into changes of the element list and keeps nodes, panel and history in
 * step with it. The commands that change the page share one course: note whether the hint panel is
 * up, make the step on the elements, bring the views up to date, then record the step. Clicks,
 * keyboard selection and the Delete key arrive through the event filter and the selection signal,
 * with two flags deciding when Select runs. Positions count from 1, and 0 stands for no selection.
 */
#include "ui/HomePageCommands.h"

#include "model/ElementKinds.h"
#include "ui/ImageList1.h"
#include "ui/PageHistory.h"
#include "ui/PropertyPanels.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace pagesmith::ui {

HomePageCommands::HomePageCommands(QListWidget& list, ProgramState& state, PropertyPanels& panels,
                                   PageHistory& history, QObject* parent)
    : QObject(parent), m_list(list), m_viewport(list.viewport()), m_state(state), m_panels(panels),
      m_history(history) {
    for (const KindDescription& description : PageKinds()) {
        m_icons[static_cast<std::size_t>(description.kind)] = ImageList1Icon(description.iconIndex);
    }
    m_list.installEventFilter(this);
    m_viewport->installEventFilter(this);
    connect(&m_list, &QListWidget::itemSelectionChanged, this,
            &HomePageCommands::onSelectionChanged);
}

void HomePageCommands::Insert(ElementKind kind) {
    // Stored first, while Current still names the element the panel shows; this runs even for a
    // kind that is then refused.
    m_panels.StorePanel(m_state.Elements.Current);
    if (!IsPageKind(kind)) {
        return;
    }
    insertWith(
        [&](std::int16_t position) { return InsertElementStep(m_state.Elements, position, kind); });
}

void HomePageCommands::insertRecords(std::vector<ElementRecord> records) {
    m_panels.StorePanel(m_state.Elements.Current);
    insertWith([&](std::int16_t position) {
        return InsertElementsStep(m_state.Elements, position, std::move(records));
    });
}

void HomePageCommands::insertWith(
    const std::function<std::optional<PageStep>(std::int16_t)>& makeStep) {
    // Read before the panel changes, because record needs the earlier state and ShowPanel below
    // may replace the hint.
    const bool hint = m_panels.hintShown();
    std::optional<PageStep> step = makeStep(selectedPosition());
    if (!step) {
        return;
    }
    // The new nodes must exist before selectCurrentNode, which clears the selection when Current
    // lies past the last node.
    showNodes();
    m_panels.ShowPanel(m_state.Elements.Current);
    selectCurrentNode();
    record(std::move(step), hint);
}

void HomePageCommands::MoveUp() {
    const bool hint = m_panels.hintShown();
    std::optional<PageStep> step = MoveElementUpStep(m_state.Elements, selectedPosition());
    // Runs even when no step was made, so the list takes the focus either way; record then ignores
    // the empty step.
    showRearrangedList();
    record(std::move(step), hint);
}

void HomePageCommands::MoveDown() {
    const std::int16_t position = selectedPosition();
    // On an empty list position 0 passes this check and reaches MoveElementDownStep.
    if (isMissingSelection(position)) {
        return;
    }
    const bool hint = m_panels.hintShown();
    std::optional<PageStep> step = MoveElementDownStep(m_state.Elements, position);
    showRearrangedList();
    record(std::move(step), hint);
}

void HomePageCommands::DeleteItem() {
    const std::int16_t position = selectedPosition();
    if (isMissingSelection(position)) {
        return;
    }
    const bool hint = m_panels.hintShown();
    std::optional<PageStep> step = DeleteElementStep(m_state.Elements, position);
    // The panel must be switched before record, which reads hintShown again for the state after
    // the step.
    m_panels.ShowPanel(m_state.Elements.Current);
    showRearrangedList();
    record(std::move(step), hint);
}

void HomePageCommands::showRestoredPage(bool hint) {
    showNodes();
    if (hint) {
        m_panels.showHint();
    } else {
        m_panels.ShowPanel(m_state.Elements.Current);
    }
    selectCurrentNode();
}

void HomePageCommands::record(std::optional<PageStep> step, bool hintBefore) {
    if (step) {
        m_history.record(std::move(*step), {hintBefore, m_panels.hintShown()});
    }
}

void HomePageCommands::Select() {
    // Must come before Current changes, or the panel's contents would be stored under the newly
    // selected element.
    m_panels.StorePanel(m_state.Elements.Current);
    // Position 0 counts as false: with nothing selected, Current stays and its panel is shown
    // again.
    if (const std::int16_t position = selectedPosition()) {
        m_state.Elements.Current = position;
    }
    m_panels.ShowPanel(m_state.Elements.Current);
}

bool HomePageCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteItem();
        return true;
    }
    if (watched == m_viewport) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            // Set before the list handles the press, so the selection change that the press causes
            // is left to the release.
            m_mouseDown = true;
            // A press beside the nodes keeps the selection as it is.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            return m_list.itemAt(mouse->position().toPoint()) == nullptr;
        } else if (event->type() == QEvent::MouseButtonRelease && m_mouseDown) {
            m_mouseDown = false;
            Select();
        }
    }
    return QObject::eventFilter(watched, event);
}

// Moving down and deleting act on the selected element only; without one they do nothing.
bool HomePageCommands::isMissingSelection(std::int16_t position) const {
    return position == 0 && m_state.Elements.Count > 0;
}

std::int16_t HomePageCommands::selectedPosition() const {
    const QList<QListWidgetItem*> selected = m_list.selectedItems();
    if (selected.isEmpty()) {
        return 0;
    }
    // Rows count from 0 and positions from 1: row 2 becomes position 3.
    return static_cast<std::int16_t>(m_list.row(selected.first()) + 1);
}

// Node i shows element i; nodes are added and removed at the end only.
void HomePageCommands::showNodes() {
    // Removing a selected node can emit itemSelectionChanged; the flag keeps onSelectionChanged
    // from running Select halfway through. The earlier value returns at the end of the scope.
    const QScopedValueRollback changing(m_changingList, true);
    const int count = m_state.Elements.Count;
    while (m_list.count() < count) {
        auto* node = new QListWidgetItem(&m_list);
        node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    while (m_list.count() > count) {
        // takeItem hands over ownership, so the node is deleted here. With 5 nodes and a count of
        // 3, rows 4 and 3 go.
        delete m_list.takeItem(m_list.count() - 1);
    }
    for (int i = 1; i <= count; ++i) {
        const ElementKind kind = m_state.Elements.Items[static_cast<std::size_t>(i)].Kind;
        QListWidgetItem* node = m_list.item(i - 1);
        node->setIcon(m_icons[static_cast<std::size_t>(kind)]);
        node->setText(QString::fromLatin1(NodeTextOf(kind)));
    }
}

// After a move or a deletion the list has the focus, also when a button ran the command.
void HomePageCommands::showRearrangedList() {
    showNodes();
    selectCurrentNode();
    m_list.setFocus();
}

void HomePageCommands::selectCurrentNode() {
    const QScopedValueRollback changing(m_changingList, true);
    const int current = m_state.Elements.Current;
    // A Current of 0 has no node, so nothing stays selected.
    if (current >= 1 && current <= m_list.count()) {
        m_list.setCurrentItem(m_list.item(current - 1));
    } else {
        m_list.clearSelection();
    }
}

// A selection moved by the keyboard (or any other way but a click, which runs Select when the
// button is released) keeps the panel with the element it shows.
void HomePageCommands::onSelectionChanged() {
    if (!m_changingList && !m_mouseDown) {
        Select();
    }
}

} // namespace pagesmith::ui
