#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementKinds.h"
#include "model/ElementList.h"

#include <QWidget>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pagesmith::ui {

class ColorSwatch;
class LongLineTextEdit;

// The panel that edits the elements of one kind. It keeps no values of its own: each field is
// bound to a slot of the record, fill() puts the record into the fields and store() takes all
// seven slots back out of them.
class KindPanel : public QWidget {
    Q_OBJECT
public:
    KindPanel(const QString& name, QWidget* parent);

    // Fills every field from the record and colours the text boxes from the page's colours.
    virtual void fill(const ElementRecord& record, const DocumentSettings& settings);
    // Writes all seven slots of the record from the fields; a slot no field shows is emptied.
    void store(ElementRecord& record) const;
    // Whether the panel shows the two records alike, field by field.
    bool showsAlike(const ElementRecord& record, const ElementRecord& other) const;

signals:
    // The user has finished with a field: its value should reach the record.
    void edited();
    // A field that stores on every change has changed: its value should reach the record.
    void changed();

protected:
    // The field shows the slot and gives it back. Leaving the field stores the panel; a swatch's
    // colour reaches the record when it is picked instead.
    template <typename Field> Field* bind(Slot slot, Field* field) {
        m_bound.push_back({slot, field});
        if constexpr (!std::is_same_v<Field, ColorSwatch>) {
            storeOnLeaving(*field);
        }
        return field;
    }
    // Bound like the others, but stored with every change, not only when the box is left.
    QLineEdit* bindStoringEveryChange(Slot slot, QLineEdit* field);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using AnyField =
        std::variant<QLineEdit*, QComboBox*, QCheckBox*, LongLineTextEdit*, ColorSwatch*>;
    struct BoundField {
        Slot slot;
        AnyField field;
    };

    void storeOnLeaving(QWidget& field);

    std::vector<BoundField> m_bound;
};

} // namespace pagesmith::ui
