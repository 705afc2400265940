#pragma once

#include "model/ProgramState.h"

#include <cstddef>
#include <string>

namespace pagesmith::bench {

// The largest pages: 100 tables at the cell bound (1 column, 100,000 rows), 100 paragraphs of
// 16 MiB ASCII, and 100 paragraphs of 16 MiB mixed with characters of the code page beyond ASCII
// and characters outside it.
enum Case { LargestTables, AsciiParagraphs, MixedParagraphs };
inline constexpr int CaseCount = 3;

const char* CaseName(int pageCase);
// The page in the state a person leaves it in before "Generate HTML Document".
ProgramState StateOf(int pageCase);
// The bytes of the record's texts, and of the page's own.
std::size_t TextsSize(const ElementRecord& record);
std::size_t TextsSize(const ElementList& elements);
// The page as pagesmith-render reads it.
std::string PageJson(const ProgramState& state);

} // namespace pagesmith::bench
