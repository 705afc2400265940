/*
 * Finds controls, feeds them synthetic input and waits for windows and modal dialogs on behalf of
 * the tests. A missing control or a window that stays inactive stops the whole program through
 * qFatal.
 */
#include "WindowProbes.h"

#include "platform/qt/Screen.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace pagesmith::test {

QWidget& ownControl(const QWidget& window, const QString& name) {
    for (QWidget* widget : window.findChildren<QWidget*>(name)) {
        // findChildren also descends into owned dialogs; window() gives the nearest top-level
        // widget, so a dialog's "Command1" is passed over.
        if (widget->window() == &window) {
            return *widget;
        }
    }
    qFatal("no control %s in %s", qPrintable(name), qPrintable(window.objectName()));
}

void clickThroughWindowSystem(QWidget& widget, QPoint at) {
    QWidget* window = widget.window();
    // windowHandle() is null until the native window exists, so show the window first.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget.mapTo(window, at));
}

void clickThroughWindowSystem(QWidget& widget) {
    clickThroughWindowSystem(widget, widget.rect().center());
}

QPoint centredOnTestScreen(QSize windowTwips) {
    // Integer division drops fractions: a width of 4035 twips gives 15165 / 2 = 7582, then 505
    // pixels.
    return {(TestScreenTwips.width() - windowTwips.width()) / 2 / TwipsPerPixel,
            (TestScreenTwips.height() - windowTwips.height()) / 2 / TwipsPerPixel};
}

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        qFatal("the window %s did not become active", qPrintable(window.objectName()));
    }
}

QStringList tabOrder(QWidget& window) {
    QStringList order;
    // The focus chain is a ring, so the walk ends on returning to the window.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            order << w->objectName();
        }
    }
    return order;
}

void retype(QWidget& window, const QString& name, const QString& text) {
    auto& box = control<QLineEdit>(window, name);
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    // Needed for an empty text too: nothing is typed then, and the old text would otherwise stay.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

// Call this before the dialog's blocking exec(). It checks again every 10 ms, from the dialog's
// own loop once that runs, and stops after one action.
void onNextModalDialog(std::function<void(QWidget&)> action) {
    QTimer::singleShot(10, qApp, [action = std::move(action)]() mutable {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            action(*dialog);
        } else {
            onNextModalDialog(std::move(action));
        }
    });
}

ShowCounter::ShowCounter(QWidget& widget) : QObject(&widget) {
    widget.installEventFilter(this);
}

bool ShowCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        ++m_count;
    }
    // The base class returns false, so the widget still receives its event.
    return QObject::eventFilter(watched, event);
}

} // namespace pagesmith::test
