// The yardstick for the program's start: a bare Qt Widgets program that shows one empty window
// of the main window's size (9615 x 6255 twips, 641 x 417 pixels) and nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.setFixedSize(641, 417);
    window.show();
    return QApplication::exec();
}
