// The page's undo history on a full page of large paragraphs: the time to make, undo and redo
// 1,000 steps, and the bytes those steps keep (kept_bytes) beside the page's own (page_bytes).

#include "model/ElementKinds.h"
#include "model/PageStep.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace pagesmith;

constexpr int Steps = 1000;
constexpr std::size_t ParagraphBytes = std::size_t{1} << 20;

struct Page {
    ElementList list;
    DocumentSettings settings;
};

// 100 paragraphs of 1 MiB each, every one stored once, the last one current.
Page FullPage() {
    Page page;
    std::string text(ParagraphBytes, 'x');
    // Breaks at bytes 0, 80, 160 and so on give lines of 79 letters after an empty first one.
    for (std::size_t i = 0; i < text.size(); i += 80) {
        text[i] = '\n';
    }
    for (int i = 0; i < ElementList::MaxElements; ++i) {
        page.list.InsertElementAfter(page.list.Count, ElementKind::Paragraph);
        ElementRecord& record = page.list.Items[static_cast<std::size_t>(page.list.Count)];
        record.*kind::Paragraph::Text = text;
        record.*kind::Paragraph::Bold = FlagOff;
        record.*kind::Paragraph::Italic = FlagOff;
        record.*kind::Paragraph::Alignment = "left";
        record.*kind::Paragraph::ColorNumber = "15";
    }
    return page;
}

// Counts the paragraph texts alone, not the flags, alignment or colours.
std::size_t PageBytes(const Page& page) {
    std::size_t bytes = 0;
    for (int i = 1; i <= page.list.Count; ++i) {
        bytes += (page.list.Items[static_cast<std::size_t>(i)].*kind::Paragraph::Text).size();
    }
    return bytes;
}

// What a person does most: a word typed into a paragraph somewhere, a style ticked, a colour
// picked, an element moved, the title changed.
std::optional<PageStep> Step(Page& page, int i) {
    ElementList& list = page.list;
    // 37 shares no factor with 100, so any 100 successive values of i visit every position once: 0
    // gives 1, 1 gives 38, 3 gives 12. No step here adds or removes an element, so Count stays
    // 100.
    list.Current = static_cast<std::int16_t>(1 + (i * 37) % list.Count);
    // The edits go into a copy, so that StoreRecordStep still finds the old record in the list to
    // set against the new one.
    ElementRecord stored = list.Items[static_cast<std::size_t>(list.Current)];
    switch (i % 10) {
    case 6:
        stored.*kind::Paragraph::Bold = IsOn(stored, kind::Paragraph::Bold) ? FlagOff : FlagOn;
        break;
    case 7:
        stored.*kind::Paragraph::ColorHex = "FF0000";
        stored.*kind::Paragraph::ColorNumber = std::to_string(i);
        break;
    case 8:
        // Moves alternate: up for i = 8, down for 18, up for 28. With i ending in 8 the position
        // ends in 7 (8 gives 97, 18 gives 67), so a move never starts at either end of the list.
        return i % 20 < 10 ? MoveElementUpStep(list, list.Current)
                           : MoveElementDownStep(list, list.Current);
    case 9: {
        // The settings are changed in place, so the old ones must be copied first for the step to
        // have both sides.
        const DocumentSettings before = page.settings;
        ApplyDocumentSettings(page.settings, {"Title " + std::to_string(i), "", "", "", ""},
                              PageColors{});
        return SettingsStep(before, page.settings, list.Current);
    }
    default: {
        std::string& text = stored.*kind::Paragraph::Text;
        // The offset wraps at the text's length, which must not be zero; i = 1 inserts at byte
        // 7919.
        text.insert((static_cast<std::size_t>(i) * 7919) % text.size(), "word ");
        break;
    }
    }
    return StoreRecordStep(list, list.Current, std::move(stored));
}

// Leaves the page as it stands after the last step, ready for undoing. The loop counts steps made,
// not tries: an empty result is passed over and the next i is tried.
std::vector<PageStep> MakeSteps(Page& page) {
    std::vector<PageStep> steps;
    steps.reserve(Steps);
    for (int i = 0; static_cast<int>(steps.size()) < Steps; ++i) {
        if (std::optional<PageStep> step = Step(page, i)) {
            steps.push_back(std::move(*step));
        }
    }
    return steps;
}

void CountKept(benchmark::State& state, const Page& page, const std::vector<PageStep>& steps) {
    std::size_t kept = 0;
    for (const PageStep& step : steps) {
        kept += sizeof(PageStep) + KeptBytes(step);
    }
    state.counters["kept_bytes"] = static_cast<double>(kept);
    state.counters["page_bytes"] = static_cast<double>(PageBytes(page));
    state.counters["steps"] = static_cast<double>(steps.size());
}

void BM_Make1000Steps(benchmark::State& state) {
    const Page start = FullPage();
    Page page;
    std::vector<PageStep> steps;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from the untouched page, or edits would pile up from one to the
        // next; the copying of 100 MiB stays out of the time.
        page = start;
        state.ResumeTiming();
        steps = MakeSteps(page);
    }
    CountKept(state, page, steps);
}
BENCHMARK(BM_Make1000Steps)->Unit(benchmark::kMillisecond);

void BM_Undo1000StepsThenRedo(benchmark::State& state) {
    Page page = FullPage();
    const std::vector<PageStep> steps = MakeSteps(page);
    for (auto _ : state) {
        // Steps are undone newest first and redone oldest first, since each one fits only the page
        // its neighbour left. A full round ends where it began, so the next iteration can use the
        // same steps without a fresh page.
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            UndoStep(*step, page.list, page.settings);
        }
        for (const PageStep& step : steps) {
            RedoStep(step, page.list, page.settings);
        }
    }
    CountKept(state, page, steps);
}
BENCHMARK(BM_Undo1000StepsThenRedo)->Unit(benchmark::kMillisecond);

// A deleted element is kept whole: the one kind of step whose size is the element's.
void BM_DeleteLargeParagraphThenUndo(benchmark::State& state) {
    Page page = FullPage();
    std::size_t kept = 0;
    for (auto _ : state) {
        // Undoing puts the element back, so position 50 exists again for the next iteration; the
        // step is used without a check for an empty result.
        std::optional<PageStep> step = DeleteElementStep(page.list, 50);
        kept = KeptBytes(*step);
        UndoStep(*step, page.list, page.settings);
    }
    state.counters["kept_bytes"] = static_cast<double>(kept);
}
BENCHMARK(BM_DeleteLargeParagraphThenUndo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
