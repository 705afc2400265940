#include "StandardMetaTypes.h"
#include "TestMain.h"
#include "html/Document.h"
#include "html/ReadPage.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"

#include <QTest>

#include <initializer_list>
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

// "left" is how a heading or a paragraph stands anyway, so it is not written and comes back as
// no alignment.
std::string_view blockAlignmentRead(std::string_view alignment) {
    return alignment == BlockAlignments.front() ? std::string_view() : alignment;
}

void addHeadingRows() {
    using Heading = kind::Heading;
    for (const std::string_view size : HeadingSizes) {
        for (const std::string_view alignment : BlockAlignments) {
            const auto heading = [&](std::string_view aligned) {
                return recordWith(ElementKind::Heading, {{Heading::Size, size},
                                                         {Heading::Text, "Welcome"},
                                                         {Heading::Alignment, aligned},
                                                         {Heading::RuleBelow, FlagOff}});
            };
            QTest::addRow("heading %s %s", std::string(size).c_str(),
                          std::string(alignment).c_str())
                << heading(alignment) << heading(blockAlignmentRead(alignment));
        }
    }
}

void addParagraphRows() {
    using Paragraph = kind::Paragraph;
    for (const std::string_view alignment : BlockAlignments) {
        for (const std::string_view flag : {FlagOff, FlagOn}) {
            const auto paragraph = [&](std::string_view aligned) {
                return recordWith(ElementKind::Paragraph, {{Paragraph::Text, "Hello"},
                                                           {Paragraph::Bold, flag},
                                                           {Paragraph::Italic, flag},
                                                           {Paragraph::Alignment, aligned}});
            };
            QTest::addRow("paragraph %s, bold and italic %s", std::string(alignment).c_str(),
                          std::string(flag).c_str())
                << paragraph(alignment) << paragraph(blockAlignmentRead(alignment));
        }
    }
}

void addImageAndTableRows() {
    for (const std::string_view alignment : ImageAlignments) {
        const ElementRecord image =
            recordWith(ElementKind::Image, {{kind::Image::Source, "logo.gif"},
                                            {kind::Image::Border, "0"},
                                            {kind::Image::Alignment, alignment}});
        QTest::addRow("image %s", std::string(alignment).c_str()) << image << image;
    }
    for (const std::string_view alignment : BlockAlignments) {
        const ElementRecord table =
            recordWith(ElementKind::Table, {{kind::Table::Rows, "2"},
                                            {kind::Table::Columns, "3"},
                                            {kind::Table::Alignment, alignment}});
        QTest::addRow("table %s", std::string(alignment).c_str()) << table << table;
    }
}

} // namespace

// The writer and the reader share the markup's pieces; every word a kind offers must pass
// through both of them.
class TestOfferedWords : public QObject {
    Q_OBJECT

private slots:
    void everyOfferedWordIsReadBack_data();
    void everyOfferedWordIsReadBack();
};

void TestOfferedWords::everyOfferedWordIsReadBack_data() {
    QTest::addColumn<ElementRecord>("written");
    QTest::addColumn<ElementRecord>("read");
    addHeadingRows();
    addParagraphRows();
    addImageAndTableRows();
}

void TestOfferedWords::everyOfferedWordIsReadBack() {
    QFETCH(ElementRecord, written);
    QFETCH(ElementRecord, read);

    const ReadPageResult page = ReadPage(fileOf(written));

    QVERIFY(page.ok());
    QCOMPARE(page.Elements.Count, 1);
    QVERIFY(page.Elements.Items[1] == read);
}

PAGESMITH_TEST_APPLESS_MAIN(TestOfferedWords)
#include "test_offered_words.moc"
