#pragma once

#include "html/Markup.h"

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

// An attribute written as name + value + closing, and not at all when the value is not given.
// The name carries its own '=' and opening quote.
struct Attribute {
    std::string_view name;
    std::string_view value;
    std::string_view closing = {};
};

inline Attribute QuotedAttribute(std::string_view name, std::string_view value) {
    return {name, value, markup::Quote};
}

inline void AppendAttribute(std::string& out, const Attribute& attribute) {
    if (!attribute.value.empty()) {
        AppendPieces(out, {attribute.name, attribute.value, attribute.closing});
    }
}

// The opening ("<IMG"), the attributes that are given, and the closing '>'.
inline void AppendTag(std::string& out, std::string_view opening,
                      std::initializer_list<Attribute> attributes) {
    out.append(opening);
    for (const Attribute& attribute : attributes) {
        AppendAttribute(out, attribute);
    }
    out.append(markup::TagEnd);
}

} // namespace pagesmith
