/*
 * Checks the page's element list and the tables that describe the element kinds. Most list cases
 * build a small page of named paragraphs, call an operation, and compare Count, Current and either
 * the joined names or whole records. Elements occupy slots 1 to Count, while position 0 serves as
 * the place before the first one. Calls that must change nothing are checked against a copy of the
 * list taken just before.
 */
#include "TestMain.h"
#include "TestPages.h"
#include "model/ElementKinds.h"
#include "model/ElementList.h"

#include <QTest>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

using namespace pagesmith;
using test::PageOf;
using test::RecordOf;

namespace {

// A record recognisable by its name in its text, with every other slot filled too.
ElementRecord named(const std::string& name) {
    // The suffixes give most slots a value of their own, so a record that loses or swaps one of
    // them no longer equals named(name). The plain name has to land in the paragraph's text slot,
    // because namesOf reads it from there.
    return RecordOf(ElementKind::Paragraph,
                    {name, name + "2", name + "3", name + "4", name + "5", "16711680", name + "7"});
}

// The names of the page's elements joined by ',' (slots 1..Count only).
QByteArray namesOf(const ElementList& list) {
    QByteArrayList names;
    for (int position = 1; position <= list.Count; ++position) {
        // The text slot is read whatever the record's kind, so a freshly inserted table adds an
        // empty name: a table put before A, B and C gives ",A,B,C".
        names << QByteArray::fromStdString(list.Items[static_cast<std::size_t>(position)].*
                                           kind::Paragraph::Text);
    }
    return names.join(',');
}

// The position isn't held against Count, which lets tests look at slot 0 and at records left
// behind after a delete. The reference points into the list and shows later changes to it.
const ElementRecord& at(const ElementList& list, int position) {
    return list.Items[static_cast<std::size_t>(position)];
}

// Entries of this type must stand in the order of the kinds' numbers, since kindDescriptions finds
// them by index; the order of the fields within an entry is free.
struct KindFields {
    ElementKind kind;
    std::vector<Slot> fields;
};

// Every field of each kind, as its struct names them.
const KindFields AllKindFields[] = {
    {kind::Heading::Kind,
     {kind::Heading::Size, kind::Heading::Text, kind::Heading::ColorHex, kind::Heading::Alignment,
      kind::Heading::RuleBelow, kind::Heading::ColorNumber}},
    {kind::Paragraph::Kind,
     {kind::Paragraph::Text, kind::Paragraph::ColorHex, kind::Paragraph::Bold,
      kind::Paragraph::Italic, kind::Paragraph::Alignment, kind::Paragraph::ColorNumber}},
    {kind::HypertextLink::Kind,
     {kind::HypertextLink::Description, kind::HypertextLink::AnchorName, kind::HypertextLink::Url}},
    {kind::Image::Kind,
     {kind::Image::Source, kind::Image::Border, kind::Image::Width, kind::Image::Height,
      kind::Image::Alignment}},
    {kind::Table::Kind,
     {kind::Table::Rows, kind::Table::Columns, kind::Table::Alignment, kind::Table::Width,
      kind::Table::Border, kind::Table::CellPadding, kind::Table::CellSpacing}},
};

// Each slot is sought only among those after it, so every pair is compared once. An empty or
// one-slot span counts as distinct.
bool allDistinct(std::span<const Slot> taken) {
    for (auto slot = taken.begin(); slot != taken.end(); ++slot) {
        if (std::find(slot + 1, taken.end(), *slot) != taken.end()) {
            return false;
        }
    }
    return true;
}

} // namespace

// Qt Test calls each private slot as a test of its own, except those ending in _data, which supply
// the rows for the test of the same name. No list is shared between tests.
class TestElementList : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty() {
        const ElementList list;
        QCOMPARE(list.Count, 0);
        QCOMPARE(list.Current, 0);
        for (const ElementRecord& record : list.Items) {
            QVERIFY(record == ElementRecord{});
        }
    }

    void kindLooks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("nodeText");
        QTest::addColumn<int>("icon");
        QTest::newRow("heading") << 0 << QByteArray("Heading") << 1;
        QTest::newRow("paragraph") << 1 << QByteArray("Paragraph") << 2;
        QTest::newRow("link") << 2 << QByteArray("Hypertext Link") << 3;
        QTest::newRow("image") << 3 << QByteArray("Image") << 4;
        QTest::newRow("table") << 4 << QByteArray("Table") << 5;
        // The count is the first number past the last kind and -1 lies just below the first; both
        // must give an empty text and icon 0, which no real kind uses.
        QTest::newRow("above") << ElementKindCount << QByteArray("") << 0;
        QTest::newRow("negative") << -1 << QByteArray("") << 0;
    }

    void kindLooks() {
        QFETCH(int, kind);
        QFETCH(QByteArray, nodeText);
        QFETCH(int, icon);
        const auto elementKind = static_cast<ElementKind>(kind);
        QCOMPARE(QByteArray(NodeTextOf(elementKind)), nodeText);
        QCOMPARE(IconIndexOf(elementKind), icon);
    }

    // The page kinds in the order of their numbers, each field on a slot of its own, and the
    // HTML of a kind copying only slots of its own fields.
    void kindDescriptions() {
        const std::span<const KindDescription> kinds = PageKinds();
        // This comes before the loop because a failed QCOMPARE leaves the test, which keeps
        // AllKindFields[number] within its bounds.
        QCOMPARE(kinds.size(), std::size(AllKindFields));
        for (std::size_t number = 0; number < kinds.size(); ++number) {
            const KindFields& own = AllKindFields[number];
            const KindDescription& description = kinds[number];
            // QVERIFY2 needs a zero-terminated message, and a copy in a QByteArray has that
            // terminator whatever nodeText's view points at.
            const QByteArray name(description.nodeText.data(),
                                  static_cast<qsizetype>(description.nodeText.size()));
            QCOMPARE(static_cast<std::size_t>(description.kind), number);
            QCOMPARE(own.kind, description.kind);
            // Addresses are compared, so the lookup must return the very entry of PageKinds, not
            // an equal copy.
            QCOMPARE(DescriptionOf(description.kind), &description);
            QVERIFY2(allDistinct(own.fields), name);
            QVERIFY2(allDistinct(description.copiedSlots), name);
            for (const Slot copied : description.copiedSlots) {
                QVERIFY2(std::find(own.fields.begin(), own.fields.end(), copied) !=
                             own.fields.end(),
                         name);
            }
        }
        QVERIFY(DescriptionOf(static_cast<ElementKind>(-1)) == nullptr);
        QVERIFY(DescriptionOf(static_cast<ElementKind>(ElementKindCount)) == nullptr);
    }

    // A size's place in the list is its heading level.
    void headingSizesInTheirLevelsOrder() {
        for (std::size_t index = 0; index < HeadingSizes.size(); ++index) {
            // Index 0 must start with "H1 (". The space and bracket belong to the prefix so that
            // "H1" can't also match a text such as "H10 (".
            const std::string level = "H" + std::to_string(index + 1) + " (";
            QVERIFY2(HeadingSizes[index].starts_with(level), level.c_str());
        }
    }

    // Every kind of line break becomes the CR LF a paragraph's box stores; nothing else changes.
    void recordLineBreaks_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("none") << QByteArray("one line") << QByteArray("one line");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        QTest::newRow("CR LF kept") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        // Only CR followed by LF is a pair; in the reverse order each character is a break of its
        // own and yields its own CR LF.
        QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        // The input splits into CR, CR LF, x, LF, LF, y, CR: two breaks before x, two before y and
        // one at the end.
        QTest::newRow("mixed, at both ends")
            << QByteArray("\r\r\nx\n\ny\r") << QByteArray("\r\n\r\nx\r\n\r\ny\r\n");
    }

    void recordLineBreaks() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, record);
        QCOMPARE(QByteArray::fromStdString(WithRecordLineBreaks(text.toStdString())), record);
    }

    void insert_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("names");
        QTest::newRow("at the top") << 0 << QByteArray(",A,B,C");
        QTest::newRow("after the first") << 1 << QByteArray("A,,B,C");
        QTest::newRow("after the last") << 3 << QByteArray("A,B,C,");
    }

    void insert() {
        QFETCH(int, position);
        QFETCH(QByteArray, names);
        ElementList list = PageOf({named("A"), named("B"), named("C")});
        QVERIFY(list.InsertElementAfter(static_cast<std::int16_t>(position), ElementKind::Table));
        QCOMPARE(namesOf(list), names);
        QCOMPARE(list.Count, 4);
        QCOMPARE(list.Current, position + 1);
        QVERIFY(at(list, position + 1) == RecordOf(ElementKind::Table));
        // Making room at the top shifts elements 1 to 3 up by one; slot 0 must take no part in it.
        QVERIFY(at(list, 0) == ElementRecord{});
    }

    void insertIntoEmptyList() {
        ElementList list;
        QVERIFY(list.InsertElementAfter(0, ElementKind::Table));
        QCOMPARE(list.Count, 1);
        QCOMPARE(list.Current, 1);
        QVERIFY(at(list, 1) == RecordOf(ElementKind::Table));
    }

    // Deleting the last element leaves B's record in slot 2, which the insert then takes over.
    // Setting only the kind there would let B's texts show up in the new image.
    void insertedElementIsEmptyOverAnOldRecord() {
        ElementList list = PageOf({named("A"), named("B")});
        list.DeleteElement(2); // slot 2 keeps B
        QVERIFY(list.InsertElementAfter(1, ElementKind::Image));
        QVERIFY(at(list, 2) == RecordOf(ElementKind::Image));
    }

    void insertRefusedOutsideThePage_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("negative") << -1;
        // With two elements, 2 is still valid as the place after the last, so 3 is the first
        // position refused.
        QTest::newRow("past the end") << 3;
    }

    void insertRefusedOutsideThePage() {
        QFETCH(int, position);
        ElementList list = PageOf({named("A"), named("B")});
        // A refused call that still set Current to position + 1 would leave 0 or 4, so 1 exposes
        // it.
        list.Current = 1;
        const ElementList before = list;
        QVERIFY(!list.InsertElementAfter(static_cast<std::int16_t>(position), ElementKind::Table));
        QVERIFY(list.Items == before.Items);
        QCOMPARE(list.Count, 2);
        QCOMPARE(list.Current, 1);
    }

    void hundredthElementAllowedThenRefused() {
        ElementList list;
        for (int i = 0; i < 99; ++i) {
            // Count is read before each call, so the positions run from 0 to 98 and every heading
            // goes to the end.
            QVERIFY(list.InsertElementAfter(list.Count, ElementKind::Heading));
        }
        QVERIFY(list.InsertElementAfter(99, ElementKind::Table));
        QCOMPARE(list.Count, 100);
        QCOMPARE(list.Current, 100);
        QVERIFY(at(list, 100) == RecordOf(ElementKind::Table));

        const ElementList full = list;
        // Position 0 is valid on any page with room, so only the full list can be the reason for
        // the refusal.
        QVERIFY(!list.InsertElementAfter(0, ElementKind::Image));
        QVERIFY(list.Items == full.Items);
        QCOMPARE(list.Count, 100);
        QCOMPARE(list.Current, 100);
    }

    void moveCarriesEveryField() {
        ElementList list = PageOf({named("A"), named("B")});
        // The element trades places with its neighbour and stays current, so Current goes from 1
        // to 2. The names show only the text slot; the whole-record comparisons cover the others.
        list.MoveElementDown(1);
        QCOMPARE(namesOf(list), QByteArray("B,A"));
        QCOMPARE(list.Current, 2);
        QVERIFY(at(list, 2) == named("A"));
        QVERIFY(at(list, 1) == named("B"));
        list.MoveElementUp(2);
        QCOMPARE(namesOf(list), QByteArray("A,B"));
        QCOMPARE(list.Current, 1);
        QVERIFY(at(list, 1) == named("A"));
    }

    void movesThatChangeNothing_data() {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("position");
        // Slot 0 lies above the first element but isn't an element, so the first one must not
        // trade places with it.
        QTest::newRow("first up") << true << 1;
        QTest::newRow("zero up") << true << 0;
        QTest::newRow("past the end up") << true << 4;
        QTest::newRow("last down") << false << 3;
        QTest::newRow("zero down") << false << 0;
        QTest::newRow("past the end down") << false << 4;
    }

    void movesThatChangeNothing() {
        QFETCH(bool, up);
        QFETCH(int, position);
        ElementList list = PageOf({named("A"), named("B"), named("C")});
        // No row uses position 2, so a move that does nothing but still makes its position current
        // is noticed.
        list.Current = 2;
        const ElementList before = list;
        // This local hides the helper function of the same name for the rest of the test.
        const auto at = static_cast<std::int16_t>(position);
        up ? list.MoveElementUp(at) : list.MoveElementDown(at);
        QVERIFY(list.Items == before.Items);
        QCOMPARE(list.Count, 3);
        QCOMPARE(list.Current, 2);
    }

    void deleteFromTheMiddleKeepsCurrent() {
        ElementList list = PageOf({named("A"), named("B"), named("C")});
        list.Current = 2;
        list.DeleteElement(2);
        QCOMPARE(namesOf(list), QByteArray("A,C"));
        QCOMPARE(list.Count, 2);
        // C slides into slot 2, so the unchanged number now denotes the element that followed the
        // deleted one.
        QCOMPARE(list.Current, 2);
        // The slot past the new Count keeps its old record: only Count marks the end of the page.
        QVERIFY(at(list, 3) == named("C"));
    }

    void deleteTheLastMakesTheNewLastCurrent() {
        ElementList list = PageOf({named("A"), named("B"), named("C")});
        list.DeleteElement(3);
        QCOMPARE(namesOf(list), QByteArray("A,B"));
        QCOMPARE(list.Current, 2);
        QVERIFY(at(list, 3) == named("C"));
    }

    // With one element left the position isn't looked at, so even 0 and 5 empty the page. With two
    // elements, 0 and 3 are refused, as deletesThatChangeNothing shows.
    void deleteTheOnlyElementWhateverThePosition_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("1") << 1;
        QTest::newRow("0") << 0;
        QTest::newRow("5") << 5;
    }

    void deleteTheOnlyElementWhateverThePosition() {
        QFETCH(int, position);
        ElementList list = PageOf({named("A")});
        list.DeleteElement(static_cast<std::int16_t>(position));
        QCOMPARE(list.Count, 0);
        QCOMPARE(list.Current, 0);
        QVERIFY(at(list, 1) == named("A"));
    }

    void deletesThatChangeNothing_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::newRow("empty page") << 0 << 1;
        QTest::newRow("zero") << 2 << 0;
        QTest::newRow("past the end") << 2 << 3;
    }

    void deletesThatChangeNothing() {
        QFETCH(int, count);
        QFETCH(int, position);
        // Only 0 is told apart here; any other count in a row would still give the page of two
        // elements.
        ElementList list = count == 0 ? ElementList{} : PageOf({named("A"), named("B")});
        const ElementList before = list;
        list.DeleteElement(static_cast<std::int16_t>(position));
        QVERIFY(list.Items == before.Items);
        QCOMPARE(list.Count, before.Count);
        QCOMPARE(list.Current, before.Current);
    }
};

PAGESMITH_TEST_APPLESS_MAIN(TestElementList)
#include "test_element_list.moc"
