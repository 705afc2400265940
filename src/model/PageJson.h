#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pagesmith {

// The page as JSON text, the form pagesmith-render reads and the recovery file keeps:
//
//   {"version": 1,
//    "settings": {"Title": "...", "BackgroundColor": 12632256, ...},
//    "elements": [{"Kind": 0, "Value1": "H1 (Largest)", "Value2": "Hi", ...}, ...],
//    "current": 1, "record0": {...}, "pagePath": "...", "previewPath": "..."}
//
// Every member may be missing and then takes its default (empty slots, default settings,
// version 1). Texts are UTF-8.
inline constexpr int PageJsonVersion = 1;

// Nesting deeper than this is refused before it is built: no page needs more than three.
inline constexpr int PageJsonMaxDepth = 64;

// A page and where the person was with it.
struct SavedPage {
    ElementList Elements; // elements 1..Count, Current and the panels' record 0
    DocumentSettings Settings;
    std::string PagePath;    // the page's file: opened or last saved; "" when it has none
    std::string PreviewPath; // "" until a save or the first preview
};

// A page to write whose records are held elsewhere: Records[0] is record 0, Records[i] element i.
struct PageView {
    std::vector<const ElementRecord*> Records;
    std::int16_t Current = 0;
    const DocumentSettings* Settings = nullptr;
    std::string_view PagePath;
    std::string_view PreviewPath;
};
PageView ViewOf(const SavedPage& page);

std::string WritePageJson(const PageView& page);
std::string WritePageJson(const SavedPage& page);

struct PageJsonRead {
    std::optional<SavedPage> page;
    // Why it was refused: one line, names and excerpts from the text escaped and cut.
    std::string failure;
    // Written by a later version of the program, which this one cannot read.
    bool newerVersion = false;
};

// Strict: malformed JSON, an unknown or repeated member, a wrong type, a kind or number out of
// range, more than 100 elements, nesting past PageJsonMaxDepth, a version above PageJsonVersion
// and anything after the document are refused. The text is taken over, so that the page's
// texts are held only once.
PageJsonRead ReadPageJson(std::string text);

// A text from outside in quotes, escaped (printable ASCII stays, every other byte as \xNN) and
// cut (marked by "...") when long: fit for a one-line message.
std::string QuotedForMessage(std::string_view text);

} // namespace pagesmith
