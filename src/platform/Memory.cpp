#include "platform/Memory.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace pagesmith {

namespace {

// Below this the pages come quickly enough one at a time.
constexpr std::size_t LargeText = std::size_t(4) << 20;

} // namespace

void ReserveAtOnce(std::string& text, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const char* const before = text.data();
    text.reserve(bytes);
    // Memory used before is present already.
    if (text.data() == before || bytes - text.size() < LargeText) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    char* const data = text.data();
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    // The whole pages between the text's end and the room reserved, as offsets into the text, so
    // that the address given on is the text's own.
    const std::uintptr_t first = (address + text.size() + page - 1) / page * page - address;
    const std::uintptr_t last = (address + bytes) / page * page - address;
#ifdef MADV_HUGEPAGE
    // Large pages where the system offers them: one stands for 512 small ones, and taking a page
    // costs the system far more than filling it (measured: assembling 349 MB of tables into new
    // memory 0.69 s of processor time with small pages, 0.06 s with large ones).
    static_cast<void>(::madvise(data + first, last - first, MADV_HUGEPAGE) == 0);
#endif
    // Where the system does not offer it, the pages come as they are written.
    static_cast<void>(::madvise(data + first, last - first, MADV_POPULATE_WRITE) == 0);
#else
    text.reserve(bytes);
#endif
}

} // namespace pagesmith
