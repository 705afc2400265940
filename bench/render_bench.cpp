// Rendering speed against the machine's memcpy bandwidth in the same run: compare the
// bytes_per_second of BM_RenderLargeTable* with BM_MemcpyLargeTable.

#include "html/Document.h"
#include "html/ReadPage.h"
#include "html/Render.h"
#include "model/DocumentSettings.h"
#include "model/ElementList.h"
#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace pagesmith;

// A short list is padded with empty strings up to the seven values of a record, so callers give
// only the leading ones. Values past the seventh would be dropped.
ElementRecord Record(ElementKind kind, std::vector<std::string> values) {
    values.resize(7);
    return ElementRecord{kind,      values[0], values[1], values[2],
                         values[3], values[4], values[5], values[6]};
}

// 316 x 316 = 99,856 cells, just under the per-table bound.
ElementRecord LargeTable() {
    // A 317th row would make 100,172 cells, past the bound of 100,000.
    return Record(ElementKind::Table, {"316", "316", "center", "100%", "1", "2", "0"});
}

// 100 elements, 20 of each kind, with ordinary contents.
ElementList FullPage() {
    // The order decides which element comes where on the page: i % 5 picks the template, so the
    // kinds alternate and 100 elements give 20 rounds.
    const ElementRecord kinds[] = {
        Record(ElementKind::Heading,
               {"H2 (Very Large)", "Welcome to the page", "FF0000", "center", "true", "255"}),
        Record(ElementKind::Paragraph, {std::string(400, 'x') + "\r\n" + std::string(200, 'y'),
                                        "0000FF", "true", "false", "right", "16711680"}),
        Record(ElementKind::HypertextLink, {"Home", "top", "https://www.example.com/index.htm"}),
        Record(ElementKind::Image, {"images/logo.gif", "0", "120", "60", "left"}),
        Record(ElementKind::Table, {"5", "4", "center", "80%", "1", "2", "2"}),
    };
    ElementList page;
    for (int i = 0; i < ElementList::MaxElements; ++i) {
        const ElementRecord& record = kinds[i % 5];
        page.InsertElementAfter(page.Count, record.Kind);
        // The whole record is overwritten, its kind included; it is the kind the insertion was
        // given, so the two agree.
        page.Items[static_cast<std::size_t>(page.Count)] = record;
    }
    return page;
}

DocumentSettings Settings() {
    DocumentSettings settings;
    ApplyDocumentSettings(settings, {"My Page", "keywords", "home, page", "", ""}, PageColors{});
    return settings;
}

// To be called after the timing loop, when iterations() gives the full count.
void CountBytes(benchmark::State& state, std::size_t bytesPerIteration) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerIteration));
}

// Rendered once before main starts, so that the two rendering benchmarks can report their bytes
// without measuring the size in the timed loop.
const std::size_t LargeTableBytes = RenderElement(LargeTable()).size();

void BM_RenderLargeTable(benchmark::State& state) {
    const ElementRecord table = LargeTable();
    std::string out;
    for (auto _ : state) {
        // Clearing keeps the string's capacity, so after the first pass the loop times the
        // rendering and not the growth of the buffer.
        out.clear();
        RenderElement(table, out);
        benchmark::DoNotOptimize(out.data());
    }
    CountBytes(state, LargeTableBytes);
}
BENCHMARK(BM_RenderLargeTable);

// Includes growing a fresh string, as a generation does.
void BM_RenderLargeTableFresh(benchmark::State& state) {
    const ElementRecord table = LargeTable();
    for (auto _ : state) {
        // The string is made and destroyed in every pass, so allocating, growing and freeing are
        // all timed. The difference from BM_RenderLargeTable is the price of that.
        std::string out = RenderElement(table);
        benchmark::DoNotOptimize(out.data());
    }
    CountBytes(state, LargeTableBytes);
}
BENCHMARK(BM_RenderLargeTableFresh);

void BM_MemcpyLargeTable(benchmark::State& state) {
    const std::string source = RenderElement(LargeTable());
    // The vector is filled with zeros here, so its memory has been touched before the first timed
    // copy.
    std::vector<char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler assume that the copied bytes are read, so that it cannot drop the
        // repeated copies as having no effect.
        benchmark::ClobberMemory();
    }
    CountBytes(state, source.size());
}
BENCHMARK(BM_MemcpyLargeTable);

void BM_AssembleFullPage(benchmark::State& state) {
    const ElementList page = FullPage();
    const DocumentSettings settings = Settings();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string document = AssembleDocument(page, settings);
        // The size is known only from the result. Page and settings do not change, so the last
        // pass's size holds for each of them.
        bytes = document.size();
        benchmark::DoNotOptimize(document.data());
    }
    CountBytes(state, bytes);
    state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AssembleFullPage)->Unit(benchmark::kMicrosecond);

// The largest page: 100 tables at the cell bound, with a title outside the code page.
void BM_EncodeLargeDocument(benchmark::State& state) {
    ElementList page;
    for (int i = 0; i < ElementList::MaxElements; ++i) {
        page.InsertElementAfter(page.Count, ElementKind::Table);
        page.Items[static_cast<std::size_t>(page.Count)] = LargeTable();
    }
    DocumentSettings settings = Settings();
    // In UTF-8: one two-byte character that Windows-1252 has, then two three-byte characters that
    // it lacks. The encoder thus meets both cases near the start of a document that is otherwise
    // ASCII tables.
    settings.Title = "Caf\xc3\xa9 \xe4\xbd\xa0\xe5\xa5\xbd";
    const std::string document = AssembleDocument(page, settings);
    for (auto _ : state) {
        const std::string encoded = EncodeWindows1252Html(document);
        benchmark::DoNotOptimize(encoded.data());
    }
    // Throughput counts the UTF-8 bytes going in, not the encoded bytes coming out.
    CountBytes(state, document.size());
    state.counters["document_bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_EncodeLargeDocument)->Unit(benchmark::kMillisecond);

// Times ReadPage alone: the file is assembled and encoded once, before the loop. Throughput is
// counted over the encoded file's bytes.
void ReadBack(benchmark::State& state, const ElementList& page) {
    const std::string file = EncodeWindows1252Html(AssembleDocument(page, Settings()));
    for (auto _ : state) {
        const ReadPageResult read = ReadPage(file);
        if (!read.ok()) {
            // This marks the run as failed and ends the loop at its next check; the rest of the
            // current pass still runs.
            state.SkipWithError("the page was not read");
        }
        benchmark::DoNotOptimize(read.Elements.Count);
    }
    CountBytes(state, file.size());
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

// Opening a page: decoding, reading every element and assembling it again for the check.
void BM_ReadFullPage(benchmark::State& state) {
    ReadBack(state, FullPage());
}
BENCHMARK(BM_ReadFullPage)->Unit(benchmark::kMicrosecond);

// Ten tables at the cell bound: the rows are checked cell by cell.
void BM_ReadLargeTables(benchmark::State& state) {
    ElementList page;
    // Ten tables of 99,856 cells make 998,560 cells to check in each pass.
    for (int i = 0; i < 10; ++i) {
        page.InsertElementAfter(page.Count, ElementKind::Table);
        page.Items[static_cast<std::size_t>(page.Count)] = LargeTable();
    }
    ReadBack(state, page);
}
BENCHMARK(BM_ReadLargeTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
