#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementList.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pagesmith {

inline constexpr std::string_view CRLF = "\r\n";
// Most cells one table writes; rows past floor(100000 / max(columns, 1)) are left out. The fuzzing
// build lowers the bound, so that every input renders small tables and still meets the bound.
#ifdef PAGESMITH_FUZZ_MAX_TABLE_CELLS
inline constexpr long long MaxTableCells = PAGESMITH_FUZZ_MAX_TABLE_CELLS;
#else
inline constexpr long long MaxTableCells = 100000;
#endif

// The heading size texts H1..H6, as the size field offers them.
inline constexpr std::array<std::string_view, 6> HeadingSizes = {
    "H1 (Largest)", "H2 (Very Large)", "H3 (Medium)",
    "H4 (Small)",   "H5 (Very Small)", "H6 (Smallest)",
};

// Appends the element's HTML fragment to out (nothing for an empty fragment).
void RenderElement(const ElementRecord& record, std::string& out);
std::string RenderElement(const ElementRecord& record);

// At least the size of the element's fragment, so that room for a whole page is made at once.
std::size_t FragmentSizeBound(const ElementRecord& record);

// The fragments of elements 1..Count joined in order: the preview file's text.
std::string RenderFragments(const ElementList& list);
// The whole document: framework from the settings around the fragments.
std::string AssembleDocument(const ElementList& list, const DocumentSettings& settings);
// The same, written into out in place of what it held. Its memory is used again when it is about
// the size needed, so that generating a page again touches no new memory.
void RenderFragments(const ElementList& list, std::string& out);
void AssembleDocument(const ElementList& list, const DocumentSettings& settings, std::string& out);

// A table count: optional blanks, an optional sign, digits with an optional fraction, optional
// blanks; the result is rounded down. nullopt when the text is not such a number. Values beyond
// the range of long long are clamped to it.
std::optional<long long> ReadTableCount(std::string_view text);

// The path without one trailing ".htm" or ".html" (exact case).
std::string StripHtmlExtension(std::string_view path);

} // namespace pagesmith
