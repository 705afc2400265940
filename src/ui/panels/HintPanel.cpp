/*
 * Builds a panel with a single instruction text; it is a plain QWidget, not a KindPanel, so it has
 * no bound fields and takes no part in filling or storing records.
 */
#include "ui/panels/HintPanel.h"

#include "ui/AccessibleRole.h"
#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

namespace pagesmith::ui {

HintPanel::HintPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture6"));
    setGeometry(twipsRect(0, 0, 4815, 4995));
    setAccessibleRole(*this, QAccessible::Grouping);
    setAccessibleName(QStringLiteral("Hint"));
    makeTextLabel(QStringLiteral("To insert an HTML element, drag the element from the HTML "
                                 "Elements area into the Home Page area."),
                  twipsRect(660, 1680, 3555, 1155), TextColor::Navy, this,
                  makeFont(SerifFamily, 12, true));
}

} // namespace pagesmith::ui
