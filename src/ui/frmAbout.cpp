#include "ui/frmAbout.h"

#include "ui/Twips.h"

#include <QPushButton>

namespace pagesmith::ui {

namespace {

const QString SerifFamily = QStringLiteral("Times New Roman");
constexpr ColorValue Navy = 0x00800000;
constexpr ColorValue Green = 0x00008000;

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : RetainedDialog(QStringLiteral("frmAbout"), QStringLiteral("About Corvane Pagesmith"),
                     SizeTwips, parent) {
    addLabel(this, QStringLiteral("Label1"), QStringLiteral("Corvane Pagesmith"),
             twipsRect(120, 120, 3795, 435), makeFont(SerifFamily, 15.75, true), toQColor(Navy));
    addLabel(this, QStringLiteral("Label2"), QStringLiteral("Version 1.0"),
             twipsRect(1380, 600, 1215, 255), makeFont(SerifFamily, 12, true), toQColor(Green));
    addLabel(this, QStringLiteral("Label4"), QStringLiteral("Corvane Software"),
             twipsRect(1200, 1380, 1515, 255), makeFont(SerifFamily, 9.75));
    QPushButton* done = addButton(QStringLiteral("Command1"), QStringLiteral("Done"),
                                  twipsRect(1260, 2520, 1455, 315));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QWidget::hide);
}

} // namespace pagesmith::ui
