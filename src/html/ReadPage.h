#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementList.h"

#include <cstddef>
#include <string_view>

namespace pagesmith {

// The largest file taken for a page: a hundred of the largest tables with room to spare.
inline constexpr std::size_t MaxPageFileBytes = std::size_t{512} * 1024 * 1024;

// Why a file is not a page the program can open again.
enum class PageRefusal {
    None,
    Empty,
    Binary,
    PreviewFile,
    OtherProgram,
    Truncated,
    HandEdited,
};

// A page read back from the document "Generate HTML Document" wrote.
struct ReadPageResult {
    ElementList Elements;
    DocumentSettings Settings;
    PageRefusal Refusal = PageRefusal::None;

    bool ok() const { return Refusal == PageRefusal::None; }
};

// Reads the bytes of a generated document back into the page it came from. A page is taken only
// when AssembleDocument of what was read gives the file's text again byte for byte, so it
// regenerates identically; otherwise it is refused with the reason and nothing else is given.
// Element 1 is current when the page has elements.
ReadPageResult ReadPage(std::string_view bytes);

// The reason in a sentence for the person who chose the file.
std::string_view RefusalText(PageRefusal refusal);

} // namespace pagesmith
