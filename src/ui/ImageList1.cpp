#include "ui/ImageList1.h"

#include <QApplication>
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

QPixmap renderPicture(QSvgRenderer& picture, QSize pixels) {
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    picture.render(&painter);
    painter.end();
    return pixmap;
}

// Read as PNG without asking the image format plugins, which would all be loaded to answer.
QPixmap drawnAhead(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// An icon drawn from its picture at a size only when that size is first asked for: start-up
// draws each icon once, at the size shown, instead of at every size it might be shown at.
class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(const QString& resource)
        : m_resource(resource), m_picture(resource) {}

    QIconEngine* clone() const override { return new PictureIconEngine(m_resource); }

    bool isNull() override { return !m_picture.isValid(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : IconSides)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QPixmap drawn = drawnAt(size);
        if (mode == QIcon::Normal)
            return drawn;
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
        if (found != m_drawn.cend())
            return *found;
        m_drawn.append(renderPicture(m_picture, pixels));
        return m_drawn.last();
    }

    QString m_resource;
    QSvgRenderer m_picture;
    QList<QPixmap> m_drawn;
};

QIcon pictureIcon(const char* path) {
    return QIcon(new PictureIconEngine(pictureResource(path)));
}

} // namespace

QIcon ImageList1Icon(int index) {
    if (index < 1 || index > static_cast<int>(ImageList1Pictures.size()))
        return {};
    static std::array<QIcon, ImageList1Pictures.size()> icons;
    const auto slot = static_cast<std::size_t>(index - 1);
    if (icons[slot].isNull())
        icons[slot] = pictureIcon(ImageList1Pictures[slot]);
    return icons[slot];
}

QIcon ProgramIcon() {
    static const QIcon icon = pictureIcon(":/pagesmith.svg");
    return icon;
}

// Its lettering takes longer to draw than all the rest of the start, so ordinary screens get
// splash.png, the same picture drawn ahead of time; denser screens get it drawn to their pixels.
QPixmap SplashPicture() {
    const qreal ratio = qGuiApp->devicePixelRatio();
    if (qFuzzyCompare(ratio, 1.0))
        return drawnAhead(pictureResource(":/splash.png"));
    QSvgRenderer picture(pictureResource(":/splash.svg"));
    QPixmap pixmap = renderPicture(picture, SplashPictureSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace pagesmith::ui
