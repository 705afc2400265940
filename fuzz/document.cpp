// A whole document: arbitrary settings texts and colours, and up to 100 elements inserted at
// arbitrary positions (some of them refused).
// Input: five colours from the end; the settings texts, then per element its slots, from the
// front.

#include "html/Document.h"
#include "FuzzSupport.h"
#include "html/Render.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace pagesmith;
using fuzz::Require;

// One more than a page holds, so that the refusal of a full page is reached too.
constexpr int InsertAttempts = ElementList::MaxElements + 1;

DocumentTexts ConsumeTexts(FuzzedDataProvider& input) {
    DocumentTexts texts;
    for (std::string* text : {&texts.Title, &texts.MetaName, &texts.MetaContent, &texts.MetaUrl,
                              &texts.MetaHttpEquiv}) {
        *text = fuzz::ConsumeText(input);
    }
    return texts;
}

PageColors ConsumeColors(FuzzedDataProvider& input) {
    PageColors colors;
    for (ColorValue* color : {&colors.Background, &colors.Text, &colors.UnvisitedLink,
                              &colors.VisitedLink, &colors.ClickedLink}) {
        *color = input.ConsumeIntegral<ColorValue>();
    }
    return colors;
}

// Kinds just outside the page's and positions just outside 0..Count are tried as well; such
// positions must be refused.
void InsertElement(FuzzedDataProvider& input, ElementList& list) {
    const auto kind =
        static_cast<ElementKind>(input.ConsumeIntegralInRange<std::int16_t>(-1, ElementKindCount));
    const std::int16_t count = list.Count;
    const auto position =
        input.ConsumeIntegralInRange<std::int16_t>(-1, static_cast<std::int16_t>(count + 1));
    const bool accepted = count < ElementList::MaxElements && position >= 0 && position <= count;
    Require(list.InsertElementAfter(position, kind) == accepted,
            "an insertion is refused exactly on a full page or outside 0..Count");
    if (!accepted) {
        Require(list.Count == count, "a refused insertion changes nothing");
        return;
    }
    Require(list.Count == count + 1 && list.Current == position + 1,
            "an insertion makes the new element current");
    ElementRecord& inserted = list.Items[static_cast<std::size_t>(list.Current)];
    ElementRecord empty;
    empty.Kind = kind;
    Require(inserted == empty, "a new element starts empty");
    fuzz::ConsumeSlots(input, inserted);
}

// Six upper-case hex digits, red first, for a colour of 0..16777215; only hex digits otherwise.
void CheckHex(ColorValue color, const std::string& hex) {
    if (color >= 0 && color <= 0xFFFFFF) {
        const auto rgb = static_cast<unsigned>(color);
        char expected[8];
        std::snprintf(expected, sizeof expected, "%02X%02X%02X", rgb & 0xFFu, (rgb >> 8) & 0xFFu,
                      rgb >> 16);
        Require(hex == expected, "a colour in range is its six hex digits, red first");
    }
    Require(hex.size() <= 6 && hex.find_first_not_of("0123456789ABCDEF") == std::string::npos,
            "a colour is written in at most six upper-case hex digits");
}

void CheckColors(const DocumentSettings& settings) {
    CheckHex(settings.BackgroundColor, settings.BackgroundHex);
    CheckHex(settings.TextColor, settings.TextHex);
    CheckHex(settings.UnvisitedLinkColor, settings.UnvisitedLinkHex);
    CheckHex(settings.VisitedLinkColor, settings.VisitedLinkHex);
    CheckHex(settings.ClickedLinkColor, settings.ClickedLinkHex);
}

// Each element is rendered into the same scratch text and compared in place: a text per element,
// or one for them all, cost more than the rendering.
void CheckFragments(const ElementList& list, std::string_view fragments, std::string& element) {
    std::size_t offset = 0;
    for (std::size_t position = 1; position <= static_cast<std::size_t>(list.Count); ++position) {
        element.clear();
        AppendElement(list.Items[position], element);
        Require(fragments.substr(offset).starts_with(element),
                "the fragments are the elements 1..Count rendered in order");
        offset += element.size();
    }
    Require(offset == fragments.size(),
            "the fragments are the elements 1..Count rendered in order");
}

// Compared piece by piece in place, without copying the document's parts.
void CheckDocument(const DocumentSettings& settings, const std::string& fragments,
                   std::string_view document) {
    constexpr std::string_view Opening = "<HTML>\r\n<HEAD>\r\n<TITLE>";
    constexpr std::string_view TitleEnd = "</TITLE>";
    constexpr std::string_view Closing = "\r\n</BODY>\r\n</HTML>";
    const std::size_t headSize = Opening.size() + settings.Title.size() + TitleEnd.size();
    Require(document.size() >= headSize + fragments.size() + Closing.size(),
            "head and tail do not overlap");
    Require(document.starts_with(Opening) &&
                document.substr(Opening.size()).starts_with(settings.Title) &&
                document.substr(headSize - TitleEnd.size()).starts_with(TitleEnd),
            "the document opens with its title line");
    Require(document.ends_with(Closing) &&
                document.substr(0, document.size() - Closing.size()).ends_with(fragments),
            "the document closes with the fragments and </HTML>");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    DocumentSettings settings;
    const PageColors colors = ConsumeColors(input);
    ApplyDocumentSettings(settings, ConsumeTexts(input), colors);
    CheckColors(settings);

    ElementList list;
    for (int attempt = 0; attempt < InsertAttempts && input.remaining_bytes() > 0; ++attempt) {
        InsertElement(input, list);
    }

    // Texts kept from one input to the next, emptied by each use: the memory of a page's texts,
    // taken anew for every input, was a good part of the time.
    static std::string fragments;
    static std::string document;
    static std::string element;
    RenderFragments(list, fragments);
    CheckFragments(list, fragments, element);
    AssembleDocument(list, settings, document);
    CheckDocument(settings, fragments, document);
    return 0;
}
