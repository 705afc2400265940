#pragma once

#include "html/Markup.h"
#include "model/ElementKinds.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pagesmith {

// Appends the element's HTML fragment to out (nothing for an empty fragment).
void RenderElement(const ElementRecord& record, std::string& out);
std::string RenderElement(const ElementRecord& record);
// The same without making room first, for a caller that made room for a whole page already:
// working the bound out again for each element reads a table's counts once more.
void AppendElement(const ElementRecord& record, std::string& out);

// At least the size of the element's fragment, so that room for a whole page is made at once.
std::size_t FragmentSizeBound(const ElementRecord& record);

} // namespace pagesmith
