#include "ui/panels/LinkPanel.h"

#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

#include <QLineEdit>

namespace pagesmith::ui {

namespace {

constexpr ColorValue Black = 0x00000000;
constexpr ColorValue Maroon = 0x00000080;
constexpr ColorValue Navy = 0x00800000;
// The fields stand close to the left edge: their labels take all the room before them.
constexpr int LabelLeft = 0;

} // namespace

LinkPanel::LinkPanel(QWidget* parent) : KindPanel(QStringLiteral("Picture9"), parent) {
    makeTextLabel(
        QStringLiteral(
            "Hypertext links allow the user to jump from document to document or to jump from one "
            "location in a document to another location in the same document. Hypertext linking "
            "enables one to create a navigation system that allows the viewer to quickly find what "
            "he or she is searching for."),
        twipsRect(180, 180, 4455, 1455), Maroon, this);
    makeTextLabel(
        QStringLiteral(
            "The Description field is what appears on the web page itself. The Name filed defines "
            "the name of the anchor that is being created. For internal jumps (i.e. within the "
            "same document), this is used as the destination. The URL field is the destination of "
            "the link. For example, \"http://www.example.com/\"."),
        twipsRect(180, 1800, 4455, 1335), Navy, this);

    m_description = makeLineEdit(QStringLiteral("Text3"), twipsRect(1020, 3540, 3675, 285), this);
    m_description->setFont(makeFont(QStringLiteral("MS Sans Serif"), 8.25, false, false, true));
    makeFieldLabel(QStringLiteral("Description"), m_description->geometry(), LabelLeft, Black,
                   this);
    m_name = makeLineEdit(QStringLiteral("Text4"), twipsRect(1020, 3900, 3675, 285), this);
    makeFieldLabel(QStringLiteral("Name"), m_name->geometry(), LabelLeft, Black, this);
    m_url = makeLineEdit(QStringLiteral("Text18"), twipsRect(1020, 4260, 3675, 285), this);
    makeFieldLabel(QStringLiteral("URL"), m_url->geometry(), LabelLeft, Black, this);

    storeOnFocusLoss({m_description, m_name});
    // The address is kept with every change, not only when the box is left.
    connect(m_url, &QLineEdit::textChanged, this, &KindPanel::edited);
}

void LinkPanel::fill(const ElementRecord& record, const DocumentSettings& settings) {
    setLineText(*m_description, record.Value1);
    setLineText(*m_name, record.Value2);
    setLineText(*m_url, record.Value3);
    setBoxColors(*m_description, settings.UnvisitedLinkColor, settings.BackgroundColor);
}

void LinkPanel::store(ElementRecord& record) const {
    record.Value1 = lineText(*m_description);
    record.Value2 = lineText(*m_name);
    record.Value3 = lineText(*m_url);
    for (std::string* unused : {&record.Value4, &record.Value5, &record.Value6, &record.Value7})
        unused->clear();
}

} // namespace pagesmith::ui
