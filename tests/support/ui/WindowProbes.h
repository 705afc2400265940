#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

namespace pagesmith::test {

// The control of the given object name inside window; a missing control ends the test program,
// since every check after it would be meaningless.
template <typename Widget = QWidget> Widget& control(const QObject& window, const QString& name) {
    auto* widget = window.findChild<Widget*>(name);
    if (widget == nullptr)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window.objectName()));
    return *widget;
}

// Runs action on the next modal dialog as soon as it is shown, from inside its event loop.
void onNextModalDialog(std::function<void(QWidget&)> action);

// Counts how often a widget is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget& widget);
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_count = 0;
};

} // namespace pagesmith::test
