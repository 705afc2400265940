// Two cases through the main window, each printing the time per step, per undo and per redo and
// the resident memory before and after:
// - 1,000 steps on a page of 100 paragraphs of 1 MiB each (lines of 80 characters): a word typed
//   into a paragraph and the box left, one step each (each undo and redo shows the paragraph's
//   1 MiB in its panel again);
// - a text of 16 MiB put into a paragraph's box (as Import File does) and left, then the box
//   emptied (as Clear does) and left, 100 times: 200 steps of 16 MiB, which the history's byte
//   budget bounds.
//
//     build/release/bench/window/bench_undo_window

#include "MainWindowBench.h"
#include "model/ProgramState.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"
#include "ui/frmMain.h"
#include "ui/panels/LongLines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace pagesmith;

constexpr int Elements = 100;
constexpr int Steps = 1000;
constexpr int ParagraphChars = 1 << 20;
constexpr int ImportChars = 16 << 20;

// Every dialog is cancelled, nothing is launched: the bench touches no file.
using bench::NoDialogs;

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// The paragraph box left: the panel stores it.
void leave(QPlainTextEdit& box) {
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(&box, &left);
}

double millisecondsEach(QElapsedTimer& timer, int count) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / count;
}

// Lines of 80 characters, as a person's text has them.
QString textOfLines(int characters) {
    QString text(characters, QLatin1Char('x'));
    for (int i = 79; i < text.size(); i += 80) {
        text[i] = QLatin1Char('\n');
    }
    return text;
}

QPlainTextEdit& paragraphBox(ui::frmMain& window) {
    return *window.frame4().findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
}

struct Timings {
    double perUndo = 0;
    double slowestUndo = 0;
    double perRedo = 0;
    double slowestRedo = 0;
};

// Undo all, then redo all, each key timed.
Timings undoAndRedoAll(ui::PageHistory& history) {
    Timings timings;
    QElapsedTimer timer;
    const int steps = history.index();
    while (history.canUndo()) {
        timer.start();
        history.undo();
        const double each = millisecondsEach(timer, 1);
        timings.perUndo += each / steps;
        timings.slowestUndo = std::max(timings.slowestUndo, each);
    }
    while (history.canRedo()) {
        timer.start();
        history.redo();
        const double each = millisecondsEach(timer, 1);
        timings.perRedo += each / steps;
        timings.slowestRedo = std::max(timings.slowestRedo, each);
    }
    return timings;
}

void printTimings(const Timings& timings) {
    std::printf("per undo %.2f ms (slowest %.2f ms), per redo %.2f ms (slowest %.2f ms)\n",
                timings.perUndo, timings.slowestUndo, timings.perRedo, timings.slowestRedo);
}

// The steps made, timed, then all undone and redone, timed key by key.
void measure(ui::frmMain& window, const char* what, int steps,
             const std::function<void(int step)>& makeStep) {
    ui::PageHistory& history = window.history();
    history.clear();
    const double before = residentMiB();
    QElapsedTimer timer;
    timer.start();
    for (int step = 0; step < steps; ++step) {
        makeStep(step);
    }
    const double perStep = millisecondsEach(timer, steps);
    const double afterSteps = residentMiB();
    const auto keptMiB = static_cast<double>(history.keptBytes()) / (1 << 20);
    const int kept = history.count();
    const Timings timings = undoAndRedoAll(history);

    std::printf("\n%s: %d of %d steps kept (%.1f MiB)\n", what, kept, steps, keptMiB);
    std::printf("time per step %.2f ms, ", perStep);
    printTimings(timings);
    std::printf("resident memory: %.1f MiB before the steps, %.1f MiB after them (+%.1f MiB), "
                "%.1f MiB after undo all and redo all\n",
                before, afterSteps, afterSteps - before, residentMiB());
}

void typingOnAFullPage(ui::frmMain& window) {
    const QString text = textOfLines(ParagraphChars);
    for (int i = 0; i < Elements; ++i) {
        emit window.treeView2().elementDropped(ElementKind::Paragraph);
        paragraphBox(window).setPlainText(text);
        leave(paragraphBox(window));
    }
    QPlainTextEdit& box = paragraphBox(window);
    measure(window, "a word typed into a page of 100 paragraphs of 1 MiB", Steps, [&](int step) {
        QTextCursor cursor(box.document());
        cursor.setPosition((step * 7919) % ParagraphChars);
        cursor.insertText(QStringLiteral("word "));
        leave(box);
    });
}

// The box filled as Import File fills it with the file's text, and emptied with "Clear".
void importAndClear(ui::frmMain& window) {
    const QString imported = textOfLines(ImportChars);
    emit window.treeView2().elementDropped(ElementKind::Paragraph);
    auto& box = *window.frame4().findChild<ui::LongLineTextEdit*>(QStringLiteral("Text2"));
    auto& clear = *window.frame4().findChild<QPushButton*>(QStringLiteral("Command10"));
    measure(window, "16 MiB imported and cleared, 100 times", 200, [&](int step) {
        if (step % 2 == 0) {
            box.showText(imported);
        } else {
            clear.click();
        }
        leave(box);
    });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    NoDialogs none;
    const ui::Services services{none, none, none, none, none, none,
                                none, none, none, none, none, none};
    {
        ProgramState state;
        ui::frmMain window(state, services, [] { return std::string("/nonexistent"); });
        window.show();
        typingOnAFullPage(window);
    }
    ProgramState state;
    ui::frmMain window(state, services, [] { return std::string("/nonexistent"); });
    window.show();
    importAndClear(window);
    return 0;
}
