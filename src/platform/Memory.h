#pragma once

#include <cstddef>
#include <string>

namespace pagesmith {

// Makes room for bytes in text and, when that takes new memory for a large text, makes the memory
// present at once: taking it a page at a time as it is first written costs the system several
// times more.
void ReserveAtOnce(std::string& text, std::size_t bytes);

} // namespace pagesmith
