// The live preview through the main window, on the real engine (offscreen unless QT_QPA_PLATFORM
// names another platform):
// - its first opening: from Ctrl+Shift+P's command until the view has finished loading the page,
//   the engine's start and the plugin's load included, and the resident memory before and after;
// - a page of 100 elements (20 of each kind): from a store of a changed heading (the history's
//   change notice, which every store gives) until the view has finished loading the new document;
// - a page of 8 MiB (eight paragraphs of 1 MiB of words): from F5 until the view has finished.
// Each prints the median, the fastest and the slowest of its runs.
//
//     build/release/bench/window/bench_live_preview_window [runs]    (default 50)

#include "MainWindowBench.h"
#include "model/ElementKinds.h"
#include "ui/PageHistory.h"
#include "ui/frmLivePreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QShortcut>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace pagesmith;

ElementRecord recordOf(ElementKind kind,
                       std::initializer_list<std::pair<Slot, std::string>> fields) {
    ElementRecord record;
    record.Kind = kind;
    for (const auto& [slot, text] : fields) {
        record.*slot = text;
    }
    return record;
}

std::vector<ElementRecord> ordinaryRecords() {
    return {
        recordOf(ElementKind::Heading, {{kind::Heading::Size, "H2 (Very Large)"},
                                        {kind::Heading::Text, "A heading of the page"},
                                        {kind::Heading::Alignment, "center"}}),
        recordOf(ElementKind::Paragraph,
                 {{kind::Paragraph::Text, std::string(40, 'w') + " of an ordinary paragraph, "
                                                                 "some sentences long."},
                  {kind::Paragraph::Bold, "false"},
                  {kind::Paragraph::Italic, "false"}}),
        recordOf(ElementKind::HypertextLink, {{kind::HypertextLink::Description, "A link"},
                                              {kind::HypertextLink::Url, "https://example.com/"}}),
        recordOf(ElementKind::Image, {{kind::Image::Source, "picture.png"},
                                      {kind::Image::Width, "120"},
                                      {kind::Image::Height, "80"}}),
        recordOf(
            ElementKind::Table,
            {{kind::Table::Rows, "5"}, {kind::Table::Columns, "4"}, {kind::Table::Border, "1"}}),
    };
}

void fill(ElementList& page, const std::function<ElementRecord(int)>& record, int count) {
    page = ElementList();
    for (int position = 1; position <= count; ++position) {
        const ElementRecord next = record(position);
        page.InsertElementAfter(page.Count, next.Kind);
        page.Items[static_cast<std::size_t>(page.Count)] = next;
    }
}

std::string megabyteOfWords() {
    std::string words;
    while (words.size() < (std::size_t{1} << 20)) {
        words += "words of a long page ";
    }
    return words;
}

// Runs the step and waits for the view's next finished load; milliseconds.
double untilLoaded(QWebEnginePage& page, const std::function<void()>& step) {
    QEventLoop loop;
    const auto done =
        QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&loop] { loop.quit(); });
    QElapsedTimer timer;
    timer.start();
    step();
    loop.exec();
    QObject::disconnect(done);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-46s median %8.1f ms   fastest %8.1f ms   slowest %8.1f ms   (%zu runs)\n", what,
                times[times.size() / 2], times.front(), times.back(), times.size());
}

} // namespace

int main(int argc, char* argv[]) {
    bench::preferOffscreen();
    qputenv("QT_PLUGIN_PATH", PAGESMITH_PREVIEW_PLUGIN_DIR);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    bench::MainWindowBench bench;
    bench.window.show();

    const std::vector<ElementRecord> kinds = ordinaryRecords();
    fill(
        bench.state.Elements,
        [&](int position) { return kinds[static_cast<std::size_t>(position) % kinds.size()]; },
        100);
    const double before = bench::StatusBytes("VmHWM");
    QShortcut* open = nullptr;
    for (auto* shortcut : bench.window.findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)) {
            open = shortcut;
        }
    }
    QElapsedTimer opening;
    opening.start();
    emit open->activated();
    auto& view = *bench.window.livePreview()->findChild<QWebEngineView*>();
    QEventLoop firstLoad;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, &firstLoad, &QEventLoop::quit);
    firstLoad.exec();
    std::printf("first opening, engine started: %.0f ms; peak resident memory %.1f MiB before, "
                "%.1f MiB after\n",
                static_cast<double>(opening.nsecsElapsed()) / 1e6, before / 1048576.0,
                bench::StatusBytes("VmHWM") / 1048576.0);

    std::vector<double> ordinary;
    for (int run = 0; run < runs; ++run) {
        ordinary.push_back(untilLoaded(*view.page(), [&] {
            bench.state.Elements.Items[1].*kind::Heading::Text = "Heading " + std::to_string(run);
            bench.window.history().recordUnseenChange();
        }));
    }
    report("100 elements, store to finished load", ordinary);

    const std::string words = megabyteOfWords();
    fill(
        bench.state.Elements,
        [&](int) {
            return recordOf(ElementKind::Paragraph, {{kind::Paragraph::Text, words},
                                                     {kind::Paragraph::Bold, "false"},
                                                     {kind::Paragraph::Italic, "false"}});
        },
        8);
    std::vector<double> large;
    for (int run = 0; run < std::max(1, runs / 5); ++run) {
        large.push_back(untilLoaded(*view.page(), [&] { bench.window.livePreview()->showPage(); }));
    }
    report("8 MiB page, F5 to finished load", large);
    return 0;
}
