// Keeping the page for recovery, on an ordinary full page and on the largest pages. The window
// waits only for handing the records over (ShareRecords): the first time after a page was opened
// every record is copied; after a change only the changed record is, the others compared. The
// writing thread's part is the page's JSON written to the recovery file (atomically, flushed).

#include "LargestPages.h"
#include "model/ElementKinds.h"
#include "model/PageJson.h"
#include "settings/RecoveryFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using namespace pagesmith;

constexpr int OrdinaryPage = bench::CaseCount;

// The same texts in the first six slots of every kind: a size, a sentence, a link, ...
constexpr std::array<std::string_view, 6> OrdinaryTexts{
    "H2 (Very Large)",
    "Roses, lilies and the first \"summer\" evening of the year in the garden.",
    "https://example.com/garden/club/news.htm",
    "center",
    FlagOff,
    "255",
};

// 100 elements of every kind with the texts a person types: a few words, a sentence, a link.
ProgramState OrdinaryState() {
    ProgramState state;
    SetDocumentDefaults(state.Settings);
    state.Settings.Title = "Our garden club";
    for (int i = 0; i < ElementList::MaxElements; ++i) {
        const auto kind = static_cast<ElementKind>(i % ElementKindCount);
        state.Elements.InsertElementAfter(state.Elements.Count, kind);
        ElementRecord& record =
            state.Elements.Items[static_cast<std::size_t>(state.Elements.Count)];
        for (std::size_t slot = 0; slot < OrdinaryTexts.size(); ++slot) {
            record.*ValueSlots[slot] = OrdinaryTexts[slot];
        }
    }
    state.PagePath = "/home/person/site/index.htm";
    state.PreviewPath = "/home/person/site/cv~temp.htm";
    return state;
}

ProgramState StateOf(int pageCase) {
    return pageCase == OrdinaryPage ? OrdinaryState() : bench::StateOf(pageCase);
}

const char* NameOf(int pageCase) {
    return pageCase == OrdinaryPage ? "ordinary full page" : bench::CaseName(pageCase);
}

void SetCounters(benchmark::State& run, const ElementList& elements, int pageCase) {
    const auto bytes = static_cast<std::int64_t>(bench::TextsSize(elements));
    run.SetBytesProcessed(run.iterations() * bytes);
    run.counters["page_bytes"] = static_cast<double>(bytes);
    run.SetLabel(NameOf(pageCase));
}

void BM_ShareAllRecords(benchmark::State& run) {
    const auto pageCase = static_cast<int>(run.range(0));
    const ProgramState state = StateOf(pageCase);
    for (auto _ : run) {
        benchmark::DoNotOptimize(ShareRecords(state.Elements, {}));
    }
    SetCounters(run, state.Elements, pageCase);
}

// A word typed into the middle element's first text, then the records handed over again.
void BM_ShareAfterOneChange(benchmark::State& run) {
    const auto pageCase = static_cast<int>(run.range(0));
    ProgramState state = StateOf(pageCase);
    SharedRecords shared = ShareRecords(state.Elements, {});
    std::string& text = state.Elements.Items[ElementList::MaxElements / 2].*ValueSlots.front();
    for (auto _ : run) {
        text.insert(text.size() / 2, "word ");
        shared = ShareRecords(state.Elements, shared);
        benchmark::DoNotOptimize(shared);
    }
    SetCounters(run, state.Elements, pageCase);
}

void BM_WriteRecoveryFile(benchmark::State& run) {
    const auto pageCase = static_cast<int>(run.range(0));
    ProgramState state = StateOf(pageCase);
    const SharedRecords shared = ShareRecords(state.Elements, {});
    state.Elements = ElementList{};
    PageView page{{}, 0, &state.Settings, state.PagePath, state.PreviewPath};
    for (const auto& record : shared) {
        page.Records.push_back(record.get());
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pagesmith-bench-" + std::to_string(::getpid()));
    {
        RecoveryFile file(folder.string());
        for (auto _ : run) {
            if (!file.write([&page](ByteSink& sink) { WritePageJson(page, sink); }).ok()) {
                run.SkipWithError("the recovery file could not be written");
            }
        }
        run.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file.path()));
    }
    std::filesystem::remove_all(folder);
    std::int64_t bytes = 0;
    for (const auto& record : shared) {
        bytes += static_cast<std::int64_t>(bench::TextsSize(*record));
    }
    run.SetBytesProcessed(run.iterations() * bytes);
    run.SetLabel(NameOf(pageCase));
}

void LargestPages(benchmark::internal::Benchmark* benchmark) {
    for (int pageCase = 0; pageCase < bench::CaseCount; ++pageCase) {
        benchmark->Arg(pageCase);
    }
    // Each takes seconds: a few runs tell enough.
    benchmark->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

BENCHMARK(BM_ShareAllRecords)->Arg(OrdinaryPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShareAllRecords)->Apply(LargestPages);
BENCHMARK(BM_ShareAfterOneChange)->Arg(OrdinaryPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShareAfterOneChange)->Apply(LargestPages);
BENCHMARK(BM_WriteRecoveryFile)->Arg(OrdinaryPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRecoveryFile)->Apply(LargestPages);

BENCHMARK_MAIN();
