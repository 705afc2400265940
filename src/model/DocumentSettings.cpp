/*
 * Fills a page's settings so that each colour's number and hex text agree: one helper writes both.
 * Defaults and values read from a page take the same path, so a reset leaves nothing behind from
 * earlier values.
 */
#include "model/DocumentSettings.h"

#include <utility>

namespace pagesmith {

namespace {

void setColor(ColorValue& value, std::string& hex, ColorValue newValue) {
    value = newValue;
    hex = ColorToHex(newValue);
}

} // namespace

void SetDocumentDefaults(DocumentSettings& settings) {
    // The empty texts clear what the settings held; the colours are those of PageColors' own
    // initialisers.
    ApplyDocumentSettings(settings, DocumentTexts{}, PageColors{});
}

void ApplyDocumentSettings(DocumentSettings& settings, DocumentTexts texts,
                           const PageColors& colors) {
    settings.Title = std::move(texts.Title);
    settings.MetaName = std::move(texts.MetaName);
    settings.MetaContent = std::move(texts.MetaContent);
    settings.MetaUrl = std::move(texts.MetaUrl);
    settings.MetaHttpEquiv = std::move(texts.MetaHttpEquiv);
    setColor(settings.BackgroundColor, settings.BackgroundHex, colors.Background);
    setColor(settings.TextColor, settings.TextHex, colors.Text);
    setColor(settings.UnvisitedLinkColor, settings.UnvisitedLinkHex, colors.UnvisitedLink);
    setColor(settings.VisitedLinkColor, settings.VisitedLinkHex, colors.VisitedLink);
    setColor(settings.ClickedLinkColor, settings.ClickedLinkHex, colors.ClickedLink);
}

} // namespace pagesmith
