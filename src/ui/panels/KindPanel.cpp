#include "ui/panels/KindPanel.h"

#include "ui/Twips.h"

#include <QEvent>

namespace pagesmith::ui {

KindPanel::KindPanel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setGeometry(twipsRect(0, 0, 4815, 4935));
}

void KindPanel::storeOnFocusLoss(std::initializer_list<QWidget*> fields) {
    for (QWidget* field : fields)
        field->installEventFilter(this);
}

// Only the fields given to storeOnFocusLoss are watched.
bool KindPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        emit edited();
    return QWidget::eventFilter(watched, event);
}

} // namespace pagesmith::ui
