/*
 * Tests the conversions between UTF-8 and Windows-1252, both by tables of chosen texts and by
 * comparison with a plain reference writer. The HTML encoder writes a decimal reference where a
 * character has no byte, the strict one gives up, and the decoders go the other way. The random
 * and offset tests put their texts together from Pieces, which gathers the edge cases. Many tests
 * also encode what was decoded, so a change in one direction shows up in the other.
 */
#include "ReferenceWriters.h"
#include "StandardMetaTypes.h"
#include "TestMain.h"
#include "platform/CodePage.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

using namespace pagesmith;
using namespace std::string_view_literals;

namespace {

// Fixed, so that each run makes the same texts and a failure can be repeated; the failure messages
// print it.
constexpr quint32 Seed = 20261213;

// The sv suffix keeps the length of each piece: the last one is a single zero byte, which as a C
// string would be empty. Digit counts change between neighbours such as U+03E7 and U+03E8, which
// are 999 and 1000 and so need references of three and four digits. When a piece is added, the
// random texts after the same seed change too.
const std::string_view Pieces[] = {
    // The code page beyond ASCII, the C1 controls it holds and those it lacks.
    "\u00a0"sv, "\u00e9"sv, "\u00ff"sv, "\u20ac"sv, "\u0178"sv, "\u02dc"sv, "\u2122"sv, "\u201c"sv,
    "\u0080"sv, "\u0081"sv, "\u008d"sv, "\u0090"sv, "\u009f"sv,
    // Outside it: at the edges of the byte lookup, of the digit counts and of each length of
    // sequence.
    "\u0100"sv, "\u02ff"sv, "\u0300"sv, "\u03e7"sv, "\u03e8"sv, "\u07ff"sv, "\u0800"sv, "\u1fff"sv,
    "\u2000"sv, "\u21ff"sv, "\u2200"sv, "\u270f"sv, "\u2710"sv, "\u4f60"sv, "\ud7ff"sv, "\ue000"sv,
    "\ufeff"sv, "\ufffd"sv, "\uffff"sv, "\U00010000"sv, "\U0001869f"sv, "\U000186a0"sv,
    "\U0001f600"sv, "\U000f423f"sv, "\U000f4240"sv, "\U0010ffff"sv,
    // Malformed: stray continuation bytes, over-long forms, surrogates, past U+10FFFF, bytes
    // that begin no character, sequences cut short.
    "\x80"sv, "\xbf"sv, "\xc0\xaf"sv, "\xc1\xbf"sv, "\xe0\x80\x80"sv, "\xe0\x9f\xbf"sv,
    "\xed\xa0\x80"sv, "\xed\xbf\xbf"sv, "\xf0\x80\x80\x80"sv, "\xf0\x8f\xbf\xbf"sv,
    "\xf4\x90\x80\x80"sv, "\xf5\x80\x80\x80"sv, "\xf8\x88\x80\x80\x80"sv, "\xfe"sv, "\xff"sv,
    "\xc3"sv, "\xe4\xbd"sv, "\xf0\x9f\x98"sv,
    // ASCII.
    "<P>a&b</P>\r\n"sv, "\0"sv};

// Up to pieces of: the pieces above, random bytes, and runs of ASCII up to longestRun long.
std::string randomText(QRandomGenerator& random, int pieces, int longestRun) {
    std::string text;
    // bounded leaves out its upper limit, so the count runs from 0 to pieces, and an empty text is
    // possible.
    for (int piece = random.bounded(pieces + 1); piece > 0; --piece) {
        switch (random.bounded(4)) {
        case 0:
            text.append(static_cast<std::size_t>(random.bounded(longestRun + 1)), 'x');
            break;
        case 1:
            // A single byte can also complete or break a sequence begun by its neighbours, which
            // gives malformed texts that are not in the list.
            text += static_cast<char>(random.bounded(256));
            break;
        // Two of the four draws come here, so about half the parts are listed pieces.
        default:
            text += Pieces[random.bounded(static_cast<int>(std::size(Pieces)))];
        }
    }
    return text;
}

// Encoded from memory that ends where the text does, so that reading past it is caught.
std::string encodedExactly(const std::string& text) {
    // A std::string keeps a zero byte after its text, so an encoder reading one byte too far there
    // would still be inside its memory. This array has no such byte.
    const std::unique_ptr<char[]> exact(new char[text.size()]);
    std::memcpy(exact.get(), text.data(), text.size());
    std::string encoded;
    StringSink sink(encoded);
    EncodeWindows1252Html({exact.get(), text.size()}, sink);
    return encoded;
}

} // namespace

class TestCodePage : public QObject {
    Q_OBJECT

private slots:
    void encodesCharacters_data();
    void encodesCharacters();
    void decodesBytes_data();
    void decodesBytes();
    void everyByteRoundTrips();
    void strictEncodingRefusesWhatDoesNotFit_data();
    void strictEncodingRefusesWhatDoesNotFit();
    void decodesWrittenReferencesOnly_data();
    void decodesWrittenReferencesOnly();
    void decodesTextFiles_data();
    void decodesTextFiles();
    void decodedBytesEncodeBack_data();
    void decodedBytesEncodeBack();
    void encodesAsTheReference_data();
    void encodesAsTheReference();
    void encodesAsTheReferenceAtEveryOffset_data();
    void encodesAsTheReferenceAtEveryOffset();
};

void TestCodePage::encodesCharacters_data() {
    QTest::addColumn<std::string>("utf8");
    QTest::addColumn<std::string>("html");

    QTest::newRow("ascii with markup")
        << std::string("<P>a&b</P>\r\n") << std::string("<P>a&b</P>\r\n");
    QTest::newRow("e acute") << std::string("caf\u00e9") << std::string("caf\xe9");
    // The literal is split because 5 is a hex digit and would become part of the escape.
    QTest::newRow("euro") << std::string("\u20ac5")
                          << std::string("\x80"
                                         "5");
    QTest::newRow("curly quotes") << std::string("\u201chi\u201d \u2018x\u2019")
                                  << std::string("\x93hi\x94 \x91x\x92");
    QTest::newRow("y diaeresis at 0x9F") << std::string("\u0178") << std::string("\x9f");
    // Windows-1252 assigns no character to 0x81, so the control of the same number takes that byte
    // and needs no reference.
    QTest::newRow("unassigned 0x81") << std::string("\u0081") << std::string("\x81");
    QTest::newRow("unassigned 0x9D") << std::string("\u009d") << std::string("\x9d");
    // Byte 0x80 means the euro sign. Writing it for U+0080 would turn the control into a euro when
    // read back, so it becomes a reference.
    QTest::newRow("C1 control with a glyph elsewhere")
        << std::string("\u0080") << std::string("&#128;");
    QTest::newRow("cjk") << std::string("\u4f60") << std::string("&#20320;");
    QTest::newRow("emoji") << std::string("\U0001F600") << std::string("&#128512;");
    // The length is given because the constructor would otherwise stop at the zero byte.
    QTest::newRow("nul kept") << std::string("a\0b", 3) << std::string("a\0b", 3);
    // Malformed input does not fail: it is written as U+FFFD, the replacement character, whose
    // number is 65533.
    QTest::newRow("stray continuation byte") << std::string("a\x80z") << std::string("a&#65533;z");
    QTest::newRow("lone lead byte at end") << std::string("a\xc3") << std::string("a&#65533;");
    // Two bytes that begin a valid sequence count as one error and give one replacement. The "!"
    // that cuts them short is kept.
    QTest::newRow("truncated three-byte sequence")
        << std::string("\xe4\xbd!") << std::string("&#65533;!");
    // 0xC0 begins no valid character, so nothing joins the two bytes and each is replaced on its
    // own. In the rows below the second byte is already not allowed after the first, hence three
    // and four replacements.
    QTest::newRow("over-long slash") << std::string("\xc0\xaf") << std::string("&#65533;&#65533;");
    QTest::newRow("surrogate") << std::string("\xed\xa0\x80")
                               << std::string("&#65533;&#65533;&#65533;");
    QTest::newRow("past U+10FFFF")
        << std::string("\xf4\x90\x80\x80") << std::string("&#65533;&#65533;&#65533;&#65533;");
}

void TestCodePage::encodesCharacters() {
    QFETCH(std::string, utf8);
    QFETCH(std::string, html);
    QCOMPARE(EncodeWindows1252Html(utf8), html);
}

void TestCodePage::decodesBytes_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<std::string>("utf8");

    QTest::newRow("ascii") << std::string("C:\\Tools\\browse.exe")
                           << std::string("C:\\Tools\\browse.exe");
    QTest::newRow("e acute") << std::string("\xe9") << std::string("\u00e9");
    QTest::newRow("euro") << std::string("\x80") << std::string("\u20ac");
    QTest::newRow("curly quotes") << std::string("\x93\x94") << std::string("\u201c\u201d");
    // The five bytes without a character decode to the controls of the same number, so decoding
    // loses nothing.
    QTest::newRow("unassigned bytes")
        << std::string("\x81\x8d\x8f\x90\x9d") << std::string("\u0081\u008d\u008f\u0090\u009d");
    QTest::newRow("y diaeresis") << std::string("\xff") << std::string("\u00ff");
    QTest::newRow("line end kept") << std::string("x\r\n") << std::string("x\r\n");
}

void TestCodePage::decodesBytes() {
    QFETCH(std::string, bytes);
    QFETCH(std::string, utf8);
    QCOMPARE(DecodeWindows1252(bytes), utf8);
}

void TestCodePage::everyByteRoundTrips() {
    std::string all;
    // All 256 bytes, zero included, in one text.
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string decoded = DecodeWindows1252(all);
    // The text comes back byte for byte, so no decoded character was written as a reference, and
    // the strict encoder has nothing to refuse.
    QCOMPARE(EncodeWindows1252Html(decoded), all);
    QCOMPARE(EncodeWindows1252Strict(decoded), std::optional<std::string>(all));
    QCOMPARE(FirstUnrepresentableCharacter(decoded), std::nullopt);
}

void TestCodePage::strictEncodingRefusesWhatDoesNotFit_data() {
    QTest::addColumn<std::string>("utf8");
    QTest::addColumn<uint>("firstUnfit");

    QTest::newRow("cjk in a path") << std::string("/opt/\u4f60/browser") << uint(0x4f60);
    // The euro sign lies outside Latin-1 but has a byte, so the search must pass over it and
    // report the emoji.
    QTest::newRow("emoji after a fitting euro") << std::string("\u20ac\U0001F600") << uint(0x1F600);
    // A malformed byte is reported as U+FFFD; it is not taken for the Windows-1252 letter 0xFF.
    QTest::newRow("malformed byte") << std::string("a\xff") << uint(0xFFFD);
}

void TestCodePage::strictEncodingRefusesWhatDoesNotFit() {
    QFETCH(std::string, utf8);
    QFETCH(uint, firstUnfit);
    // One character that does not fit refuses the whole text; no partial result is given.
    QCOMPARE(EncodeWindows1252Strict(utf8), std::nullopt);
    QCOMPARE(FirstUnrepresentableCharacter(utf8), std::optional<char32_t>(firstUnfit));
}

void TestCodePage::decodesWrittenReferencesOnly_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<std::string>("utf8");
    QTest::newRow("character outside the code page")
        << std::string("a&#20320;b") << std::string("a\u4f60b");
    QTest::newRow("beyond the basic plane")
        << std::string("&#128512;") << std::string("\U0001F600");
    QTest::newRow("replacement character") << std::string("&#65533;") << std::string("\ufffd");
    // Read as the control U+0080, not as the euro sign of byte 0x80, because this is what the
    // encoder writes for that control.
    QTest::newRow("C1 control the code page lacks")
        << std::string("&#128;") << std::string("\u0080");
    // U+00E9 has a byte of its own. If the reference were decoded, writing the text again would
    // give \xe9 in place of the six typed characters.
    QTest::newRow("character the code page holds stays typed")
        << std::string("&#233;") << std::string("&#233;");
    QTest::newRow("ascii reference stays typed") << std::string("&#65;") << std::string("&#65;");
    QTest::newRow("hexadecimal stays typed") << std::string("&#x4F60;") << std::string("&#x4F60;");
    // The encoder writes no leading zeros, so decoding this would lose the zero on the way back.
    // The same holds for the hexadecimal form above.
    QTest::newRow("leading zero stays typed")
        << std::string("&#020320;") << std::string("&#020320;");
    // 55296 is 0xD800, the first surrogate, and 1114112 in the next row is 0x110000, one past the
    // last code point. Neither is a character, so the typed text stays.
    QTest::newRow("surrogate stays typed") << std::string("&#55296;") << std::string("&#55296;");
    QTest::newRow("past U+10FFFF stays typed")
        << std::string("&#1114112;") << std::string("&#1114112;");
    QTest::newRow("without semicolon") << std::string("&#20320 ") << std::string("&#20320 ");
    // Without its semicolon the reference is incomplete, and the number read so far must not be
    // taken for a character.
    QTest::newRow("cut off at the end") << std::string("x&#2032") << std::string("x&#2032");
    QTest::newRow("named reference")
        << std::string("&amp;&eacute;") << std::string("&amp;&eacute;");
    QTest::newRow("code page bytes around")
        << std::string("\x80&#20320;\xe9") << std::string("\u20ac\u4f60\u00e9");
}

// What EncodeWindows1252Html writes for a character outside the code page is read back as that
// character; the bytes of every other text are as DecodeWindows1252 reads them.
void TestCodePage::decodesWrittenReferencesOnly() {
    QFETCH(std::string, bytes);
    QFETCH(std::string, utf8);
    QCOMPARE(DecodeWindows1252Html(bytes), utf8);
    // The way back must give the same bytes in every row. This is the rule that decides which
    // references may be decoded at all.
    QCOMPARE(EncodeWindows1252Html(utf8), bytes);
}

void TestCodePage::decodesTextFiles_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<std::string>("utf8");
    QTest::newRow("empty") << std::string() << std::string();
    QTest::newRow("ascii") << std::string("plain\r\ntext") << std::string("plain\r\ntext");
    // The bytes are taken as UTF-8 if they are valid as a whole, and else as Windows-1252.
    QTest::newRow("utf-8") << std::string("Caf\xc3\xa9 \xe2\x82\xac \xe4\xbd\xa0")
                           << std::string("Caf\u00e9 \u20ac \u4f60");
    // The mark at the start only tells the encoding and is not part of the text. The literal is
    // split because C, a and f are hex digits.
    QTest::newRow("utf-8 with byte-order mark") << std::string("\xef\xbb\xbf"
                                                               "Caf\xc3\xa9")
                                                << std::string("Caf\u00e9");
    QTest::newRow("only a byte-order mark") << std::string("\xef\xbb\xbf") << std::string();
    QTest::newRow("windows-1252") << std::string("Caf\xe9 \x80 \x93quoted\x94")
                                  << std::string("Caf\u00e9 \u20ac \u201cquoted\u201d");
    // A lone \xc3 at the end makes the whole file invalid as UTF-8, so it is read as the letter
    // U+00C3 and not replaced.
    QTest::newRow("utf-8 cut off at the end is windows-1252")
        << std::string("Caf\xc3") << std::string("Caf\u00c3");
    QTest::newRow("neither: over-long form")
        << std::string("\xc0\xaf") << std::string("\u00c0\u00af");
    QTest::newRow("neither: unassigned bytes")
        << std::string("\x81\x8d") << std::string("\u0081\u008d");
    // The mark alone does not decide: \xe9 begins a sequence that never ends, so all four bytes
    // are read as Windows-1252, the mark's three among them.
    QTest::newRow("mark then windows-1252")
        << std::string("\xef\xbb\xbf\xe9") << std::string("\u00ef\u00bb\u00bf\u00e9");
}

void TestCodePage::decodesTextFiles() {
    QFETCH(std::string, bytes);
    QFETCH(std::string, utf8);
    QCOMPARE(DecodeTextFile(bytes), utf8);
}

void TestCodePage::decodedBytesEncodeBack_data() {
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("longestRun");
    QTest::newRow("short texts") << 2000 << 30 << 70;
    // Few texts, since each may hold many runs of up to 300,000 letters.
    QTest::newRow("long runs of ASCII between") << 8 << 60 << 300'000;
}

// The bytes written for random texts, cut off anywhere (in a reference too), decode to a text that
// is written as the same bytes again.
void TestCodePage::decodedBytesEncodeBack() {
    QFETCH(int, texts);
    QFETCH(int, pieces);
    QFETCH(int, longestRun);
    // One generator serves all the texts of a row, so the text with a given number can be made
    // again only by making those before it, with their cuts.
    QRandomGenerator random(Seed);
    for (int index = 1; index <= texts; ++index) {
        const QByteArray written = test::referenceHtmlBytes(randomText(random, pieces, longestRun));
        // The cut falls anywhere from 0 to the full length. A reference cut to "&#2032" must stay
        // as typed, and a cut right after the semicolon leaves a whole one to decode.
        const std::string bytes =
            written.left(random.bounded(static_cast<int>(written.size()) + 1)).toStdString();
        QVERIFY2(
            EncodeWindows1252Html(DecodeWindows1252Html(bytes)) == bytes,
            qPrintable(QStringLiteral("text %1 of seed %2, with references").arg(index).arg(Seed)));
        // The plain decoder leaves references as the ASCII text they are, so they too are written
        // back unchanged.
        QVERIFY2(EncodeWindows1252Html(DecodeWindows1252(bytes)) == bytes,
                 qPrintable(QStringLiteral("text %1 of seed %2").arg(index).arg(Seed)));
    }
}

void TestCodePage::encodesAsTheReference_data() {
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("longestRun");
    QTest::newRow("short texts") << 3000 << 30 << 70;
    QTest::newRow("texts through a buffer on the stack, in pieces") << 100 << 3000 << 20;
    // Dense enough that characters meet the end of the encoder's buffer.
    QTest::newRow("texts past the buffer") << 8 << 200'000 << 20;
    QTest::newRow("long runs of ASCII between") << 8 << 60 << 300'000;
}

// Random texts, malformed ones among them, are encoded as the plain reference writer does.
void TestCodePage::encodesAsTheReference() {
    QFETCH(int, texts);
    QFETCH(int, pieces);
    QFETCH(int, longestRun);
    QRandomGenerator random(Seed);
    for (int index = 1; index <= texts; ++index) {
        const std::string text = randomText(random, pieces, longestRun);
        // Encoded from the exact-size copy, so the comparison also checks that no byte after the
        // text is read.
        const QByteArray written = QByteArray::fromStdString(encodedExactly(text));
        const QByteArray expected = test::referenceHtmlBytes(text);
        // Given both ends, mismatch stops at the shorter text, so a result that is merely cut
        // short is reported as differing from its own length on.
        const auto difference =
            std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
        QVERIFY2(written == expected,
                 qPrintable(QStringLiteral("text %1 of seed %2 differs from byte %3 on")
                                .arg(index)
                                .arg(Seed)
                                .arg(difference.first - written.begin())));
    }
}

void TestCodePage::encodesAsTheReferenceAtEveryOffset_data() {
    // What follows the two pieces: nothing, so that a sequence cut short meets the end of the
    // memory, or bytes that make the encoder go on after them.
    QTest::addColumn<std::string>("after");
    QTest::newRow("text ends after the piece") << std::string();
    QTest::newRow("ASCII after the piece") << std::string(100, 'y');
    QTest::newRow("a character of two bytes after the piece") << std::string("\u00e9");
    QTest::newRow("a malformed byte after the piece") << std::string("\xff");
}

// Every piece at every offset in the first blocks of text the encoder takes at once, and against
// their edges: followed by the next piece (a sequence split across an edge, a malformed one
// next to a well-formed one) and by the text's end, where the memory ends too.
void TestCodePage::encodesAsTheReferenceAtEveryOffset() {
    QFETCH(std::string, after);
    // 200 offsets, from 0 to 199. The piece thus starts before, at and after 64, 128 and 192, and
    // a sequence of several bytes lies across each of these edges at some offset.
    constexpr std::size_t Offsets = 3 * 64 + 8;
    const std::size_t count = std::size(Pieces);
    for (std::size_t piece = 0; piece < count; ++piece) {
        for (std::size_t offset = 0; offset < Offsets; ++offset) {
            // The second piece moves on by one with each offset: at offset 0 a piece is followed
            // by itself, at offset 1 by the next in the list. There are fewer pieces than offsets,
            // so each piece meets every other one. The x's before them are ASCII and have no
            // effect but to shift the start.
            const std::string text = std::string(offset, 'x') + std::string(Pieces[piece]) +
                                     std::string(Pieces[(piece + offset) % count]) + after;
            const QByteArray written = QByteArray::fromStdString(encodedExactly(text));
            // The message gives piece and offset, from which the second piece follows as their sum
            // modulo the number of pieces; the ending is the row's name.
            QVERIFY2(written == test::referenceHtmlBytes(text),
                     qPrintable(QStringLiteral("piece %1 at offset %2").arg(piece).arg(offset)));
        }
    }
}

PAGESMITH_TEST_APPLESS_MAIN(TestCodePage)
#include "test_code_page.moc"
