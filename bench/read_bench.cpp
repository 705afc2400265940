// Opening hostile pages: the time and the memory of reading grow with the file's size alone.
// Each shape runs at three sizes; bytes_per_second stays about the same from one to the next
// when reading is linear, and so does peak_memory_per_byte (the most memory the reading held at
// once, over the file's size).

#include "html/Document.h"
#include "html/ReadPage.h"
#include "model/DocumentSettings.h"
#include "model/ElementKinds.h"
#include "model/ElementList.h"
#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* take(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t held = heldBytes += malloc_usable_size(memory);
    for (std::size_t peak = peakBytes;
         held > peak && !peakBytes.compare_exchange_weak(peak, held);) {
        ;
    }
    return memory;
}

void give(void* memory) {
    if (memory != nullptr) {
        heldBytes -= malloc_usable_size(memory);
    }
    std::free(memory);
}

} // namespace

void* operator new(std::size_t size) {
    return take(size);
}
void* operator new[](std::size_t size) {
    return take(size);
}
void operator delete(void* memory) noexcept {
    give(memory);
}
void operator delete[](void* memory) noexcept {
    give(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    give(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    give(memory);
}

namespace {

using namespace pagesmith;

ElementRecord& addElement(ElementList& page, ElementKind kind) {
    page.InsertElementAfter(page.Count, kind);
    return page.Items[static_cast<std::size_t>(page.Count)];
}

std::string repeated(std::string_view piece, long long times) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (long long i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

std::string fileOf(const ElementList& page) {
    return EncodeWindows1252Html(AssembleDocument(page, DocumentSettings{}));
}

// The file with body put before its end, as hand-made text between its elements.
std::string withBody(const std::string& body) {
    std::string file = fileOf(ElementList{});
    file.insert(file.find("\r\n</BODY>"), body);
    return file;
}

void readRepeatedly(benchmark::State& state, const std::string& file) {
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = heldBytes;
        peakBytes = before;
        const ReadPageResult read = ReadPage(file);
        benchmark::DoNotOptimize(read.Elements.Count);
        peak = std::max(peak, peakBytes - before);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["peak_memory_per_byte"] =
        static_cast<double>(peak) / static_cast<double>(file.size());
}

// A page the program wrote: a paragraph of lines that each open a table with one row, then a
// table of 100,000 rows. Every such line's rows run on to the large table's end.
void BM_ReadTableLikeLinesBeforeALargeTable(benchmark::State& state) {
    ElementList page;
    addElement(page, ElementKind::Paragraph).*kind::Paragraph::Text =
        repeated("<TABLE>\r\n<TR><TD>row 1,col 1</TD></TR>\r\n", state.range(0));
    ElementRecord& table = addElement(page, ElementKind::Table);
    table.*kind::Table::Rows = "100000";
    table.*kind::Table::Columns = "1";
    readRepeatedly(state, fileOf(page));
}
BENCHMARK(BM_ReadTableLikeLinesBeforeALargeTable)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Texts built to make a reader try every split: a piece repeated range(0) times, then an ending.
struct FoldedShape {
    const char* name;
    std::string_view piece;
    std::string_view ending;
};

constexpr FoldedShape FoldedShapes[] = {
    {"BM_ReadFolded/openings without closings", "\r\n<H1><FONT COLOR=\"#FF0000\">", ""},
    {"BM_ReadFolded/closings not at a line end", "</H1>x\r\n<H2>", ""},
    {"BM_ReadFolded/links without end", "\r\n<A NAME=\"a\" HREF=\"", ""},
    {"BM_ReadFolded/image sources of quotes", "\r\n<IMG SRC=\"\"\"", ">"},
    {"BM_ReadFolded/tables sharing their rows", "\r\n<TABLE x",
     ">\r\n<TR><TD>row 1,col 1</TD></TR>\r\n</TABLE>"},
    {"BM_ReadFolded/paragraph openings", "\r\n<I><B><P>", "</B>"},
    {"BM_ReadFolded/table lines of one row", "\r\n<TABLE>\r\n<TR><TD>row 1,col 1</TD></TR>", ""},
};

const bool foldedShapesRegistered = [] {
    for (const FoldedShape& shape : FoldedShapes) {
        benchmark::RegisterBenchmark(shape.name,
                                     [shape](benchmark::State& state) {
                                         readRepeatedly(
                                             state, withBody(repeated(shape.piece, state.range(0)) +
                                                             std::string(shape.ending)));
                                     })
            ->Arg(15000)
            ->Arg(60000)
            ->Arg(240000)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
