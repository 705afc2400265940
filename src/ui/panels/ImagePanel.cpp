#include "ui/panels/ImagePanel.h"

#include "ui/Twips.h"
#include "ui/panels/PanelParts.h"

#include <QComboBox>
#include <QLineEdit>

namespace pagesmith::ui {

namespace {

constexpr ColorValue Blue = 0x00C00000;
constexpr ColorValue Green = 0x00008000;
// The fields stand close to the left edge: their labels take all the room before them.
constexpr int LabelLeft = 0;

struct Field {
    const char* name;
    const char* label;
    int top;
};

constexpr std::array<Field, 4> TextFields{{
    {"Text5", "Source", 2940},
    {"Text6", "Border", 3240},
    {"Text7", "Width", 3540},
    {"Text8", "Height", 3840},
}};

} // namespace

ImagePanel::ImagePanel(QWidget* parent) : KindPanel(QStringLiteral("Picture10"), parent) {
    makeTextLabel(
        QStringLiteral(
            "Images make your web page more attractive and appealing. The Source field should "
            "contain the URL of the graphic file, for example "
            "\"http://www.example.com/image.jpg\" or simply just \"image.jpg\". The Border field "
            "sets the image's border thickness. If you are using the image as a link and you do "
            "not want the web browser to display a rectangle around the image, set this attribute "
            "to 0. Alignment refers to the alignment of the image with respect to surrounding "
            "text."),
        twipsRect(120, 120, 4515, 2295), Blue, this);

    for (std::size_t i = 0; i < TextFields.size(); ++i) {
        const Field& field = TextFields[i];
        m_fields[i] = makeLineEdit(QString::fromLatin1(field.name),
                                   twipsRect(960, field.top, 3675, 285), this);
        makeFieldLabel(QString::fromLatin1(field.label), m_fields[i]->geometry(), LabelLeft, Green,
                       this);
    }
    m_alignment =
        makeComboBox(QStringLiteral("Combo3"), twipsRect(960, 4140, 1335, 315),
                     {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"),
                      QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom"),
                      QStringLiteral("baseline")},
                     this);
    makeFieldLabel(QStringLiteral("Alignment"), m_alignment->geometry(), LabelLeft, Green, this);

    storeOnFocusLoss({m_fields[0], m_fields[1], m_fields[2], m_fields[3], m_alignment});
}

void ImagePanel::fill(const ElementRecord& record, const DocumentSettings&) {
    setLineText(*m_fields[0], record.Value1);
    setLineText(*m_fields[1], record.Value2);
    setLineText(*m_fields[2], record.Value3);
    setLineText(*m_fields[3], record.Value4);
    setComboText(*m_alignment, record.Value5);
}

void ImagePanel::store(ElementRecord& record) const {
    record.Value1 = lineText(*m_fields[0]);
    record.Value2 = lineText(*m_fields[1]);
    record.Value3 = lineText(*m_fields[2]);
    record.Value4 = lineText(*m_fields[3]);
    record.Value5 = comboText(*m_alignment);
    record.Value6.clear();
    record.Value7.clear();
}

} // namespace pagesmith::ui
