#pragma once

#include "model/ElementList.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pagesmith::fuzz {

// A broken property is a finding: libFuzzer keeps the input that aborted.
inline void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "Property broken: %s\n", property);
        std::abort();
    }
}

// Value1..Value7 in order.
template <typename Record> auto SlotsOf(Record& record) {
    return std::array{&record.Value1, &record.Value2, &record.Value3, &record.Value4,
                      &record.Value5, &record.Value6, &record.Value7};
}

// Fills the seven slots in order from the front of the input. A backslash followed by any other
// character ends a slot; two backslashes stand for one.
inline void ConsumeSlots(FuzzedDataProvider& input, ElementRecord& record) {
    for (std::string* slot : SlotsOf(record)) {
        *slot = input.ConsumeRandomLengthString();
    }
}

} // namespace pagesmith::fuzz
