/*
 * Builds a small test window around Frame4 and reads back, as plain text, what its property panels
 * show. The readers build on one another: visibleFields asks visiblePanel which panel is on top,
 * finds that panel by name and puts each of its fields through fieldText. They look the widgets up
 * by object name on each call and keep no state between calls.
 */
#include "PanelsWindow.h"

#include "platform/Files.h"
#include "ui/PageHistory.h"
#include "ui/PropertyPanels.h"
#include "ui/panels/LongLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace pagesmith::test {

namespace {

// The hint panel, then the panels of the five kinds.
const QStringList PanelNames{"Picture6", "Picture7",  "Picture8",
                             "Picture9", "Picture10", "Picture11"};

} // namespace

QString fieldText(const QWidget& field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) {
        return edit->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&field)) {
        return combo->currentText();
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(&field)) {
        return ui::TextOfPieces(*box->document());
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(&field)) {
        return check->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    // Anything else is read as a swatch; a widget without a colorValue property gives "0".
    return QString::number(field.property("colorValue").toInt());
}

QString panelOf(ElementKind kind) {
    // Index 0 is the hint, so kinds are shifted by one: Heading, kind 0, gives "Picture7".
    return PanelNames.at(static_cast<int>(kind) + 1);
}

QString visiblePanel(const QObject& root) {
    QStringList visible;
    // A kind's panel is made the first time it is needed; one not made yet is not visible.
    for (const QString& name : PanelNames) {
        const auto* panel = root.findChild<QWidget*>(name);
        // isVisible() also needs the ancestors shown, so before show() no panel counts.
        if (panel && panel->isVisible()) {
            visible << name;
        }
    }
    return visible.join(QLatin1Char(','));
}

QStringList visibleFields(const QObject& root) {
    static const QRegularExpression fieldName(QStringLiteral("^(Text|Combo|Check|Picture)\\d+$"));
    QStringList fields;
    // With two panels visible the joined name, say "Picture7,Picture8", matches no widget and the
    // result is empty.
    const auto* panel = root.findChild<QWidget*>(visiblePanel(root));
    if (!panel) {
        return fields;
    }
    for (const QWidget* field : panel->findChildren<QWidget*>()) {
        if (fieldName.match(field->objectName()).hasMatch() &&
            !qobject_cast<const QLabel*>(field)) {
            fields << field->objectName() + QLatin1Char('=') + fieldText(*field);
        }
    }
    return fields;
}

QStringList nodeTexts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts << list.item(i)->text();
    }
    return texts;
}

PanelsWindow::PanelsWindow() {
    window.resize(620, 450);
    frame4->setGeometry(210, 0, 400, 440);
    elsewhere->setGeometry(0, 410, 200, 24);
    // The history must exist before the panels, whose constructor is handed a reference to it.
    history = new ui::PageHistory(state, &window);
    // Pictures dropped here are found from the working folder, as before a page is saved.
    panels = new ui::PropertyPanels(state, fakes.services(), *history, frame4, CurrentFolder);
}

} // namespace pagesmith::test
