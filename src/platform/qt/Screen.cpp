/*
 * Measures the primary screen: 1920 by 1080 pixels give 28800 by 16200 twips. With no screen the
 * size is invalid, -1 by -1.
 */
#include "platform/qt/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace pagesmith {

QSize ScreenSizeTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return screen->size() * TwipsPerPixel;
}

} // namespace pagesmith
