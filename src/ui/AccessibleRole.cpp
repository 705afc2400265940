/*
 * Lets a widget report a role stored in a dynamic property instead of the one Qt would give it.
 * setAccessibleRole installs the factory on first use and stores the role; the factory then makes
 * an AccessibleWithRole for widgets that carry the property, and leaves other objects to other
 * factories.
 */
#include "ui/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

namespace pagesmith::ui {

namespace {

constexpr char RoleProperty[] = "pagesmithAccessibleRole";
// indexOfSlot needs the full signature with parentheses, while invokeMethod takes the bare name.
constexpr char PressSlot[] = "press()";

// Read at every question, so a role given after the interface was made still counts.
class AccessibleWithRole : public QAccessibleWidget {
public:
    explicit AccessibleWithRole(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        return static_cast<QAccessible::Role>(widget()->property(RoleProperty).toInt());
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (isPressable()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && isPressable()) {
            QMetaObject::invokeMethod(widget(), "press");
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    // Asked both when listing and when doing the action, so a button disabled in between is not
    // pressed. indexOfSlot gives -1 when the widget has no such slot.
    bool isPressable() const {
        return role() == QAccessible::Button && widget()->isEnabled() &&
               widget()->metaObject()->indexOfSlot(PressSlot) >= 0;
    }
};

QAccessibleInterface* interfaceWithRole(const QString&, QObject* object) {
    if (!object || !object->isWidgetType() || !object->property(RoleProperty).isValid()) {
        return nullptr;
    }
    return new AccessibleWithRole(static_cast<QWidget*>(object));
}

} // namespace

void setAccessibleRole(QWidget& widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceWithRole);
        return true;
    }();
    Q_UNUSED(installed);
    widget.setProperty(RoleProperty, static_cast<int>(role));
}

} // namespace pagesmith::ui
