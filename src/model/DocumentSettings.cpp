#include "model/DocumentSettings.h"

namespace pagesmith {

namespace {

void SetColor(ColorValue& value, std::string& hex, ColorValue newValue) {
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
    SetColor(settings.BackgroundColor, settings.BackgroundHex, colors.Background);
    SetColor(settings.TextColor, settings.TextHex, colors.Text);
    SetColor(settings.UnvisitedLinkColor, settings.UnvisitedLinkHex, colors.UnvisitedLink);
    SetColor(settings.VisitedLinkColor, settings.VisitedLinkHex, colors.VisitedLink);
    SetColor(settings.ClickedLinkColor, settings.ClickedLinkHex, colors.ClickedLink);
}

} // namespace pagesmith
