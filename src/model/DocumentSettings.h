#pragma once

#include "color/Color.h"

#include <string>

namespace pagesmith {

// What belongs to the page as a whole: title, the one META tag and the five page colours, each
// colour held both as ColorValue and as HexColor.
struct DocumentSettings {
    std::string Title;
    std::string MetaName;
    std::string MetaContent;
    std::string MetaUrl;
    std::string MetaHttpEquiv;

    ColorValue BackgroundColor = 12632256;
    ColorValue TextColor = 0;
    ColorValue UnvisitedLinkColor = 16711680;
    ColorValue VisitedLinkColor = 255;
    ColorValue ClickedLinkColor = 65535;

    std::string BackgroundHex = "C0C0C0";
    std::string TextHex = "000000";
    std::string UnvisitedLinkHex = "0000FF";
    std::string VisitedLinkHex = "FF0000";
    std::string ClickedLinkHex = "FFFF00";

    bool operator==(const DocumentSettings&) const = default;
};

struct DocumentTexts {
    std::string Title;
    std::string MetaName;
    std::string MetaContent;
    std::string MetaUrl;
    std::string MetaHttpEquiv;
};

struct PageColors {
    ColorValue Background = 12632256;
    ColorValue Text = 0;
    ColorValue UnvisitedLink = 16711680;
    ColorValue VisitedLink = 255;
    ColorValue ClickedLink = 65535;
};

void SetDocumentDefaults(DocumentSettings& settings);
// Replaces the texts and colours; every HexColor is computed from its ColorValue. The texts are
// taken over, so that texts made for the settings are not copied.
void ApplyDocumentSettings(DocumentSettings& settings, DocumentTexts texts,
                           const PageColors& colors);

} // namespace pagesmith
