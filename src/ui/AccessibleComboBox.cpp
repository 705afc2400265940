/*
 * Gives chosen combo boxes an accessibility interface that reports the current text as value and
 * leaves the name to QAccessibleWidget. nameByItsLabel installs a factory once and marks the combo
 * box with a dynamic property; when Qt asks for an interface, the factory answers for marked combo
 * boxes only. The interface keeps no state of its own and reads the combo box at each question.
 */
#include "ui/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

namespace pagesmith::ui {

namespace {

constexpr char NamedByLabelProperty[] = "pagesmithNamedByLabel";

// Otherwise as Qt's own combo box: the popup list and the edit field are its children, and it
// opens and closes the list.
class ComboBoxNamedByLabel : public QAccessibleWidget {
public:
    explicit ComboBoxNamedByLabel(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return comboBox().currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = comboBox().view()->isVisible();
        state.editable = comboBox().isEditable();
        return state;
    }

    int childCount() const override { return static_cast<int>(parts().size()); }

    // An index out of range yields a null object from value(), and so a null interface.
    QAccessibleInterface* child(int index) const override {
        return QAccessible::queryAccessibleInterface(parts().value(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : static_cast<int>(parts().indexOf(child->object()));
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    // Both names do the same: they close an open list and open a closed one.
    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
        } else if (comboBox().view()->isVisible()) {
            comboBox().hidePopup();
        } else {
            comboBox().showPopup();
        }
    }

private:
    QComboBox& comboBox() const { return *static_cast<QComboBox*>(widget()); }

    // The order fixes the child indexes: the list is 0, and the edit field is 1 while the combo
    // box is editable.
    QList<QObject*> parts() const {
        QList<QObject*> parts{comboBox().view()};
        if (comboBox().isEditable()) {
            parts.append(comboBox().lineEdit());
        }
        return parts;
    }
};

// Null leaves the object to other factories. A returned interface belongs to Qt's accessibility
// cache, which deletes it.
QAccessibleInterface* interfaceNamedByLabel(const QString&, QObject* object) {
    auto* combo = qobject_cast<QComboBox*>(object);
    if (combo == nullptr || !combo->property(NamedByLabelProperty).toBool()) {
        return nullptr;
    }
    return new ComboBoxNamedByLabel(combo);
}

} // namespace

void nameByItsLabel(QComboBox& combo) {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceNamedByLabel);
        return true;
    }();
    Q_UNUSED(installed);
    combo.setProperty(NamedByLabelProperty, true);
}

} // namespace pagesmith::ui
