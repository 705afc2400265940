/*
 * Checks the conversions between a 32-bit colour value, its three channels and its hex text, in
 * both directions. QtTest runs each private slot, and a slot ending in _data first fills the table
 * whose rows the slot of the same name then runs through. Rows outside the 24-bit range pin what
 * happens to digits that do not fit, and the way back from text is held to the same texts,
 * including those shorter than six digits.
 */
#include "TestMain.h"
#include "color/Color.h"

#include <QRandomGenerator>
#include <QTest>
#include <optional>
#include <vector>

using namespace pagesmith;

class TestColor : public QObject {
    Q_OBJECT

private slots:
    void channelsAndHex_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QByteArray>("hex");

        // The values run in the order of the addColumn calls, and their types must match the
        // columns. Red is the lowest byte: 65535 is 255 + 255 * 256, which is yellow.
        QTest::newRow("black") << 0 << 0 << 0 << 0 << QByteArray("000000");
        QTest::newRow("red") << 255 << 255 << 0 << 0 << QByteArray("FF0000");
        QTest::newRow("yellow") << 65535 << 255 << 255 << 0 << QByteArray("FFFF00");
        QTest::newRow("light grey") << 12632256 << 192 << 192 << 192 << QByteArray("C0C0C0");
        QTest::newRow("blue") << 16711680 << 0 << 0 << 255 << QByteArray("0000FF");
        // Three different bytes show a swap of channels: 86 + 52 * 256 + 18 * 65536 is 0x00123456,
        // and the text puts red first.
        QTest::newRow("bytes in order") << 0x00123456 << 86 << 52 << 18 << QByteArray("563412");
        QTest::newRow("white") << 16777215 << 255 << 255 << 255 << QByteArray("FFFFFF");
        // Outside 0..16777215: digits outside 0..15 drop out.
        QTest::newRow("just above white") << 0x01000000 << 0 << 0 << 256 << QByteArray("00000");
        // Blue takes all the bits above the lower two bytes, 0x1234 or 4660. Its upper digit, 291,
        // drops out and its lower digit, 4, stays, so the text has five digits.
        QTest::newRow("high byte set") << 0x12345678 << 120 << 86 << 4660 << QByteArray("78564");
        QTest::newRow("largest") << 0x7FFFFFFF << 255 << 255 << 32767 << QByteArray("FFFFF");
        QTest::newRow("all bits") << -1 << -1 << -1 << -1 << QByteArray("");
        QTest::newRow("smallest plus 15")
            << static_cast<qint32>(-2147483633) << -241 << -256 << -32768 << QByteArray("00");
        QTest::newRow("smallest") << static_cast<qint32>(INT32_MIN) << 0 << 0 << -32768
                                  << QByteArray("00000");
    }

    void channelsAndHex() {
        QFETCH(qint32, value);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QByteArray, hex);
        QCOMPARE(RedOfColor(value), red);
        QCOMPARE(GreenOfColor(value), green);
        QCOMPARE(BlueOfColor(value), blue);
        QCOMPARE(QByteArray::fromStdString(ColorToHex(value)), hex);
    }

    void hexDigitText_data() {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("0") << 0 << QByteArray("0");
        QTest::newRow("9") << 9 << QByteArray("9");
        QTest::newRow("10") << 10 << QByteArray("A");
        QTest::newRow("15") << 15 << QByteArray("F");
        QTest::newRow("16") << 16 << QByteArray("");
        QTest::newRow("-1") << -1 << QByteArray("");
        QTest::newRow("min") << -32768 << QByteArray("");
        QTest::newRow("max") << 32767 << QByteArray("");
    }

    void hexDigitText() {
        QFETCH(int, digit);
        QFETCH(QByteArray, text);
        // The rows reach exactly to the ends of std::int16_t, so the cast loses nothing.
        QCOMPARE(QByteArray::fromStdString(HexDigitText(static_cast<std::int16_t>(digit))), text);
    }

    // Every text ColorToHex can give leads back to a value that gives it again.
    void colorOfHexGivesTheTextBack() {
        std::vector<ColorValue> values = {
            0,          255,        65535, 12632256, 0x00123456,  0x00FFFFFF, 0x01000000,
            0x12345678, 0x7FFFFFFF, -1,    -16,      -2147483633, INT32_MIN,  0x0101000F};
        // The fixed seed gives the same 20000 values at every run, so a failure can be repeated.
        QRandomGenerator random(9);
        for (int i = 0; i < 20000; ++i) {
            values.push_back(static_cast<ColorValue>(random.generate()));
        }
        for (const ColorValue value : values) {
            const std::string hex = ColorToHex(value);
            const std::optional<ColorValue> back = ColorOfHex(hex);
            // A failed QVERIFY2 leaves the slot, so the empty optional is not dereferenced below.
            QVERIFY2(back.has_value(), hex.c_str());
            // Texts are compared, not values, because several values share one text: 0x01000000
            // and INT32_MIN both give "00000".
            QCOMPARE(ColorToHex(*back), hex);
        }
        QCOMPARE(ColorOfHex("563412"), std::optional<ColorValue>(0x00123456));
    }

    void colorOfHexRefusesWhatNoValueGives_data() {
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("lower case") << QByteArray("ff0000");
        QTest::newRow("not a digit") << QByteArray("G00000");
        // Three channels of at most two digits give no more than six.
        QTest::newRow("seven digits") << QByteArray("0000000");
        QTest::newRow("one digit other than 0") << QByteArray("1");
        QTest::newRow("four digits not all 0") << QByteArray("0001");
        // Six characters long, so the length alone does not refuse it.
        QTest::newRow("with a hash") << QByteArray("#FF000");
        QTest::newRow("blank") << QByteArray(" ");
    }

    void colorOfHexRefusesWhatNoValueGives() {
        QFETCH(QByteArray, hex);
        QCOMPARE(ColorOfHex(hex.toStdString()), std::nullopt);
    }
};

PAGESMITH_TEST_APPLESS_MAIN(TestColor)
#include "test_color.moc"
