#pragma once

#include <cstddef>

namespace pagesmith {

// What the fuzzing and test builds change in the core, in one place. Each value here is the
// product's; only those builds define the switches that replace one (fuzz/CMakeLists.txt,
// tests/CMakeLists.txt), so the program's own sources carry no branch for them.

// Most cells one table writes. The fuzzing build lowers the bound, so that every input renders
// small tables and still meets the bound.
#ifdef PAGESMITH_FUZZ_MAX_TABLE_CELLS
inline constexpr long long MaxTableCells = PAGESMITH_FUZZ_MAX_TABLE_CELLS;
#else
inline constexpr long long MaxTableCells = 100000;
#endif

// Bytes the encoder collects before it hands them on: large enough that handing on costs little,
// small enough to stay in the processor's cache. Fuzzed texts are a few kilobytes long: the
// fuzzing build's smaller buffers take them every way through.
#ifdef PAGESMITH_FUZZ_ENCODED_BUFFER_SIZE
inline constexpr std::size_t EncodedBufferSize = PAGESMITH_FUZZ_ENCODED_BUFFER_SIZE;
#else
inline constexpr std::size_t EncodedBufferSize = std::size_t(256) << 10;
#endif

} // namespace pagesmith

// 1 when the encoder finds the bytes beyond ASCII with SSE2, which the processor has, 0 when it
// looks at one byte at a time. A test program builds the plain way on this processor too
// (PAGESMITH_PORTABLE_ENCODER), so that it is tested where the program is built.
#if defined(__SSE2__) && !defined(PAGESMITH_PORTABLE_ENCODER)
#define PAGESMITH_ENCODER_USES_SSE2 1
#else
#define PAGESMITH_ENCODER_USES_SSE2 0
#endif
