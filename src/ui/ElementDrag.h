#pragma once

namespace pagesmith::ui {

// A palette icon's drag carries the element kind (its number in decimal) under this type.
inline constexpr char ElementKindMimeType[] = "application/x-corvane-pagesmith-element-kind";

} // namespace pagesmith::ui
