#include "ui/ImageList1.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

// The pictures are linked into the program from a static library, which keeps them only when
// something refers to them.
static void loadPictures() {
    Q_INIT_RESOURCE(resources);
}

namespace pagesmith::ui {

namespace {

constexpr std::array<const char*, 6> ImageList1Pictures = {
    ":/icons/heading.svg", ":/icons/paragraph.svg", ":/icons/link.svg",
    ":/icons/image.svg",   ":/icons/table.svg",     ":/icons/scroll.svg",
};

QPixmap renderPicture(const QString& resource, QSize size, qreal pixelRatio) {
    static const bool loaded = (loadPictures(), true);
    Q_UNUSED(loaded);
    QPixmap pixmap(size * pixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

// Rendered once per size, so every place that shows the icon gets sharp pixels.
QIcon iconFromPicture(const QString& resource) {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(renderPicture(resource, QSize(side, side), 1.0));
    return icon;
}

} // namespace

QIcon ImageList1Icon(int index) {
    if (index < 1 || index > static_cast<int>(ImageList1Pictures.size()))
        return {};
    return iconFromPicture(
        QString::fromLatin1(ImageList1Pictures[static_cast<std::size_t>(index - 1)]));
}

QIcon ProgramIcon() {
    return iconFromPicture(QStringLiteral(":/pagesmith.svg"));
}

QPixmap SplashPicture() {
    return renderPicture(QStringLiteral(":/splash.svg"), SplashPictureSize,
                         qGuiApp->devicePixelRatio());
}

} // namespace pagesmith::ui
