#include "platform/qt/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace pagesmith {

namespace {
constexpr int TwipsPerPixel = 15; // at 96 device-independent pixels per inch
}

QSize ScreenSizeTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    return screen->size() * TwipsPerPixel;
}

} // namespace pagesmith
