#pragma once

#include "model/ElementList.h"

#include <string>
#include <vector>

namespace pagesmith::test {

// A record of the kind with the values in its slots in the record's order (ValueSlots); the
// slots after them stay empty.
ElementRecord RecordOf(ElementKind kind, const std::vector<std::string>& values = {});

// A page holding the records at 1..n, the last one current, as inserting them one after
// another leaves it.
ElementList PageOf(const std::vector<ElementRecord>& records);

// The data table of a save: the columns "chosen" (the name chosen in the save dialog, QString),
// "type" (the chosen type, int) and "written" (the name of the file written, QString), with a row
// for each way the name takes the extension of its type.
void AddSavedNameRows();

} // namespace pagesmith::test
