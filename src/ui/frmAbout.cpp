/*
 * Builds the whole dialog in its constructor: three labels and one button, placed in twips from
 * the dialog's corner; hiding and closing are left to RetainedDialog.
 */
#include "ui/frmAbout.h"

#include "ui/FormStyle.h"
#include "ui/Twips.h"

namespace pagesmith::ui {

frmAbout::frmAbout(QWidget* parent)
    : RetainedDialog(QStringLiteral("frmAbout"), QStringLiteral("About Corvane Pagesmith"),
                     SizeTwips, parent) {
    addLabel(this, QStringLiteral("Label1"), QStringLiteral("Corvane Pagesmith"),
             twipsRect(120, 120, 3795, 435), makeFont(SerifFamily, 15.75, true), TextColor::Navy);
    addLabel(this, QStringLiteral("Label2"), QStringLiteral("Version 1.0"),
             twipsRect(1380, 600, 1215, 255), makeFont(SerifFamily, 12, true), TextColor::Green);
    addLabel(this, QStringLiteral("Label4"), QStringLiteral("Corvane Software"),
             twipsRect(1200, 1380, 1515, 255), labelFont());
    // Done only hides the dialog, so it stays for the next showing; as the default button it also
    // answers Enter.
    addDefaultButton(QStringLiteral("Command1"), QStringLiteral("Done"),
                     twipsRect(1260, 2520, 1455, 315), [this] { hide(); });
}

} // namespace pagesmith::ui
