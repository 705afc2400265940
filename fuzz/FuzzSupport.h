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

// The next byte from the front of the input; there must be one.
inline char ConsumeByte(FuzzedDataProvider& input) {
    char byte = 0;
    input.ConsumeData(&byte, 1);
    return byte;
}

// A text from the front of the input, ended by a backslash and one other character (two
// backslashes stand for one), as ConsumeRandomLengthString() reads it, without its reservation
// of room for all the remaining input on every call, which took most of the time. It is appended
// to text, so that a slot is filled in place rather than by a copy.
inline void ConsumeText(FuzzedDataProvider& input, std::string& text) {
    while (input.remaining_bytes() > 0) {
        char next = ConsumeByte(input);
        if (next == '\\' && input.remaining_bytes() > 0) {
            next = ConsumeByte(input);
            if (next != '\\') {
                break;
            }
        }
        text += next;
    }
}

inline std::string ConsumeText(FuzzedDataProvider& input) {
    std::string text;
    ConsumeText(input, text);
    return text;
}

// Fills the seven slots in order from the front of the input, each a ConsumeText.
inline void ConsumeSlots(FuzzedDataProvider& input, ElementRecord& record) {
    for (const auto slot : ValueSlots) {
        (record.*slot).clear();
        ConsumeText(input, record.*slot);
    }
}

} // namespace pagesmith::fuzz
