#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementList.h"

#include <QWidget>
#include <initializer_list>

namespace pagesmith::ui {

// The panel that edits the elements of one kind. It keeps no values of its own: fill() puts a
// record into the fields and store() takes all seven slots back out of them.
class KindPanel : public QWidget {
    Q_OBJECT
public:
    KindPanel(const QString& name, QWidget* parent);

    // Fills every field from the record and colours the text boxes from the page's colours.
    virtual void fill(const ElementRecord& record, const DocumentSettings& settings) = 0;
    // Writes all seven slots of the record from the fields.
    virtual void store(ElementRecord& record) const = 0;

signals:
    // The user has finished with a field: its value should reach the record.
    void edited();

protected:
    void storeOnFocusLoss(std::initializer_list<QWidget*> fields);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pagesmith::ui
