#include "ui/panels/KindPanel.h"

#include "ui/AccessibleRole.h"
#include "ui/ColorSwatch.h"
#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace pagesmith::ui {

namespace {

constexpr std::array<std::string ElementRecord::*, 7> AllSlots{
    &ElementRecord::Value1, &ElementRecord::Value2, &ElementRecord::Value3, &ElementRecord::Value4,
    &ElementRecord::Value5, &ElementRecord::Value6, &ElementRecord::Value7};

} // namespace

KindPanel::KindPanel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setGeometry(twipsRect(0, 0, 4815, 4935));
    setAccessibleRole(*this, QAccessible::Grouping);
}

void KindPanel::fill(const ElementRecord& record, const DocumentSettings&) {
    for (const BoundField& bound : m_bound)
        std::visit([&](auto* field) { showSlot(*field, record.*bound.slot); }, bound.field);
}

void KindPanel::store(ElementRecord& record) const {
    for (const Slot slot : AllSlots)
        (record.*slot).clear();
    for (const BoundField& bound : m_bound)
        std::visit([&](const auto* field) { record.*bound.slot = slotText(*field); }, bound.field);
}

QLineEdit* KindPanel::bindStoringEveryChange(Slot slot, QLineEdit* field) {
    m_bound.push_back({slot, field});
    connect(field, &QLineEdit::textChanged, this, &KindPanel::edited);
    return field;
}

void KindPanel::storeOnLeaving(QWidget& field) {
    field.installEventFilter(this);
}

// Only the fields given to storeOnLeaving are watched.
bool KindPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        emit edited();
    return QWidget::eventFilter(watched, event);
}

} // namespace pagesmith::ui
