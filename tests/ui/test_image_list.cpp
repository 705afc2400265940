/*
 * Compares the program's icons and splash picture, pixel by pixel, with the same SVG files drawn
 * afresh. Direct drawing through QSvgRenderer is the yardstick: icons are checked in several modes
 * and sizes, on a dense screen too, and pictures stored under ":/drawn" are checked against their
 * SVG at each offered size. When a stored picture no longer matches, the test fails and writes the
 * new drawing into the build folder.
 */
#include "TestMain.h"
#include "ui/ImageList1.h"

#include <QDirIterator>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace pagesmith::ui;

namespace {

QPixmap drawing(const QString& resource, QSize pixels) {
    QSvgRenderer picture(resource);
    QPixmap pixmap(pixels);
    // A new pixmap has undefined content, and the parts the SVG leaves open would otherwise differ
    // from run to run.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    picture.render(&painter);
    // Painting has to end before the pixmap is handed out.
    painter.end();
    return pixmap;
}

// The look the icons had when every size was drawn up front: a pixmap icon of the picture drawn
// at exactly the size shown.
QIcon drawnUpFront(const QString& resource, int pixels) {
    QIcon icon;
    icon.addPixmap(drawing(resource, QSize(pixels, pixels)));
    return icon;
}

// Images of different formats never compare equal, so both sides are brought to one.
// Premultiplying also makes fully transparent pixels alike, whatever colour they carried.
QImage premultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Searches subfolders too. An empty pattern list lets every file through.
QStringList resourceFiles(const QString& folder, const QStringList& patterns) {
    QStringList files;
    QDirIterator found(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        files.append(found.next());
    }
    return files;
}

constexpr const char* NewDrawings = PAGESMITH_BINARY_DIR "/drawn";

// Written as the pictures drawn ahead are: ":/drawn/icons/x-32x32.png" to NewDrawings/icons/.
bool keepNewDrawing(const QString& path, const QImage& drawn) {
    const QString file =
        QString::fromLatin1(NewDrawings) + path.mid(QStringLiteral(":/drawn").size());
    // The image writer does not create missing folders.
    QDir().mkpath(QFileInfo(file).path());
    QImageWriter writer(file);
    // PNG is lossless, so the setting affects the file's size and not its pixels.
    writer.setQuality(0);
    return writer.write(drawn);
}

// Paints the icon through a painter, as a widget would, which is a different way from asking it
// for a pixmap.
QImage painted(const QIcon& icon, int side, QIcon::Mode mode) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect(), Qt::AlignCenter, mode);
    return image;
}

} // namespace

class ImageListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void iconsLookAsWhenDrawnUpFront_data();
    void iconsLookAsWhenDrawnUpFront();
    void denseScreensGetSharpPixels();
    void windowManagerIsOfferedEverySize();
    void splashPictureIsItsSvgDrawn();
    void picturesDrawnAheadAreTheirSvgsDrawn();
};

void ImageListTest::initTestCase() {
    // The first icon asked for brings the pictures into the program.
    QVERIFY(!ProgramIcon().isNull());
}

void ImageListTest::iconsLookAsWhenDrawnUpFront_data() {
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("mode");
    QTest::newRow("heading") << ImageList1Icon(1) << ":/icons/heading.svg" << 32
                             << int(QIcon::Normal);
    QTest::newRow("table selected in the list")
        << ImageList1Icon(5) << ":/icons/table.svg" << 32 << int(QIcon::Selected);
    QTest::newRow("scroll disabled")
        << ImageList1Icon(6) << ":/icons/scroll.svg" << 16 << int(QIcon::Disabled);
    QTest::newRow("program, small")
        << ProgramIcon() << ":/pagesmith.svg" << 24 << int(QIcon::Normal);
}

void ImageListTest::iconsLookAsWhenDrawnUpFront() {
    QFETCH(QIcon, icon);
    QFETCH(QString, resource);
    QFETCH(int, side);
    QFETCH(int, mode);
    // The expected picture is wrapped in an icon as well, so the changes for selected and disabled
    // icons apply to both sides.
    const QIcon expected = drawnUpFront(resource, side);
    const auto iconMode = static_cast<QIcon::Mode>(mode);
    QCOMPARE(icon.pixmap(side, iconMode).toImage(), expected.pixmap(side, iconMode).toImage());
    QCOMPARE(painted(icon, side, iconMode), painted(expected, side, iconMode));
}

void ImageListTest::denseScreensGetSharpPixels() {
    // 32 by 32 at a ratio of 2.0 must give 64 by 64 real pixels that still count as 32 by 32. The
    // expected picture is drawn at 64, so a 32 pixel drawing scaled up would not match.
    const QPixmap pixmap = ImageList1Icon(2).pixmap(QSize(32, 32), 2.0);
    QCOMPARE(pixmap.size(), QSize(64, 64));
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(32, 32));
    const QIcon expected = drawnUpFront(":/icons/paragraph.svg", 64);
    QCOMPARE(pixmap.toImage(), expected.pixmap(QSize(32, 32), 2.0).toImage());
}

void ImageListTest::windowManagerIsOfferedEverySize() {
    const QList<QSize> sizes = {{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(ProgramIcon().availableSizes(), sizes);
}

void ImageListTest::splashPictureIsItsSvgDrawn() {
    const QPixmap picture = SplashPicture();
    QCOMPARE(picture.deviceIndependentSize().toSize(), SplashPictureSize);
    QCOMPARE(premultiplied(picture.toImage()),
             premultiplied(drawing(":/splash.svg", SplashPictureSize).toImage()));
}

// A changed SVG fails here, and leaves its new drawings to replace the old ones.
void ImageListTest::picturesDrawnAheadAreTheirSvgsDrawn() {
    // Starts with all stored pictures; the loop strikes off each one that belongs to an SVG and a
    // size. What remains has no source, for example after an SVG was renamed.
    QStringList drawnAhead = resourceFiles(":/drawn", {});
    QStringList stale;
    QList<QSize> sizes = ProgramIcon().availableSizes();
    sizes.append(SplashPictureSize);
    for (const QString& picture : resourceFiles(":/", {"*.svg"})) {
        for (const QSize pixels : sizes) {
            const QString path = DrawnAheadPicture(picture, pixels);
            if (!drawnAhead.removeOne(path)) {
                // Not every SVG is stored in every size, so a missing combination is no failure.
                continue;
            }
            const QImage drawn = drawing(picture, pixels).toImage();
            if (premultiplied(QImage(path)) != premultiplied(drawn)) {
                // Collected instead of failing at once, so one run writes the new drawings for
                // every changed picture.
                stale.append(path);
                QVERIFY(keepNewDrawing(path, drawn));
            }
        }
    }
    QVERIFY2(drawnAhead.isEmpty(), qPrintable("no picture of that name and size: " +
                                              drawnAhead.join(QStringLiteral(", "))));
    QVERIFY2(stale.isEmpty(),
             qPrintable("changed since drawn, new drawings in " + QString::fromLatin1(NewDrawings) +
                        ": " + stale.join(QStringLiteral(", "))));
}

PAGESMITH_TEST_MAIN(ImageListTest)
#include "test_image_list.moc"
