/*
 * Checks that a page written by WritePageJson comes back from ReadPageJson unchanged, and that
 * unsuitable JSON is refused with a reason. A seeded generator builds a page; the page is written,
 * read, compared part by part, and then both sides are assembled into a document, so a difference
 * that slips past the comparison can still show there. The refusal rows pair a text with a
 * fragment of the expected failure and with whether a newer version is to blame.
 */
#include "TestMain.h"
#include "html/Document.h"
#include "model/PageJson.h"

#include <QTest>

#include <random>
#include <string>

using namespace pagesmith;

namespace {

// A page with every slot of every record filled at random, also slots no HTML is written from,
// texts with quotes, backslashes, control characters, line breaks and letters past ASCII.
class RandomPage {
public:
    explicit RandomPage(unsigned seed) : m_random(seed) {}

    // Fills positions 0 to count, both included. Record 0 exists without being inserted, so its
    // Kind stays at the default while its slots are filled like the others.
    SavedPage make() {
        SavedPage page;
        // The bound of below() is exclusive; the + 1 lets a completely full page occur.
        const int count = below(ElementList::MaxElements + 1);
        for (int position = 0; position <= count; ++position) {
            if (position > 0) {
                page.Elements.InsertElementAfter(page.Elements.Count, kind());
            }
            // Taken only after the insertion, when the new record stands at this position.
            ElementRecord& record = page.Elements.Items[static_cast<std::size_t>(position)];
            for (const auto slot : ValueSlots) {
                record.*slot = text();
            }
        }
        // 0 is a possible value even on a page with elements, and count itself is the largest.
        page.Elements.Current = static_cast<std::int16_t>(below(count + 1));
        // Braced lists are evaluated from left to right, so the draws, and with them the page of a
        // seed, do not depend on the compiler's argument order.
        DocumentTexts texts{text(), text(), text(), text(), text()};
        const PageColors colors{color(), color(), color(), color(), color()};
        ApplyDocumentSettings(page.Settings, std::move(texts), colors);
        page.PagePath = text();
        page.PreviewPath = text();
        return page;
    }

private:
    // The distribution includes both ends, hence bound - 1; a bound below 1 would give it an
    // invalid range.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    ElementKind kind() { return static_cast<ElementKind>(below(ElementKindCount)); }
    // Includes -1, the one value here that is no 24-bit colour.
    ColorValue color() { return std::uniform_int_distribution<ColorValue>(-1, 0xFFFFFF)(m_random); }

    std::string text() {
        static const std::string Pieces[] = {"a",   "\"", "\\", "\r\n", "\t", "\x01",
                                             "<P>", "é",  "你", "😀",    "/",  "\x7F"};
        std::string text;
        // From 0 to 11 pieces, so empty texts occur too.
        for (int piece = below(12); piece > 0; --piece) {
            text += Pieces[below(std::size(Pieces))];
        }
        return text;
    }

    std::mt19937 m_random;
};

// A failed check returns from this helper only; the calling test runs on with the failure
// recorded. Count is compared first because it bounds the loop over both lists, which includes
// record 0.
void compareSaved(const SavedPage& read, const SavedPage& written) {
    QCOMPARE(read.Elements.Count, written.Elements.Count);
    QCOMPARE(read.Elements.Current, written.Elements.Current);
    for (int index = 0; index <= written.Elements.Count; ++index) {
        QVERIFY2(read.Elements.Items[static_cast<std::size_t>(index)] ==
                     written.Elements.Items[static_cast<std::size_t>(index)],
                 qPrintable(QStringLiteral("record %1").arg(index)));
    }
    QVERIFY(read.Settings == written.Settings);
    QCOMPARE(read.PagePath, written.PagePath);
    QCOMPARE(read.PreviewPath, written.PreviewPath);
}

// The object is the first level, so depth - 1 arrays follow: nested(3) gives {"elements": [[]]}.
// The depth must be at least 2, or no value follows the colon.
std::string nested(int depth) {
    return "{\"elements\": " + std::string(static_cast<std::size_t>(depth - 1), '[') +
           std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
}

} // namespace

class PageJsonTest : public QObject {
    Q_OBJECT

private slots:
    void randomPagesComeBackExactly_data();
    void randomPagesComeBackExactly();
    void missingMembersTakeTheirDefaults();
    void refusedTexts_data();
    void refusedTexts();
};

void PageJsonTest::randomPagesComeBackExactly_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 20; ++seed) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

// Every slot, Current, record 0, the settings and both paths; the page then writes the same
// document.
void PageJsonTest::randomPagesComeBackExactly() {
    QFETCH(unsigned, seed);
    const SavedPage written = RandomPage(seed).make();
    const PageJsonRead read = ReadPageJson(WritePageJson(written));
    // Ends the test with the reader's reason before the missing page would be dereferenced below.
    QVERIFY2(read.page, read.failure.c_str());
    compareSaved(*read.page, written);
    QCOMPARE(AssembleDocument(read.page->Elements, read.page->Settings),
             AssembleDocument(written.Elements, written.Settings));
}

// The version may be missing as well, unlike a version of 0, which is refused.
void PageJsonTest::missingMembersTakeTheirDefaults() {
    const PageJsonRead read = ReadPageJson("{}");
    QVERIFY(read.page);
    compareSaved(*read.page, SavedPage{});
}

void PageJsonTest::refusedTexts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("failure");
    QTest::addColumn<bool>("newer");
    QTest::newRow("damaged") << QByteArray("{\"version\": 1, \"elements\": [{\"Kind\": 0")
                             << QByteArray("malformed JSON") << false;
    QTest::newRow("foreign") << QByteArray(R"({"name": "a list", "items": []})")
                             << QByteArray("unknown member") << false;
    // The unknown member is there on purpose: the later version must be reported before it.
    QTest::newRow("newer version")
        << QByteArray(R"({"version": 2, "shapes": []})") << QByteArray("later version") << true;
    QTest::newRow("no version at all")
        << QByteArray(R"({"version": 0})") << QByteArray("version must be 1 or more") << false;
    // One element besides record 0 makes 0 and 1 the valid positions.
    QTest::newRow("current past the last element")
        << QByteArray(R"({"elements": [{}], "current": 2})")
        << QByteArray("current must be in 0..1") << false;
    QTest::newRow("record 0 not an object")
        << QByteArray(R"({"record0": []})") << QByteArray("record0 must be an object") << false;
    QTest::newRow("path not a string")
        << QByteArray(R"({"pagePath": 7})") << QByteArray("pagePath must be a string") << false;
    // Ties the constant to the message: 65 levels are one object and 64 arrays.
    QTest::newRow("nesting past the bound")
        << QByteArray::fromStdString(nested(PageJsonMaxDepth + 1))
        << QByteArray("nesting deeper than 64 levels") << false;
    // None of the brackets is closed, yet the depth must be reported, not the missing ends.
    QTest::newRow("deep nesting, cut off")
        << QByteArray(100000, '[') << QByteArray("nesting deeper than 64 levels") << false;
}

void PageJsonTest::refusedTexts() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, failure);
    QFETCH(bool, newer);
    const PageJsonRead read = ReadPageJson(text.toStdString());
    QVERIFY(!read.page);
    // Only a fragment has to match, so the reader may add details such as a position.
    QVERIFY2(QByteArray::fromStdString(read.failure).contains(failure), read.failure.c_str());
    QCOMPARE(read.newerVersion, newer);
    QVERIFY(read.failure.find('\n') == std::string::npos);

    // At the bound itself the nesting is only the wrong shape.
    if (QTest::currentDataTag() == QByteArray("nesting past the bound")) {
        // These arrays are still no records, so the text may be refused, but not for its depth.
        const PageJsonRead atBound = ReadPageJson(nested(PageJsonMaxDepth));
        QVERIFY(atBound.failure.find("nesting") == std::string::npos);
    }
}

PAGESMITH_TEST_APPLESS_MAIN(PageJsonTest)
#include "test_page_json.moc"
