#pragma once

#include "html/Markup.h"
#include "model/ElementKinds.h"
#include "platform/BuildSwitches.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pagesmith {

// A table count: optional blanks, an optional sign, digits with an optional fraction, optional
// blanks; the result is rounded down. nullopt when the text is not such a number. Values beyond
// the range of long long are clamped to it.
std::optional<long long> ReadTableCount(std::string_view text);

// The rows of a table element ("<TR><TD>row 1,col 1</TD>...</TR>", each on its own line), from its
// counts (kind::Table::Rows and ::Columns), appended to out. Rows past
// floor(MaxTableCells / max(columns, 1)) are left out (MaxTableCells: platform/BuildSwitches.h).
void AppendTableRows(const ElementRecord& record, std::string& out);
// The size of those rows.
std::size_t TableRowsSize(const ElementRecord& record);
// One of those rows, number row (from 1) of a table of columns cells a row, appended to out.
void AppendTableRow(long long row, int columns, std::string& out);

} // namespace pagesmith
