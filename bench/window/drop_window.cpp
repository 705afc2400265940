// Files dropped on the "Home Page" list of the program's main window: 100 pictures of 4000 x 3000
// pixels, 100 texts of 1 MiB and 6 texts of 16 MiB (the most Import File reads). The time is the
// window thread's clock time from the drop until the elements are in and the last one's panel
// shows, the median of the runs; each run is undone before the next.
//
//     build/release/bench/window/bench_drop_window [runs]      (default 9)

#include "MainWindowBench.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace pagesmith;

QList<QUrl> pictures(const QTemporaryDir& folder, int count) {
    const QString first = folder.filePath(QStringLiteral("picture0.png"));
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(first);
    QList<QUrl> urls{QUrl::fromLocalFile(first)};
    for (int i = 1; i < count; ++i) {
        const QString path = folder.filePath(QStringLiteral("picture%1.png").arg(i));
        QFile::copy(first, path);
        urls.append(QUrl::fromLocalFile(path));
    }
    return urls;
}

QList<QUrl> texts(const QTemporaryDir& folder, int count, qsizetype bytes) {
    const QByteArray text(bytes, 'a');
    QList<QUrl> urls;
    for (int i = 0; i < count; ++i) {
        const QString path = folder.filePath(QStringLiteral("text%1-%2.txt").arg(bytes).arg(i));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text);
        }
        urls.append(QUrl::fromLocalFile(path));
    }
    return urls;
}

// Milliseconds from the drop until the elements are in, as the window system delivers a drop.
double dropAndWait(bench::MainWindowBench& bench, const QMimeData& data, int count) {
    QWidget& list = *bench.window.treeView2().viewport();
    const QPoint where = list.rect().center();
    const int before = bench.state.Elements.Count;
    QElapsedTimer timer;
    timer.start();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &enter);
    QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &drop);
    // A refused drop would leave the loop waiting: a minute is far past any wait measured here.
    while (bench.state.Elements.Count < before + count && timer.elapsed() < 60'000) {
        QApplication::processEvents();
    }
    if (bench.state.Elements.Count < before + count) {
        std::fputs("the dropped files did not all come in\n", stderr);
        std::exit(1);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void measure(bench::MainWindowBench& bench, const char* name, const QList<QUrl>& urls, int runs) {
    QMimeData data;
    data.setUrls(urls);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(dropAndWait(bench, data, static_cast<int>(urls.size())));
        bench.window.history().undo();
    }
    std::sort(times.begin(), times.end());
    std::printf("%-28s median %7.1f ms (fastest %.1f, slowest %.1f)\n", name,
                times[times.size() / 2], times.front(), times.back());
}

} // namespace

int main(int argc, char** argv) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    bench::MainWindowBench bench;
    bench.window.show();
    const QTemporaryDir folder;
    measure(bench, "100 pictures, 4000 x 3000", pictures(folder, 100), runs);
    measure(bench, "100 texts of 1 MiB", texts(folder, 100, qsizetype{1} << 20), runs);
    measure(bench, "6 texts of 16 MiB", texts(folder, 6, qsizetype{16} << 20), runs);
    return 0;
}
