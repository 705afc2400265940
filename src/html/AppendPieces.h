#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pagesmith {

// Appends the pieces in order, without building a temporary text.
inline void AppendPieces(std::string& out, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) {
        out.append(piece);
    }
}

} // namespace pagesmith
