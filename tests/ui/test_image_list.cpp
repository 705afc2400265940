#include "ui/ImageList1.h"

#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

using namespace pagesmith::ui;

namespace {

QPixmap drawing(const QString& resource, QSize pixels) {
    QSvgRenderer picture(resource);
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    picture.render(&painter);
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
    void splashPictureIsTheDrawingOfItsSvg();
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
    const QIcon expected = drawnUpFront(resource, side);
    const auto iconMode = static_cast<QIcon::Mode>(mode);
    QCOMPARE(icon.pixmap(side, iconMode).toImage(), expected.pixmap(side, iconMode).toImage());
    QCOMPARE(painted(icon, side, iconMode), painted(expected, side, iconMode));
}

void ImageListTest::denseScreensGetSharpPixels() {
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

void ImageListTest::splashPictureIsTheDrawingOfItsSvg() {
    const QPixmap picture = SplashPicture();
    QCOMPARE(picture.deviceIndependentSize().toSize(), SplashPictureSize);
    const QImage drawn =
        drawing(":/splash.svg", SplashPictureSize).toImage().convertToFormat(QImage::Format_RGB32);
    if (picture.toImage().convertToFormat(QImage::Format_RGB32) != drawn) {
        // splash.png is splash.svg drawn ahead of time: leave the new drawing to replace it.
        const QString fresh = QStringLiteral(PAGESMITH_BINARY_DIR "/splash.png");
        QImageWriter writer(fresh);
        writer.setQuality(0);
        QVERIFY(writer.write(drawn));
        QFAIL(qPrintable("resources/splash.png differs from splash.svg; its drawing is " + fresh));
    }
}

QTEST_MAIN(ImageListTest)
#include "test_image_list.moc"
