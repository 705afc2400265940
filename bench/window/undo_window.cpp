// 1,000 steps through the main window on a page of 100 paragraphs of 1 MiB each (lines of 80
// characters): a word typed into a paragraph and the box left, one step each. Prints the time per
// step, per undo and per redo (each undo and redo shows the paragraph's 1 MiB in its panel again)
// and the resident memory before and after, beside the page's own bytes.
//
//     build/release/bench/window/bench_undo_window

#include "MainWindowBench.h"
#include "model/ProgramState.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace pagesmith;

constexpr int Elements = 100;
constexpr int Steps = 1000;
constexpr int ParagraphChars = 1 << 20;

// Every dialog is cancelled, nothing is launched: the bench touches no file.
using bench::NoDialogs;

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    NoDialogs none;
    const ui::Services services{none, none, none, none, none, none, none, none, none, none, none};
    ProgramState state;
    ui::frmMain window(state, services, [] { return std::string("/nonexistent"); });
    window.show();

    // Lines of 80 characters, as a person's text has them.
    QString text(ParagraphChars, QLatin1Char('x'));
    for (int i = 79; i < text.size(); i += 80)
        text[i] = QLatin1Char('\n');
    for (int i = 0; i < Elements; ++i) {
        emit window.treeView2().elementDropped(ElementKind::Paragraph);
        auto* box = window.frame4().findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
        box->setPlainText(text);
        leave(*box);
    }
    auto* box = window.frame4().findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    ui::PageHistory& history = window.history();
    history.stack().clear();
    const double before = residentMiB();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Steps; ++i) {
        QTextCursor cursor(box->document());
        cursor.setPosition((i * 7919) % ParagraphChars);
        cursor.insertText(QStringLiteral("word "));
        leave(*box);
    }
    const double perStep = millisecondsEach(timer, Steps);
    const double afterSteps = residentMiB();

    timer.restart();
    while (history.stack().canUndo())
        history.undo();
    const double perUndo = millisecondsEach(timer, Steps);
    timer.restart();
    while (history.stack().canRedo())
        history.redo();
    const double perRedo = millisecondsEach(timer, Steps);

    std::printf("page: %d paragraphs of %d characters, %d steps in the history\n", Elements,
                ParagraphChars, history.stack().count());
    std::printf("time per step %.2f ms, per undo %.2f ms, per redo %.2f ms\n", perStep, perUndo,
                perRedo);
    std::printf("resident memory: %.1f MiB with the page, %.1f MiB after the steps (+%.1f MiB), "
                "%.1f MiB after undo all and redo all\n",
                before, afterSteps, afterSteps - before, residentMiB());
    return 0;
}
