#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

class QMimeData;
class QWidget;

namespace pagesmith::ui {

// Drops of one kind on a text box: what read finds in the drag goes to take, in place of the
// text the box would put in at the mouse. Other drops reach the box as before.
class FieldDrop : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<std::optional<std::string>(const QMimeData&)>;
    using Taker = std::function<void(const std::string&)>;

    FieldDrop(QWidget& field, Reader read, Taker take);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Reader m_read;
    Taker m_take;
};

} // namespace pagesmith::ui
