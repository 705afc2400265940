// A paragraph that is one line of 1, 4 and 16 MiB in the program's main window, of base64-like
// text (no blanks) and of minified code (words and blanks): the time until it shows in the
// paragraph box after a click on its node, the time of one key press typed into it, and of leaving
// the box, which stores its text. Each is the window thread's clock time with the box painted
// (offscreen).
//
//     build/release/bench/window/bench_long_line_window

#include "MainWindowBench.h"
#include "model/ElementKinds.h"
#include "ui/PageListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <cstdio>
#include <string>

namespace {

using namespace pagesmith;

// Text of the given bytes, its characters taken in turn from the digits.
std::string lineOf(std::string_view digits, std::size_t bytes) {
    std::string line(bytes, ' ');
    for (std::size_t at = 0; at < bytes; ++at) {
        line[at] = digits[(at * 7 + at / 64) % digits.size()];
    }
    return line;
}

struct Shape {
    const char* name;
    std::string_view digits;
};

constexpr Shape Shapes[] = {
    {"base64", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"},
    {"minified", "function(a,b){return a+b;} var x = 1; if(x){y()} "},
};

double millisecondsSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void paintNow(QPlainTextEdit& box) {
    box.viewport()->repaint();
    QApplication::processEvents();
}

void measure(ui::frmMain& window, ProgramState& state, const Shape& shape, std::size_t mebibytes) {
    const std::string line = lineOf(shape.digits, mebibytes << 20);
    ui::PageListView& list = window.treeView2();
    // Put into the record while another element is shown, as an opened page or an undo does.
    list.setCurrentItem(list.item(0));
    QApplication::processEvents();
    state.Elements.Items[2].*kind::Paragraph::Text = line;

    QElapsedTimer timer;
    timer.start();
    list.setCurrentItem(list.item(1));
    auto* box = window.frame4().findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    paintNow(*box);
    const double shown = millisecondsSince(timer);

    box->setFocus();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(box->document()->characterCount() / 2);
    box->setTextCursor(cursor);
    paintNow(*box);
    timer.restart();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(box, &press);
    paintNow(*box);
    const double typed = millisecondsSince(timer);

    timer.restart();
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(box, &left);
    const double stored = millisecondsSince(timer);

    const bool oneMore = (state.Elements.Items[2].*kind::Paragraph::Text).size() == line.size() + 1;
    std::printf("%-8s %2zu MiB on one line: shown in %.0f ms, a key press %.1f ms, stored in %.0f "
                "ms%s\n",
                shape.name, mebibytes, shown, typed, stored,
                oneMore ? "" : " (the typed letter was lost!)");
}

} // namespace

int main(int argc, char** argv) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    bench::MainWindowBench bench;
    bench.window.show();
    emit bench.window.treeView2().elementDropped(ElementKind::Heading);
    emit bench.window.treeView2().elementDropped(ElementKind::Paragraph);
    for (const Shape& shape : Shapes) {
        for (const std::size_t mebibytes : {1U, 4U, 16U}) {
            measure(bench.window, bench.state, shape, mebibytes);
        }
    }
    return 0;
}
