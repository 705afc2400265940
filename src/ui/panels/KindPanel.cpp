/*
 * Moves values between a record and the fields of a panel by walking the list of bindings. For
 * each one std::visit recovers the field's real type, which selects the matching overload of
 * showSlot, slotText or showAlike. The panel holds no record; its signals tell a listener when to
 * call store().
 */
#include "ui/panels/KindPanel.h"

#include "ui/AccessibleRole.h"
#include "ui/ColorSwatch.h"
#include "ui/Twips.h"
#include "ui/panels/LongLines.h"
#include "ui/panels/PanelParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace pagesmith::ui {

KindPanel::KindPanel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setGeometry(twipsRect(0, 0, 4815, 4935));
    setAccessibleRole(*this, QAccessible::Grouping);
}

void KindPanel::fill(const ElementRecord& record, const DocumentSettings&) {
    for (const BoundField& bound : m_bound) {
        std::visit([&](auto* field) { showSlot(*field, record.*bound.slot); }, bound.field);
    }
}

void KindPanel::store(ElementRecord& record) const {
    // Cleared before the fields are read, or a slot without a field would keep its old value.
    for (const Slot slot : ValueSlots) {
        (record.*slot).clear();
    }
    for (const BoundField& bound : m_bound) {
        std::visit([&](const auto* field) { record.*bound.slot = slotText(*field); }, bound.field);
    }
}

// Slots without a field are not compared, so records that differ only there count as alike.
bool KindPanel::showsAlike(const ElementRecord& record, const ElementRecord& other) const {
    return std::all_of(m_bound.begin(), m_bound.end(), [&](const BoundField& bound) {
        return std::visit(
            [&](const auto* field) {
                return showAlike(*field, record.*bound.slot, other.*bound.slot);
            },
            bound.field);
    });
}

QLineEdit* KindPanel::bindStoringEveryChange(Slot slot, QLineEdit* field) {
    m_bound.push_back({slot, field});
    // This fires for changes made by code too, so fill() also emits changed() when it puts a
    // different text in.
    connect(field, &QLineEdit::textChanged, this, &KindPanel::changed);
    return field;
}

void KindPanel::storeOnLeaving(QWidget& field) {
    field.installEventFilter(this);
}

// Only the fields given to storeOnLeaving are watched.
bool KindPanel::eventFilter(QObject* watched, QEvent* event) {
    // Emitted whether or not the value differs; the event still goes on to the field, which needs
    // it.
    if (event->type() == QEvent::FocusOut) {
        emit edited();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pagesmith::ui
