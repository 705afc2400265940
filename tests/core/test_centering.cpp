/*
 * Tests the position that centres a window on a screen: half the difference of the sizes, rounded
 * to the nearest whole number with halves going to the even one, then limited to the range of 16
 * bits. One table serves both the left and the top function, which must agree in every row.
 */
#include "TestMain.h"
#include "platform/Centering.h"

#include <QTest>
#include <cstdint>
#include <limits>

using pagesmith::CenteredLeft;
using pagesmith::CenteredTop;

class TestCentering : public QObject {
    Q_OBJECT

private slots:
    void centersOnTheScreen_data();
    void centersOnTheScreen();
};

void TestCentering::centersOnTheScreen_data() {
    QTest::addColumn<int>("windowSize");
    QTest::addColumn<int>("screenSize");
    QTest::addColumn<int>("expected");

    // Window sizes of the main window (9585 x 6375) and the splash (3855 x 3240).
    QTest::newRow("main left, 800 pixels: 1207.5 to even") << 9585 << 12000 << 1208;
    QTest::newRow("main top, 600 pixels: 1312.5 to even") << 6375 << 9000 << 1312;
    QTest::newRow("splash left, 800 pixels: 4072.5 to even") << 3855 << 12000 << 4072;
    QTest::newRow("splash top, 600 pixels") << 3240 << 9000 << 2880;
    QTest::newRow("main left, 640 pixels: 7.5 to even") << 9585 << 9600 << 8;
    QTest::newRow("main top, 480 pixels: 412.5 to even") << 6375 << 7200 << 412;
    // -3585 / 2 = -1792.5, to even -1792: a window too large starts off the screen.
    QTest::newRow("window larger than the screen") << 9585 << 6000 << -1792;
    QTest::newRow("-0.5 to even") << 1 << 0 << 0;
    QTest::newRow("-1.5 to even") << 3 << 0 << -2;
    QTest::newRow("largest that fits") << 0 << 65534 << 32767;
    QTest::newRow("32766.5 to even") << 0 << 65533 << 32766;
    // 65535 / 2 = 32767.5 would round to 32768, one more than 16 bits hold.
    QTest::newRow("32767.5 clamped") << 9585 << 75120 << 32767;
    QTest::newRow("huge screen clamped")
        << 6375 << std::numeric_limits<std::int32_t>::max() << 32767;
    QTest::newRow("negative screen clamped") << 32767 << -70000 << -32768;
    // The difference is below the smallest 32-bit number, so it has to be formed in a wider type.
    QTest::newRow("most negative screen clamped")
        << 32767 << std::numeric_limits<std::int32_t>::min() << -32768;
}

void TestCentering::centersOnTheScreen() {
    QFETCH(int, windowSize);
    QFETCH(int, screenSize);
    QFETCH(int, expected);

    // The table holds plain int; every window size in it fits 16 bits, so the cast changes none.
    const auto size = static_cast<std::int16_t>(windowSize);
    QCOMPARE(CenteredLeft(size, screenSize), expected);
    QCOMPARE(CenteredTop(size, screenSize), expected);
}

PAGESMITH_TEST_APPLESS_MAIN(TestCentering)
#include "test_centering.moc"
