#include "ui/ImageList1.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <algorithm>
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

// The sizes an icon names when a size must be chosen, as for the window manager's icon list.
constexpr std::array<int, 7> IconSides = {16, 24, 32, 48, 64, 128, 256};

QString pictureResource(const char* path) {
    static const bool loaded = (loadPictures(), true);
    Q_UNUSED(loaded);
    return QString::fromLatin1(path);
}

QPixmap renderPicture(const QString& picture, QSize pixels) {
    QSvgRenderer renderer(picture);
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return pixmap;
}

// The picture at a size in pixels: drawn ahead of time for the sizes start-up shows, which spares
// start-up the drawing and the fonts of the lettering; drawn now at any other size.
QPixmap pictureAt(const QString& picture, QSize pixels) {
    const QString drawnAhead = DrawnAheadPicture(picture, pixels);
    if (!QFile::exists(drawnAhead)) {
        return renderPicture(picture, pixels);
    }
    QImageReader reader(drawnAhead, "png");
    // Told it is PNG, the reader leaves the image format plugins unloaded.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// An icon drawn from its picture at a size only when that size is first asked for, so start-up
// draws each icon once, at the size shown, instead of at every size it might be shown at.
class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(const QString& resource)
        : m_resource(resource), m_isNull(!QFile::exists(resource)) {}

    QIconEngine* clone() const override { return new PictureIconEngine(m_resource); }

    bool isNull() override { return m_isNull; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : IconSides) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap drawn = drawnAt(size);
        if (mode == QIcon::Normal) {
            return drawn;
        }
        // Disabled and selected icons take the look the style gives them.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    QPixmap drawnAt(QSize pixels) {
        const auto found = std::find_if(m_drawn.cbegin(), m_drawn.cend(),
                                        [pixels](const QPixmap& p) { return p.size() == pixels; });
        if (found != m_drawn.cend()) {
            return *found;
        }
        m_drawn.append(pictureAt(m_resource, pixels));
        return m_drawn.last();
    }

    QString m_resource;
    bool m_isNull;
    QList<QPixmap> m_drawn;
};

QIcon pictureIcon(const char* path) {
    return QIcon(new PictureIconEngine(pictureResource(path)));
}

} // namespace

QIcon ImageList1Icon(int index) {
    if (index < 1 || index > static_cast<int>(ImageList1Pictures.size())) {
        return {};
    }
    static std::array<QIcon, ImageList1Pictures.size()> icons;
    const auto slot = static_cast<std::size_t>(index - 1);
    if (icons[slot].isNull()) {
        icons[slot] = pictureIcon(ImageList1Pictures[slot]);
    }
    return icons[slot];
}

QIcon ProgramIcon() {
    static const QIcon icon = pictureIcon(":/pagesmith.svg");
    return icon;
}

QString DrawnAheadPicture(const QString& picture, QSize pixels) {
    const QString path = picture.chopped(4).mid(2);
    return QStringLiteral(":/drawn/%1-%2x%3.png")
        .arg(path)
        .arg(pixels.width())
        .arg(pixels.height());
}

QPixmap SplashPicture() {
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap pixmap = pictureAt(pictureResource(":/splash.svg"), SplashPictureSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace pagesmith::ui
