#pragma once

#include "FakeServices.h"
#include "WindowProbes.h"
#include "model/ProgramState.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

class QListWidget;

namespace pagesmith::ui {
class PageHistory;
class PropertyPanels;
} // namespace pagesmith::ui

namespace pagesmith::test {

// The text a field of the property panels shows, whatever kind of field it is: a check box shows
// "checked" or "unchecked", a colour swatch the number of its colour.
QString fieldText(const QWidget& field);
// The name of the property panel of the kind.
QString panelOf(ElementKind kind);
// The names of the visible property panels inside root, joined by commas: the one on top.
QString visiblePanel(const QObject& root);
// The fields of the property panel on top inside root, each as "name=text" (fieldText).
QStringList visibleFields(const QObject& root);
// The node texts of the list, in order.
QStringList nodeTexts(const QListWidget& list);

// Frame4 of the main window with its property panels over a fresh program state, in a test
// window that leaves room at the left for a Home Page list, with a text box below that room to
// take the focus away from the panels. show() once the window holds everything.
struct PanelsWindow {
    PanelsWindow();

    void show() { showActive(window); }
    template <typename Widget = QWidget> Widget& child(const QString& name) const {
        return control<Widget>(window, name);
    }
    QString textOf(const QString& name) const { return fieldText(child(name)); }
    QString visiblePanel() const { return test::visiblePanel(window); }

    ProgramState state;
    FakeServices fakes;
    QWidget window;
    QWidget* frame4 = new QWidget(&window);
    QLineEdit* elsewhere = new QLineEdit(&window);
    ui::PageHistory* history;
    ui::PropertyPanels* panels;
};

} // namespace pagesmith::test
