/*
 * Builds the panel that edits images: a help text on top, four line edits made from a table, and a
 * combo box for the alignment. Each is bound to a slot, and filling and storing are left wholly to
 * KindPanel.
 */
#include "ui/panels/ImagePanel.h"

#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>

namespace pagesmith::ui {

namespace {

constexpr LabelStyle ImageLabels{LabelsFromEdge, TextColor::Green};

// One line edit of the panel: the slot it edits, its object name, its label and its top edge in
// twips.
struct Field {
    Slot slot;
    const char* name;
    const char* label;
    int top;
};

// Rows are 300 twips apart and 285 high, which leaves 15 between them. The alignment combo
// continues the step at 3840 + 300 = 4140, so a row added here has to move it down.
constexpr std::array<Field, 4> TextFields{{
    {kind::Image::Source, "Text5", "Source", 2940},
    {kind::Image::Border, "Text6", "Border", 3240},
    {kind::Image::Width, "Text7", "Width", 3540},
    {kind::Image::Height, "Text8", "Height", 3840},
}};

} // namespace

ImagePanel::ImagePanel(QWidget* parent) : KindPanel(QStringLiteral("Picture10"), parent) {
    // The text is planned to end at 120 + 2295 = 2415 twips, 525 above the first field, which
    // leaves room when a wider font makes the label grow.
    makeTextLabel(
        QStringLiteral(
            "Images make your web page more attractive and appealing. The Source field should "
            "contain the URL of the graphic file, for example "
            "\"http://www.example.com/image.jpg\" or simply just \"image.jpg\". The Border field "
            "sets the image's border thickness. If you are using the image as a link and you do "
            "not want the web browser to display a rectangle around the image, set this attribute "
            "to 0. Alignment refers to the alignment of the image with respect to surrounding "
            "text."),
        twipsRect(120, 120, 4515, 2295), TextColor::Blue, this);

    for (const Field& field : TextFields) {
        bind(field.slot,
             makeLabelledLine(QString::fromLatin1(field.name), twipsRect(960, field.top, 3675, 285),
                              QString::fromLatin1(field.label), ImageLabels, this));
    }
    bind(kind::Image::Alignment,
         makeLabelledCombo(QStringLiteral("Combo3"), twipsRect(960, 4140, 1335, 315),
                           ImageAlignments, QStringLiteral("Alignment"), ImageLabels, this));
}

} // namespace pagesmith::ui
