#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pagesmith {

// The fragments of elements 1..Count joined in order: the preview file's text.
std::string RenderFragments(const ElementList& list);
// The whole document: framework from the settings around the fragments.
std::string AssembleDocument(const ElementList& list, const DocumentSettings& settings);
// The same, written into out in place of what it held. Its memory is used again when it is about
// the size needed, so that generating a page again touches no new memory.
void RenderFragments(const ElementList& list, std::string& out);
void AssembleDocument(const ElementList& list, const DocumentSettings& settings, std::string& out);
// At least the size of the whole document in bytes, found without assembling it.
std::size_t DocumentSizeBound(const ElementList& list, const DocumentSettings& settings);

// The path without one trailing ".htm" or ".html" (exact case).
std::string StripHtmlExtension(std::string_view path);

} // namespace pagesmith
