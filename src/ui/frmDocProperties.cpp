/*
 * Edits the page's title, meta texts and five colours in widgets, and writes them to the settings
 * only on OK. A colour's row number picks its layout, its swatch and hex box, and its part of the
 * preview; the texts likewise keep one fixed order when shown and when applied. A picked colour
 * goes through setRowColor to all three places. OK reads the text boxes and the preview, applies
 * them, hides the dialog and hands the former settings to the callback.
 */
#include "ui/frmDocProperties.h"

#include "ui/AccessibleRole.h"
#include "ui/CaptionFrame.h"
#include "ui/ColorSwatch.h"
#include "ui/FormStyle.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <utility>

namespace pagesmith::ui {

namespace {

// The entry at i belongs to m_texts[i + 1], since m_texts[0] is the title: "URL" at 2 is
// m_texts[3], which showSettings fills from MetaUrl.
struct TextLayout {
    const char* label;
    const char* labelName;
    const char* box;
    int top;
    bool serifLabel;
};

// Text2..Text5, inside Frame1.
constexpr std::array<TextLayout, 4> MetaTexts{{
    {"Name", "Label2", "Text2", 240, true},
    {"Content", "Label3", "Text3", 540, false},
    {"URL", "Label4", "Text4", 840, false},
    {"HTTP-EQUIV", "Label5", "Text5", 1140, false},
}};

// The position in ColorRows is the row number given to pickColor and setRowColor, so reordering
// this table alone would put labels beside the wrong colours.
struct ColorRowLayout {
    const char* label;
    const char* labelName;
    const char* hexBox;
    const char* swatch;
    const char* swatchName; // for screen readers, followed by the colour
    int top;
};

// In the order background, text, unvisited link, visited link, clicked link.
constexpr std::array<ColorRowLayout, 5> ColorRows{{
    {"Background Color", "Label6", "Text6", "Picture1", "Background colour", 2460},
    {"Text Color", "Label7", "Text7", "Picture2", "Text colour", 2760},
    {"Unvisited Link Color", "Label8", "Text8", "Picture3", "Unvisited link colour", 3060},
    {"Visited Link Color", "Label9", "Text9", "Picture4", "Visited link colour", 3360},
    {"Clicked Link Color", "Label10", "Text10", "Picture5", "Clicked link colour", 3660},
}};

// Sizes and top are in twips inside Picture6. An entry shows the colour of the row one higher than
// its index, because row 0 is the background.
struct PreviewLabelLayout {
    const char* name;
    const char* caption;
    int top;
    int width;
    int height;
    bool underline;
};

// Text, unvisited, visited and clicked link, inside Picture6.
constexpr std::array<PreviewLabelLayout, 4> PreviewLabels{{
    {"Label11", "Text", 120, 1395, 195, false},
    {"Label12", "Unvisited Link", 360, 1455, 255, true},
    {"Label13", "Visited Link", 660, 1455, 255, true},
    {"Label14", "Clicked Link", 960, 1515, 255, true},
}};

// The dialog starts with the settings' default colours.
std::array<ColorValue, 5> initialColors() {
    // The order has to match ColorRows, as both builders take these colours by index.
    const PageColors defaults;
    return {defaults.Background, defaults.Text, defaults.UnvisitedLink, defaults.VisitedLink,
            defaults.ClickedLink};
}

// Controls put into the frame are placed from the frame's own corner: Text3, at top 540 in a frame
// at top 600, stands 1140 twips below the dialog's top.
CaptionFrame* addFrame(QWidget* parent, const QString& name, const QString& caption, QRect place,
                       ColorValue captionColor) {
    auto* frame = new CaptionFrame(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    frame->setCaptionLook(makeFont(SerifFamily, 8.25, true), captionColor);
    return frame;
}

} // namespace

PageColorLabel::PageColorLabel(const QString& name, const QString& caption, ColorValue color,
                               QWidget* parent)
    : QLabel(caption, parent), m_color(color) {
    setObjectName(name);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColorValue(color);
}

// The stored value and the drawn colour change together here; setting the foreground alone would
// leave OK applying the old colour.
void PageColorLabel::setColorValue(ColorValue color) {
    m_color = color;
    setForeground(*this, color);
}

// The settings are held by reference and must outlive the dialog. Their values are not shown yet:
// the text boxes start empty and the colours at the defaults until showSettings is called.
frmDocProperties::frmDocProperties(DocumentSettings& settings, const Services& services,
                                   AfterApply afterApply, QWidget* parent)
    : RetainedDialog(QStringLiteral("frmDocProperties"), QStringLiteral("Document Information"),
                     SizeTwips, parent),
      m_settings(settings), m_colorDialog(services.documentColor),
      m_afterApply(std::move(afterApply)) {
    // Created in the order the focus should take them.
    buildTexts();
    buildColorRows();
    buildPreview();
    buildButtons();
}

void frmDocProperties::buildTexts() {
    QLabel* title = addLabel(this, QStringLiteral("Label1"), QStringLiteral("Document Title"),
                             twipsRect(180, 180, 1335, 285), labelFont());
    m_texts[0] = addTextBox(this, QStringLiteral("Text1"), twipsRect(1560, 180, 4935, 285));
    title->setBuddy(m_texts[0]);

    CaptionFrame* frame =
        addFrame(this, QStringLiteral("Frame1"), QStringLiteral("Meta Information"),
                 twipsRect(120, 600, 6375, 1575), TextColor::BrightBlue);
    for (std::size_t i = 0; i < MetaTexts.size(); ++i) {
        const TextLayout& row = MetaTexts[i];
        QLabel* label =
            addLabel(frame, row.labelName, row.label, twipsRect(120, row.top, 1275, 285),
                     row.serifLabel ? labelFont() : defaultFont());
        // The box is a child of the frame, not of the dialog, so its place is relative to Frame1.
        m_texts[i + 1] = addTextBox(frame, row.box, twipsRect(1440, row.top, 4395, 285));
        label->setBuddy(m_texts[i + 1]);
    }
}

void frmDocProperties::buildColorRows() {
    const std::array<ColorValue, 5> colors = initialColors();
    for (std::size_t i = 0; i < ColorRows.size(); ++i) {
        const ColorRowLayout& layout = ColorRows[i];
        QLabel* label = addLabel(this, layout.labelName, layout.label,
                                 twipsRect(120, layout.top, 1695, 285), labelFont());
        ColorRow& row = m_rows[i];
        row.hexBox = addTextBox(this, layout.hexBox, twipsRect(1860, layout.top, 1035, 285));
        label->setBuddy(row.hexBox);
        // The hex text only reports the colour; a change comes through the swatch's colour dialog
        // or showSettings.
        row.hexBox->setReadOnly(true);
        // Selectable with the mouse, but Tab goes from swatch to swatch.
        row.hexBox->setFocusPolicy(Qt::ClickFocus);
        // Box and swatch are set one by one, since setRowColor also reaches for the preview
        // widgets, which buildPreview makes only afterwards.
        row.hexBox->setText(QString::fromStdString(ColorToHex(colors[i])));
        row.swatch = new ColorSwatch(layout.swatch, twipsRect(2940, layout.top, 495, 255), this);
        row.swatch->nameAfterColor(QString::fromLatin1(layout.swatchName));
        row.swatch->setColorValue(colors[i]);
        row.swatch->setFocusPolicy(Qt::StrongFocus);
        row.swatch->setCursor(Qt::PointingHandCursor);
        // The row number is captured by value, so each swatch keeps its own after the loop has
        // moved on.
        connect(row.swatch, &ColorSwatch::clicked, this, [this, i] { pickColor(i); });
    }
}

void frmDocProperties::buildPreview() {
    const std::array<ColorValue, 5> colors = initialColors();
    CaptionFrame* frame = addFrame(this, QStringLiteral("Frame2"), QStringLiteral("Preview"),
                                   twipsRect(3720, 2280, 2775, 1875), TextColor::DarkRed);
    m_previewArea =
        new ColorSwatch(QStringLiteral("Picture6"), twipsRect(180, 300, 2415, 1395), frame);
    // Row 0, the page background, is the colour of the area itself.
    m_previewArea->setColorValue(colors[0]);
    m_previewArea->setFocusPolicy(Qt::NoFocus);
    // Only shows the colours: a picture, not a button.
    setAccessibleRole(*m_previewArea, QAccessible::Graphic);
    m_previewArea->setAccessibleName(QStringLiteral("Page colours"));
    m_previewArea->setAccessibleDescription(
        QStringLiteral("The text and the three kinds of link on the page's background."));
    for (std::size_t i = 0; i < PreviewLabels.size(); ++i) {
        const PreviewLabelLayout& layout = PreviewLabels[i];
        // As children of the area the labels lie on the background colour. Label11 at 0 takes
        // colors[1], the text colour; Label14 at 3 takes colors[4], the clicked link.
        auto* label = new PageColorLabel(layout.name, layout.caption, colors[i + 1], m_previewArea);
        label->setGeometry(twipsRect(480, layout.top, layout.width, layout.height));
        label->setFont(makeFont(SerifFamily, 9.75, false, false, layout.underline));
        m_previewLabels[i] = label;
    }
}

void frmDocProperties::buildButtons() {
    addDefaultButton(QStringLiteral("Command1"), QStringLiteral("OK"),
                     twipsRect(1980, 4620, 1155, 375), [this] { applyAndHide(); });
    // Cancel leaves the settings alone, but the edits stay in the hidden widgets until
    // showSettings replaces them or the close box discards the dialog.
    addHidingButton(QStringLiteral("Command2"), QStringLiteral("Cancel"),
                    twipsRect(3540, 4620, 1155, 375));
}

void frmDocProperties::pickColor(std::size_t row) {
    // The colour dialog starts from the row's present colour; without a choice the row stays as it
    // is.
    const std::optional<ColorValue> chosen = m_colorDialog.pick(m_rows[row].swatch->colorValue());
    if (chosen) {
        setRowColor(row, *chosen);
    }
}

void frmDocProperties::setRowColor(std::size_t row, ColorValue color) {
    const ColorRow& shown = m_rows[row];
    shown.swatch->setColorValue(color);
    // Preview and hex box take the colour back from the swatch, so all three agree on the value
    // the swatch holds.
    setPreviewColor(row, shown.swatch->colorValue());
    shown.hexBox->setText(QString::fromStdString(ColorToHex(shown.swatch->colorValue())));
}

// Overwrites whatever the widgets held, unapplied edits included, and does not touch m_settings.
void frmDocProperties::showSettings(const DocumentSettings& settings) {
    // Pointers spare copying the strings; their order is the one in which applyAndHide reads the
    // boxes.
    const std::array texts = {&settings.Title, &settings.MetaName, &settings.MetaContent,
                              &settings.MetaUrl, &settings.MetaHttpEquiv};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        m_texts[i]->setText(QString::fromStdString(*texts[i]));
    }
    const std::array colors = {settings.BackgroundColor, settings.TextColor,
                               settings.UnvisitedLinkColor, settings.VisitedLinkColor,
                               settings.ClickedLinkColor};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Going through setRowColor also updates the preview, from which OK takes the colours.
        setRowColor(i, colors[i]);
    }
}

// Rows 1 to 4 map to labels 0 to 3: row 2, the unvisited link, colours m_previewLabels[1], which
// is Label12.
void frmDocProperties::setPreviewColor(std::size_t row, ColorValue color) {
    if (row == 0) {
        m_previewArea->setColorValue(color);
    } else {
        m_previewLabels[row - 1]->setColorValue(color);
    }
}

void frmDocProperties::applyAndHide() {
    const auto text = [this](std::size_t i) { return m_texts[i]->text().toStdString(); };
    // Filled by position, so the indexes must follow the order of the boxes: title, name, content,
    // URL, HTTP-EQUIV.
    const DocumentTexts texts{text(0), text(1), text(2), text(3), text(4)};
    // The preview holds the colours to apply; swatches and hex boxes only mirror them.
    const PageColors colors{m_previewArea->colorValue(), m_previewLabels[0]->colorValue(),
                            m_previewLabels[1]->colorValue(), m_previewLabels[2]->colorValue(),
                            m_previewLabels[3]->colorValue()};
    // A copy, taken before the settings change: m_settings is a reference and would show the
    // callback the new values.
    const DocumentSettings before = m_settings;
    ApplyDocumentSettings(m_settings, texts, colors);
    hide();
    // The callback may be empty. It runs last, when the new settings are in place and the dialog
    // is hidden.
    if (m_afterApply) {
        m_afterApply(before);
    }
}

} // namespace pagesmith::ui
