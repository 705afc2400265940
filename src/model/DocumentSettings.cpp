#include "model/DocumentSettings.h"

namespace pagesmith {

namespace {

void setColor(ColorValue& value, std::string& hex, ColorValue newValue) {
    value = newValue;
    hex = ColorToHex(newValue);
}

} // namespace

void SetDocumentDefaults(DocumentSettings& settings) {
    ApplyDocumentSettings(settings, DocumentTexts{}, PageColors{});
}

void ApplyDocumentSettings(DocumentSettings& settings, const DocumentTexts& texts,
                           const PageColors& colors) {
    settings.Title = texts.Title;
    settings.MetaName = texts.MetaName;
    settings.MetaContent = texts.MetaContent;
    settings.MetaUrl = texts.MetaUrl;
    settings.MetaHttpEquiv = texts.MetaHttpEquiv;
    setColor(settings.BackgroundColor, settings.BackgroundHex, colors.Background);
    setColor(settings.TextColor, settings.TextHex, colors.Text);
    setColor(settings.UnvisitedLinkColor, settings.UnvisitedLinkHex, colors.UnvisitedLink);
    setColor(settings.VisitedLinkColor, settings.VisitedLinkHex, colors.VisitedLink);
    setColor(settings.ClickedLinkColor, settings.ClickedLinkHex, colors.ClickedLink);
}

} // namespace pagesmith
