#pragma once

#include "model/ElementKinds.h"

#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <iterator>

namespace pagesmith::test {

// The control of the given object name inside window; a missing control ends the test program,
// since every check after it would be meaningless.
template <typename Widget = QWidget> Widget& control(const QObject& window, const QString& name) {
    auto* widget = window.findChild<Widget*>(name);
    if (widget == nullptr) {
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window.objectName()));
    }
    return *widget;
}

// A control of the window itself, not of one of the dialogs it owns, which may reuse its names; a
// missing control ends the test program.
QWidget& ownControl(const QWidget& window, const QString& name);

// A click delivered as the window system delivers it, which a modal dialog can block (a click on
// a widget itself goes straight to the widget): at the point inside the widget, or its centre.
void clickThroughWindowSystem(QWidget& widget, QPoint at);
void clickThroughWindowSystem(QWidget& widget);

// A screen of 1280 x 960 pixels, so that the place of a centred window is known.
inline constexpr QSize TestScreenTwips{19200, 14400};
// The place, in pixels, of a window of the outer size in twips centred on that screen.
QPoint centredOnTestScreen(QSize windowTwips);

// Shows the window and waits until it is the active one; a window that never becomes active ends
// the test program.
void showActive(QWidget& window);

// The names of the controls inside window that Tab reaches, in the order it reaches them.
QStringList tabOrder(QWidget& window);

// Runs action on the next modal dialog as soon as it is shown, from inside its event loop.
void onNextModalDialog(std::function<void(QWidget&)> action);

// Replaces the whole text of the window's line edit with what is typed, as a person does.
void retype(QWidget& window, const QString& name, const QString& text);

// The undo keys.
inline const QKeySequence UndoKeys{Qt::CTRL | Qt::Key_Z};

// The field of each element kind, in ElementKind's order, that the tests write a tag into to
// follow an element around.
inline const char* const TagFields[] = {"Text1", "Text2", "Text3", "Text5", "Text9"};
// The slot each of those fields shows.
inline constexpr Slot TagSlots[] = {kind::Heading::Text, kind::Paragraph::Text,
                                    kind::HypertextLink::Description, kind::Image::Source,
                                    kind::Table::Rows};
// Indexed by kind: a kind without its field would be read past the end.
static_assert(std::size(TagFields) == ElementKindCount && std::size(TagSlots) == ElementKindCount);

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
