// A window that drags the files named on its command line as a file manager does, through the X
// server's drag and drop: a press on it starts the drag. Once the drag is let go it prints
// "taken" or "refused" and stays, since the target asks it for the files' names after the drop.
// With --screenshot FILE it saves the whole screen as a PNG.
//
//     pagesmith-drag-source FILE...
//     pagesmith-drag-source --screenshot FILE.png

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(const QStringList& paths) {
        for (const QString& path : paths) {
            m_urls.append(QUrl::fromLocalFile(path));
        }
        setWindowTitle(QStringLiteral("drag source"));
        setGeometry(850, 620, 150, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* /*event*/) override {
        auto* carried = new QMimeData;
        carried->setUrls(m_urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(carried);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::puts(action == Qt::CopyAction ? "taken" : "refused");
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("--screenshot")) {
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        return screen.save(arguments[1], "PNG") ? 0 : 1;
    }
    DragSource source(arguments);
    source.show();
    return QApplication::exec();
}
