#include "StandardMetaTypes.h"
#include "TestMain.h"
#include "html/Document.h"
#include "html/ReadPage.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"

#include <QTest>

#include <initializer_list>
#include <span>
#include <string>
#include <utility>

using namespace pagesmith;

Q_DECLARE_METATYPE(pagesmith::ElementRecord)

namespace {

ElementRecord recordWith(ElementKind kind,
                         std::initializer_list<std::pair<Slot, std::string_view>> fields) {
    ElementRecord record;
    record.Kind = kind;
    for (const auto& [slot, value] : fields) {
        record.*slot = std::string(value);
    }
    return record;
}

std::string fileOf(const ElementRecord& record) {
    ElementList page;
    page.InsertElementAfter(0, record.Kind);
    page.Items[1] = record;
    return EncodeWindows1252Html(AssembleDocument(page, DocumentSettings{}));
}

// The alignment a heading or a paragraph is read back with: "left" is how it stands anyway, so
// it is not written and comes back as no alignment.
std::string_view blockAlignmentRead(std::string_view alignment) {
    return alignment == BlockAlignments.front() ? std::string_view() : alignment;
}

std::string_view asWritten(std::string_view word) {
    return word;
}

// A row for each word: the record build makes with it, and the one it makes with readAs(word).
template <typename Build>
void addRows(const std::string& name, std::span<const std::string_view> words, Build build,
             std::string_view (*readAs)(std::string_view) = asWritten) {
    for (const std::string_view word : words) {
        QTest::addRow("%s %s", name.c_str(), std::string(word).c_str())
            << build(word) << build(readAs(word));
    }
}

void addRowsOfEveryKind() {
    for (const std::string_view size : HeadingSizes) {
        addRows(
            "heading " + std::string(size), BlockAlignments,
            [size](std::string_view alignment) {
                return recordWith(ElementKind::Heading, {{kind::Heading::Size, size},
                                                         {kind::Heading::Text, "Welcome"},
                                                         {kind::Heading::Alignment, alignment},
                                                         {kind::Heading::RuleBelow, FlagOff}});
            },
            blockAlignmentRead);
    }
    for (const std::string_view flag : {FlagOff, FlagOn}) {
        addRows(
            "paragraph, bold and italic " + std::string(flag), BlockAlignments,
            [flag](std::string_view alignment) {
                return recordWith(ElementKind::Paragraph,
                                  {{kind::Paragraph::Text, "Hello"},
                                   {kind::Paragraph::Bold, flag},
                                   {kind::Paragraph::Italic, flag},
                                   {kind::Paragraph::Alignment, alignment}});
            },
            blockAlignmentRead);
    }
    // An image's and a table's alignments are written as they stand, "left" included.
    addRows("image", ImageAlignments, [](std::string_view alignment) {
        return recordWith(ElementKind::Image, {{kind::Image::Source, "logo.gif"},
                                               {kind::Image::Border, "0"},
                                               {kind::Image::Alignment, alignment}});
    });
    addRows("table", BlockAlignments, [](std::string_view alignment) {
        return recordWith(ElementKind::Table, {{kind::Table::Rows, "2"},
                                               {kind::Table::Columns, "3"},
                                               {kind::Table::Alignment, alignment}});
    });
}

} // namespace

// The writer and the reader share the markup's pieces; every word a kind offers must pass
// through both of them.
class TestOfferedWords : public QObject {
    Q_OBJECT

private slots:
    void everyOfferedWordIsReadBack() {
        QFETCH(ElementRecord, written);
        QFETCH(ElementRecord, read);

        const ReadPageResult page = ReadPage(fileOf(written));

        QVERIFY(page.ok());
        QCOMPARE(page.Elements.Count, 1);
        QVERIFY(page.Elements.Items[1] == read);
    }

    void everyOfferedWordIsReadBack_data() {
        QTest::addColumn<ElementRecord>("written");
        QTest::addColumn<ElementRecord>("read");
        addRowsOfEveryKind();
    }
};

PAGESMITH_TEST_APPLESS_MAIN(TestOfferedWords)
#include "test_offered_words.moc"
