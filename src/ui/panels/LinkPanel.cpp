/*
 * Builds the panel that edits hypertext links: two help texts above three line edits, each bound
 * to a slot of the record. Two of them are stored when they are left, the URL with every change.
 * After the base class has filled the fields, the description is recoloured to look like an
 * unvisited link on the page.
 */
#include "ui/panels/LinkPanel.h"

#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

#include <QLineEdit>

namespace pagesmith::ui {

namespace {

constexpr LabelStyle LinkLabels{LabelsFromEdge, TextColor::Black};

} // namespace

LinkPanel::LinkPanel(QWidget* parent) : KindPanel(QStringLiteral("Picture9"), parent) {
    makeTextLabel(
        QStringLiteral(
            "Hypertext links allow the user to jump from document to document or to jump from one "
            "location in a document to another location in the same document. Hypertext linking "
            "enables one to create a navigation system that allows the viewer to quickly find what "
            "he or she is searching for."),
        twipsRect(180, 180, 4455, 1455), TextColor::Maroon, this);
    // Planned to end at 1800 + 1335 = 3135 twips, 405 above the first field; a label that needs
    // more lines grows into that gap.
    makeTextLabel(
        QStringLiteral(
            "The Description field is what appears on the web page itself. The Name filed defines "
            "the name of the anchor that is being created. For internal jumps (i.e. within the "
            "same document), this is used as the destination. The URL field is the destination of "
            "the link. For example, \"http://www.example.com/\"."),
        twipsRect(180, 1800, 4455, 1335), TextColor::Navy, this);

    // Kept in a member because fill() colours this box again for each record.
    m_description = bind(kind::HypertextLink::Description,
                         makeLabelledLine(QStringLiteral("Text3"), twipsRect(1020, 3540, 3675, 285),
                                          QStringLiteral("Description"), LinkLabels, this));
    m_description->setFont(makeFont(SansSerifFamily, 8.25, false, false, true));
    bind(kind::HypertextLink::AnchorName,
         makeLabelledLine(QStringLiteral("Text4"), twipsRect(1020, 3900, 3675, 285),
                          QStringLiteral("Name"), LinkLabels, this));
    // Does not wait for the box to be left, so the record follows the URL while it is being typed.
    bindStoringEveryChange(kind::HypertextLink::Url,
                           makeLabelledLine(QStringLiteral("Text18"),
                                            twipsRect(1020, 4260, 3675, 285), QStringLiteral("URL"),
                                            LinkLabels, this));
}

void LinkPanel::fill(const ElementRecord& record, const DocumentSettings& settings) {
    // Has to run before the colours are set below, since it gives the text boxes the page's
    // ordinary colours.
    KindPanel::fill(record, settings);
    setBoxColors(*m_description, settings.UnvisitedLinkColor, settings.BackgroundColor);
}

} // namespace pagesmith::ui
