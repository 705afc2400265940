// Presses "Generate HTML Document" in the program's main window, with the page built and the
// save dialog answered at once, and prints one line: the pause before the save dialog (by the
// clock and in the window thread's processor time), the time from the answer to the end, the page's
// texts, the document, and the peak memory Generate took beyond the window's own (VmHWM), also as a
// share of the goal, texts + 1.2 x document.
//
//     bench_generate_window CASE FOLDER     (CASE 0..2, see LargestPages.h; the document goes
//                                            into FOLDER, best a tmpfs)
//     bench_generate_window CASE --json     (the page as pagesmith-render reads it)

#include "LargestPages.h"
#include "MainWindowBench.h"
#include "platform/qt/QtBusyCursor.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using namespace pagesmith;

// The processor time the calling thread has used, in milliseconds.
double ThreadProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Starts the peak memory afresh from what the process holds now.
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

class SaveDialog : public FileDialog {
public:
    explicit SaveDialog(std::string path) : m_path(std::move(path)) {}
    std::optional<Choice> ask() override {
        askedAfterMs = clock.elapsed();
        askedAfterProcessorMs = ThreadProcessorMs() - processorStartMs;
        return Choice{m_path, 1};
    }
    QElapsedTimer clock;
    double processorStartMs = 0;
    qint64 askedAfterMs = -1;
    double askedAfterProcessorMs = -1;

private:
    std::string m_path;
};

class Unused : public FileDialog,
               public ColorDialog,
               public Launcher,
               public Question,
               public DesktopBrowser {
public:
    std::optional<Choice> ask() override { return std::nullopt; }
    bool ask(const std::string&) override { return false; }
    std::optional<ColorValue> pick(ColorValue) override { return std::nullopt; }
    Outcome start(const std::string&, const std::string&) override { return {}; }
    std::string program() override { return {}; }
};

class StopOnMessage : public MessageBox {
public:
    void show(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(1);
    }
};

constexpr double MB = 1e6;

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_generate_window CASE FOLDER|--json\n");
        return 2;
    }
    const int pageCase = std::atoi(argv[1]);
    if (std::string(argv[2]) == "--json") {
        const std::string json = bench::PageJson(bench::StateOf(pageCase));
        return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() ? 0 : 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string document = std::string(argv[2]) + "/index.htm";
    SaveDialog saveDocument(document);
    Unused unused;
    StopOnMessage messages;
    QtBusyCursor busy;
    const ui::Services services{saveDocument, unused, unused, unused, unused, unused,
                                messages,     unused, busy,   unused, unused, unused};
    ProgramState state;
    state.BrowserFile = std::string(argv[2]) + "/browser_dir.cv";
    ui::frmMain window(state, services, [] { return std::string(); });
    window.show();
    QApplication::processEvents();
    const double windowBytes = bench::StatusBytes("VmRSS");

    ProgramState page = bench::StateOf(pageCase);
    state.Elements = std::move(page.Elements);
    state.Settings.Title = page.Settings.Title;
    const double texts = static_cast<double>(bench::TextsSize(state.Elements));
    ResetPeak();

    auto* generate = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    QElapsedTimer clock;
    clock.start();
    saveDocument.clock.start();
    saveDocument.processorStartMs = ThreadProcessorMs();
    generate->click();
    const qint64 totalMs = clock.elapsed();
    const double peak = bench::StatusBytes("VmHWM") - windowBytes;
    const double written = static_cast<double>(QFile(QString::fromStdString(document)).size());

    std::printf("%s: pause before the save dialog %lld ms (%.0f ms of processor time), from the "
                "answer to the end %lld ms; texts %.0f MB, document %.0f MB; peak beyond the "
                "window %.0f MB = %.2f of texts + 1.2 x document\n",
                bench::CaseName(pageCase), static_cast<long long>(saveDocument.askedAfterMs),
                saveDocument.askedAfterProcessorMs,
                static_cast<long long>(totalMs - saveDocument.askedAfterMs), texts / MB,
                written / MB, peak / MB, peak / (texts + 1.2 * written));
    QFile::remove(QString::fromStdString(document));
    return 0;
}
