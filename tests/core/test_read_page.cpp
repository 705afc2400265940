/*
 * Writes pages with the program's own writer, reads them back with ReadPage and compares. Where
 * the records can be read in just one way they must come back field by field; where typed text
 * imitates the markup, the reader may split it differently, but writing its result must give the
 * same bytes. PageMaker supplies random pages for the second kind of check, and fileOf turns
 * records and settings into the bytes compared. Further tests change or cut a written page to see
 * which refusal it gets, and feed large repetitive bodies that would take too long if every split
 * were tried.
 */
#include "StandardMetaTypes.h"
#include "TestMain.h"
#include "TestPages.h"
#include "html/Document.h"
#include "html/ReadPage.h"
#include "html/Render.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"

#include <QRandomGenerator>
#include <QTest>

#include <string>
#include <vector>

using namespace pagesmith;
using test::PageOf;
using test::RecordOf;

// QTest carries data columns in QVariant, which needs these types declared. The macro specialises
// a template in the global namespace, so it stands outside pagesmith and the names are written in
// full.
Q_DECLARE_METATYPE(pagesmith::PageRefusal)
Q_DECLARE_METATYPE(pagesmith::DocumentSettings)
Q_DECLARE_METATYPE(std::vector<pagesmith::ElementRecord>)

namespace {

// Pieces that look like what the program writes, so that random texts hold tags, quotes, line
// breaks and characters outside the code page where a reader could stumble.
const std::vector<std::string> NastyPieces = {
    "<H1>",
    "</H1>",
    "<H2 ALIGN=center>",
    "<P>",
    "</FONT>",
    "<FONT COLOR=\"#FF0000\">",
    "\r\n",
    "\"",
    ">",
    "\r\n<HR>",
    "</A>",
    "\" HREF=\"",
    "\">",
    " WIDTH=",
    "\" BORDER=",
    " ALIGN=",
    "</TITLE>",
    "\r\n</HEAD>\r\n<BODY",
    "\r\n<META",
    "\" CONTENT=\"",
    "&#20320;",
    "\u4f60",
    "\u00e9",
    "\u20ac",
    "\U0001F600",
    "&#233;",
    "<TD>row 1,col 1</TD>",
    "\r\n<TR>",
    "\r\n</TABLE>",
    "center",
    "right",
    "true",
    "<B>",
    "<I>",
    "\r\n<DIV ALIGN=right>\r\n",
    "\r\n<DIV ALIGN=center>\r\n",
    "\r\n</DIV>",
    "\r\n<A HREF=\"",
    "\r\n<IMG SRC=\"",
    "\r\n<TABLE>",
    "\r\n</BODY>\r\n</HTML>",
    "\r\n<P>",
    " ",
    "x",
    "Hello",
    "\xc3",
};

// Draws records and settings from one seeded generator, so the same seed and the same calls give
// the same pages again. Each draw moves the generator on: adding or reordering a call changes what
// later calls return.
class PageMaker {
public:
    explicit PageMaker(quint32 seed) : m_random(seed) {}

    int below(int bound) { return static_cast<int>(m_random.bounded(bound)); }

    // Joins none to three pieces, so about a quarter of the texts are empty. The number is drawn
    // once, in the loop's initialiser.
    std::string nastyText() {
        std::string text;
        for (int pieces = below(4); pieces > 0; --pieces) {
            text += NastyPieces[static_cast<std::size_t>(below(int(NastyPieces.size())))];
        }
        return text;
    }

    std::string oneOf(std::initializer_list<const char*> choices) {
        const int index = below(int(choices.size()));
        return *(choices.begin() + index);
    }

    // One draw in four takes any 32-bit pattern, one takes a value just outside the 24 bits of a
    // colour (-1, or 0x01000000 after 0xFFFFFF), and the other two stay within them.
    ColorValue oddColor() {
        switch (below(4)) {
        case 0:
            return static_cast<ColorValue>(m_random.generate());
        case 1:
            return below(2) == 0 ? -1 : 0x01000000;
        default:
            return static_cast<ColorValue>(m_random.bounded(0x1000000));
        }
    }

    std::string hexOrText() {
        if (below(3) == 0) {
            return nastyText();
        }
        return ColorToHex(oddColor());
    }

    // Column counts past 16 bits give rows without cells; row counts stay small.
    std::string count(bool columns) {
        switch (below(6)) {
        case 0:
            return nastyText();
        case 1:
            return columns ? oneOf({"40000", "-40000", "2.9", "abc"})
                           : oneOf({"2.9", "-1", " 3 ", "+2", "0", "abc"});
        default:
            return std::to_string(below(5));
        }
    }

    ElementRecord nastyRecord() {
        ElementRecord record;
        record.Kind = static_cast<ElementKind>(below(ElementKindCount));
        // Every slot is filled before the switch, also those the kind does not use, and the switch
        // then replaces a few. In the other order this loop would overwrite the chosen sizes,
        // colours and counts.
        for (const Slot slot : ValueSlots) {
            record.*slot = nastyText();
        }
        switch (record.Kind) {
        case ElementKind::Heading:
            if (below(2) == 0) {
                record.*kind::Heading::Size = std::string(
                    HeadingSizes[static_cast<std::size_t>(below(int(HeadingSizes.size())))]);
            }
            record.*kind::Heading::ColorHex = hexOrText();
            break;
        case ElementKind::Paragraph:
            record.*kind::Paragraph::ColorHex = hexOrText();
            break;
        case ElementKind::Table:
            record.*kind::Table::Rows = count(false);
            record.*kind::Table::Columns = count(true);
            break;
        default:
            break;
        }
        return record;
    }

    DocumentSettings nastySettings() {
        DocumentSettings settings;
        ApplyDocumentSettings(settings,
                              {nastyText(), nastyText(), nastyText(), nastyText(), nastyText()},
                              {oddColor(), oddColor(), oddColor(), oddColor(), oddColor()});
        return settings;
    }

private:
    QRandomGenerator m_random;
};

// Gives the bytes of a saved page: the document is assembled first and then encoded for the code
// page. Expected and regenerated pages both go through here, so they can be compared byte for
// byte.
std::string fileOf(const ElementList& list, const DocumentSettings& settings) {
    return EncodeWindows1252Html(AssembleDocument(list, settings));
}

// A page as the panels store it, in the form it is read back: no texts that look like tags.
std::vector<ElementRecord> panelMadeRecords() {
    using K = ElementKind;
    // The sixth value of a heading or paragraph is its colour as a decimal number with red in the
    // lowest byte, so it must agree with the hex text: 563412 has red 56, green 34 and blue 12,
    // which gives 0x123456 or 1193046. Records without a colour name neither.
    return {
        RecordOf(K::Heading, {"H1 (Largest)", "Welcome", "", "", "false"}),
        RecordOf(K::Heading, {"H2 (Very Large)", "News", "FF0000", "center", "true", "255"}),
        RecordOf(K::Heading, {"", "Heading without a size", "", "", "false"}),
        RecordOf(K::Heading, {"", "Ruled, no size", "", "", "true"}),
        RecordOf(K::Heading, {"", "Coloured, no size", "563412", "", "false", "1193046"}),
        RecordOf(K::Paragraph,
                 {"First line\r\nsecond line\r\n\r\nafter a blank line", "", "false", "false", ""}),
        RecordOf(K::Paragraph, {"", "", "false", "false", ""}),
        RecordOf(K::Paragraph, {"Bold italic red", "0000FF", "true", "true", "right", "16711680"}),
        RecordOf(K::Paragraph, {"", "00FF00", "true", "false", "center", "65280"}),
        RecordOf(K::Heading, {"H6 (Smallest)", "", "", "right", "false"}),
        RecordOf(K::HypertextLink, {"Home", "top", "index.htm"}),
        RecordOf(K::HypertextLink, {"", "", "https://example.com/?a=1&b=2"}),
        RecordOf(K::Image, {"logo.gif", "0", "", "", "left"}),
        RecordOf(K::Image, {"photo.jpg", "", "120", "80", ""}),
        RecordOf(K::Table, {"2", "3", "center", "80%", "1"}),
        RecordOf(K::Table, {"3", "0", "", "", "", "4", "2"}),
        RecordOf(K::Table, {"0", "0", "left"}),
        RecordOf(K::Table, {"12", "11"}),
        RecordOf(K::Paragraph,
                 {"Caf\u00e9 \u20ac \u4f60\u597d \U0001F600", "", "false", "false", ""}),
    };
}

} // namespace

class TestReadPage : public QObject {
    Q_OBJECT

private slots:
    void panelMadePageComesBackAsStored();
    void emptyPageComesBack();
    void everyGeneratedPageRegeneratesIdentically();
    void fullPageComesBack();
    void ambiguousTextsRegenerateIdentically_data();
    void ambiguousTextsRegenerateIdentically();
    void refusesWhatIsNotAPage_data();
    void refusesWhatIsNotAPage();
    void hostileTextsAreReadInOnePass_data();
    void hostileTextsAreReadInOnePass();
    void tableLikeLinesBeforeALargeTableAreReadInOnePass();
};

// Compares slot by slot, which is possible because panelMadeRecords holds no text that could pass
// for markup.
void TestReadPage::panelMadePageComesBackAsStored() {
    const ElementList page = PageOf(panelMadeRecords());
    DocumentSettings settings;
    ApplyDocumentSettings(settings, {"My \"Page\"", "keywords", "home, page", "", "refresh"},
                          {0x123456, 0, 0xFFFFFF, 255, 65535});
    const ReadPageResult read = ReadPage(fileOf(page, settings));
    QVERIFY(read.ok());
    QCOMPARE(read.Elements.Count, page.Count);
    // A page with elements comes back with its first one current; the empty page below has 0
    // instead.
    QCOMPARE(read.Elements.Current, 1);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(page.Count); ++i) {
        const ElementRecord& got = read.Elements.Items[i];
        const ElementRecord& want = page.Items[i];
        std::string shown = std::to_string(i) + ":";
        const char* separator = " ";
        for (const Slot slot : ValueSlots) {
            shown += separator + got.*slot;
            separator = "|";
        }
        QVERIFY2(got == want, shown.c_str());
    }
    QVERIFY(read.Settings == settings);
}

void TestReadPage::emptyPageComesBack() {
    const ReadPageResult read = ReadPage(fileOf(ElementList{}, DocumentSettings{}));
    QVERIFY(read.ok());
    QCOMPARE(read.Elements.Count, 0);
    QCOMPARE(read.Elements.Current, 0);
    QVERIFY(read.Settings == DocumentSettings{});
}

// Whatever was typed, a page the program wrote is taken and writes the same bytes again.
void TestReadPage::everyGeneratedPageRegeneratesIdentically() {
    // The fixed seed makes each start of the test go through the same 3000 pages, so the run
    // number in a failure leads back to the page.
    PageMaker maker(20261213);
    for (int run = 0; run < 3000; ++run) {
        std::vector<ElementRecord> records;
        for (int count = maker.below(12); count > 0; --count) {
            records.push_back(maker.nastyRecord());
        }
        const ElementList page = PageOf(records);
        const DocumentSettings settings = maker.nastySettings();
        const std::string file = fileOf(page, settings);
        const ReadPageResult read = ReadPage(file);
        QVERIFY2(read.ok(), (std::to_string(run) + ": " + file).c_str());
        // Bytes are compared and not records: a typed </H1> may end a heading early and leave the
        // rest to another element, which still writes the same page.
        QVERIFY2(fileOf(read.Elements, read.Settings) == file, std::to_string(run).c_str());
        // Pages start with at most 11 elements, but typed text such as an opening tag on its own
        // line can be read as a further element, so the count is checked against the limit.
        QVERIFY(read.Elements.Count <= ElementList::MaxElements);
    }
}

// A hundred elements whose texts could each be read as several: the reading still fits the page.
void TestReadPage::fullPageComesBack() {
    // Each text could be read as two paragraphs and a heading. Split that way, 100 paragraphs
    // would give 300 elements, three times what the list holds, so the reader has to keep text
    // together to end at exactly 100.
    std::vector<ElementRecord> records(
        ElementList::MaxElements, RecordOf(ElementKind::Paragraph, {"a\r\n<P>b\r\n<H1>c</H1>"}));
    const std::string file = fileOf(PageOf(records), DocumentSettings{});
    const ReadPageResult read = ReadPage(file);
    QVERIFY(read.ok());
    QCOMPARE(read.Elements.Count, ElementList::MaxElements);
    QCOMPARE(fileOf(read.Elements, read.Settings), file);
}

void TestReadPage::ambiguousTextsRegenerateIdentically_data() {
    using K = ElementKind;
    QTest::addColumn<std::vector<ElementRecord>>("records");
    QTest::addColumn<DocumentSettings>("settings");
    DocumentSettings plain;
    DocumentSettings tricky;
    // The title holds the lines that close the head, and the colours leave the 24-bit range:
    // 16777216 is 0xFFFFFF + 1 and -2147483633 has the bits 0x8000000F. Cutting the title at the
    // first </TITLE> would leave just its first letter.
    ApplyDocumentSettings(
        tricky,
        {"a</TITLE>\r\n<META NAME=\"x\">\r\n</HEAD>\r\n<BODY>", "n\" CONTENT=\"c", "", "\">", ""},
        {-1, 16777216, 0x12345678, -2147483633, 0});
    QTest::newRow("title and META holding the head's own lines")
        << std::vector<ElementRecord>{RecordOf(K::Heading, {"H1 (Largest)", "x"})} << tricky;
    QTest::newRow("heading text holding its closing tag")
        << std::vector<ElementRecord>{RecordOf(K::Heading, {"H1 (Largest)", "a</H1>\r\nb"}),
                                      RecordOf(K::Heading, {"H1 (Largest)", "c"})}
        << plain;
    QTest::newRow("colour opening typed into a sized heading")
        << std::vector<ElementRecord>{RecordOf(K::Heading,
                                               {"H1 (Largest)", "<FONT COLOR=\"#FF0000\">x"}),
                                      RecordOf(K::Heading,
                                               {"H1 (Largest)", "y", "00FF00", "", "", "65280"})}
        << plain;
    QTest::newRow("paragraph text with an empty paragraph's line break")
        << std::vector<ElementRecord>{RecordOf(K::Paragraph, {"\r\n"}),
                                      RecordOf(K::Paragraph, {""})}
        << plain;
    // The name holds the marker that separates it from the address. Wherever the reader cuts,
    // putting the parts together must give the same line.
    QTest::newRow("link name and address holding the markers")
        << std::vector<ElementRecord>{RecordOf(K::HypertextLink,
                                               {"d\">e</A>", "n\" HREF=\"m", "u\">v"})}
        << plain;
    QTest::newRow("image source and values holding the markers")
        << std::vector<ElementRecord>{RecordOf(
               K::Image, {"a\" BORDER=1\"", " WIDTH=", ">\r\n", "", " ALIGN=x"})}
        << plain;
    QTest::newRow("table width holding the row opening")
        << std::vector<ElementRecord>{RecordOf(K::Table, {"1", "1", "", ">\r\n<TR>"})} << plain;
    QTest::newRow("typed rows that are no table")
        << std::vector<ElementRecord>{RecordOf(
               K::Paragraph, {"x\r\n<TABLE>\r\n<TR><TD>row 1,col 2</TD></TR>\r\n</TABLE>"})}
        << plain;
    // Read as a table, these lines would have two rows, and writing it would number the second one
    // 2 where the page says 3. So they have to stay text.
    QTest::newRow("typed table whose second row is numbered wrongly")
        << std::vector<ElementRecord>{RecordOf(K::Heading, {"", "<TABLE>"}),
                                      RecordOf(K::Heading, {"", "<TR><TD>row 1,col 1</TD></TR>"}),
                                      RecordOf(K::Heading, {"", "<TR><TD>row 3,col 1</TD></TR>"}),
                                      RecordOf(K::Heading, {"", "</TABLE>"})}
        << plain;
    QTest::newRow("user text that looks like the end of the page")
        << std::vector<ElementRecord>{RecordOf(K::Heading, {"", "\r\n</BODY>\r\n</HTML>"})}
        << plain;
    QTest::newRow("alignment block typed before an aligned paragraph")
        << std::vector<ElementRecord>{RecordOf(K::Heading, {"", "<DIV ALIGN=center>"}),
                                      RecordOf(K::Paragraph, {"e", "", "", "", "right"})}
        << plain;
    // Two blocks are opened and one is closed, inside a border value that also ends the table: at
    // most one of the openings can belong to the paragraph.
    const char* const tableEndAndBlocks =
        "R>\r\n</TABLE>\r\n<DIV ALIGN=center>\r\n<DIV ALIGN=right>\r\n<P>e\r\n</DIV>\r\n";
    QTest::newRow("table border holding the table's end and two alignment blocks")
        << std::vector<ElementRecord>{RecordOf(K::Table, {"1", "1", "", "", tableEndAndBlocks})}
        << plain;
    // Fewer rows are written than the record asks for, so the count read back can differ from
    // 200000; the bytes are what has to match.
    QTest::newRow("table cut at the cell bound")
        << std::vector<ElementRecord>{RecordOf(K::Table, {"200000", "1"})} << plain;
}

void TestReadPage::ambiguousTextsRegenerateIdentically() {
    QFETCH(std::vector<ElementRecord>, records);
    QFETCH(DocumentSettings, settings);
    const std::string file = fileOf(PageOf(records), settings);
    const ReadPageResult read = ReadPage(file);
    QVERIFY(read.ok());
    QCOMPARE(fileOf(read.Elements, read.Settings), file);
}

void TestReadPage::refusesWhatIsNotAPage_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<PageRefusal>("refusal");
    const ElementList page = PageOf({RecordOf(ElementKind::Heading, {"H1 (Largest)", "Hi"}),
                                     RecordOf(ElementKind::Paragraph, {"Text"})});
    const std::string file = fileOf(page, DocumentSettings{});
    // Changes the first occurrence only. The text looked for must be in the page: if find() gives
    // npos, replace() throws std::out_of_range, so these rows depend on the default colours and
    // the exact line layout.
    const auto replaced = [&file](const std::string& from, const std::string& to) {
        std::string changed = file;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    QTest::newRow("empty") << std::string() << PageRefusal::Empty;
    QTest::newRow("preview file") << EncodeWindows1252Html(RenderFragments(page))
                                  << PageRefusal::PreviewFile;
    // The length is given because the bytes hold zeros; without it the string would end at the
    // first one, after 8 of the 16 bytes.
    QTest::newRow("binary") << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                            << PageRefusal::Binary;
    QTest::newRow("another program's page")
        << std::string("<!DOCTYPE html>\n<html><head><title>x</title></head><body></body></html>")
        << PageRefusal::OtherProgram;
    QTest::newRow("plain text") << std::string("Just some notes.\n") << PageRefusal::OtherProgram;
    QTest::newRow("cut off in the body")
        << file.substr(0, file.size() / 2) << PageRefusal::Truncated;
    // Ten bytes of the first line are still enough to tell the program's own page from another's,
    // so this counts as cut off and not as foreign.
    QTest::newRow("cut off in the first line") << file.substr(0, 10) << PageRefusal::Truncated;
    QTest::newRow("cut off before the last line")
        << file.substr(0, file.size() - 9) << PageRefusal::Truncated;
    const std::string holdingEnd =
        fileOf(PageOf({RecordOf(ElementKind::Paragraph, {"Write </HTML> last."})}), {});
    // Ends at "la", after the typed </HTML>. The end tag somewhere in the bytes does not make a
    // page whole; it has to stand at the end.
    QTest::newRow("cut off after a text holding the end tag")
        << holdingEnd.substr(0, holdingEnd.find("last.") + 2) << PageRefusal::Truncated;
    QTest::newRow("BODY's end removed") << replaced("\r\n</BODY>", "") << PageRefusal::HandEdited;
    // A browser sees the same colour, but the writer uses capitals, so the page would not come out
    // with the same bytes.
    QTest::newRow("colour in lower case")
        << replaced("#C0C0C0", "#c0c0c0") << PageRefusal::HandEdited;
    QTest::newRow("line added in the head")
        << replaced("</HEAD>", "<LINK REL=\"stylesheet\">\r\n</HEAD>") << PageRefusal::HandEdited;
    QTest::newRow("tag added on the BODY line")
        << replaced("ALINK=\"#FFFF00\">", "ALINK=\"#FFFF00\"><CENTER>") << PageRefusal::HandEdited;
    QTest::newRow("line breaks changed to LF")
        << QByteArray::fromStdString(file).replace("\r\n", "\n").toStdString()
        << PageRefusal::HandEdited;
    QTest::newRow("saved again with a byte-order mark")
        << "\xEF\xBB\xBF" + file << PageRefusal::HandEdited;
    QTest::newRow("text after the end") << file + "\r\n" << PageRefusal::HandEdited;
    QTest::newRow("BODY line removed")
        << replaced("\r\n<BODY", "\r\n<BOD") << PageRefusal::HandEdited;
}

// A refusal comes with an empty element list, and with a text to show for it.
void TestReadPage::refusesWhatIsNotAPage() {
    QFETCH(std::string, bytes);
    QFETCH(PageRefusal, refusal);
    const ReadPageResult read = ReadPage(bytes);
    QCOMPARE(read.Refusal, refusal);
    QCOMPARE(read.Elements.Count, 0);
    QVERIFY(!RefusalText(refusal).empty());
}

// Texts built to make a reader try every split: they are read (or refused) in about one pass,
// so a test run finishes instead of hanging.
void TestReadPage::hostileTextsAreReadInOnePass_data() {
    QTest::addColumn<std::string>("body");
    // At 60000 copies, trying each opening against every later one would take about 60000 x 60000
    // / 2 = 1.8 billion steps, while one pass over the text is short.
    const auto repeated = [](const std::string& piece) {
        std::string text;
        for (int i = 0; i < 60000; ++i) {
            text += piece;
        }
        return text;
    };
    QTest::newRow("openings without closings") << repeated("\r\n<H1><FONT COLOR=\"#FF0000\">");
    QTest::newRow("closings not at a line end") << "\r\n<H1>" + repeated("</H1>x\r\n<H2>");
    QTest::newRow("links without end") << repeated("\r\n<A NAME=\"a\" HREF=\"");
    QTest::newRow("image sources of quotes") << repeated("\r\n<IMG SRC=\"\"\"") + ">";
    // All 60000 openings run into the same single row and closing at the end of the text.
    QTest::newRow("tables sharing their rows")
        << repeated("\r\n<TABLE x") + ">\r\n<TR><TD>row 1,col 1</TD></TR>\r\n</TABLE>";
    QTest::newRow("paragraph openings") << repeated("\r\n<I><B><P>") + "</B>";
    QTest::newRow("attributes of markers")
        << "\r\n<IMG SRC=\"a\"" + repeated(" BORDER= WIDTH=") + ">";
}

void TestReadPage::hostileTextsAreReadInOnePass() {
    QFETCH(std::string, body);
    const std::string file = fileOf(ElementList{}, DocumentSettings{});
    std::string hostile = file;
    hostile.insert(file.find("\r\n</BODY>"), body);
    const ReadPageResult read = ReadPage(hostile);
    // Both outcomes are allowed, as a body may hold more elements than a page can. A page that is
    // taken must still write the same bytes, and a refusal has to be HandEdited, because the body
    // went in before the closing lines and left head and end intact.
    if (read.ok()) {
        QCOMPARE(fileOf(read.Elements, read.Settings), hostile);
    } else {
        QCOMPARE(read.Refusal, PageRefusal::HandEdited);
    }
}

// Every line that opens a table in the paragraph has its rows run on to the large table's end:
// counted anew for each, they made reading take time with the square of the page's size.
void TestReadPage::tableLikeLinesBeforeALargeTableAreReadInOnePass() {
    // Counting the 100000 rows of the real table again for each of the 20000 typed openings would
    // take 2 billion steps.
    std::string lines;
    for (int copy = 0; copy < 20000; ++copy) {
        lines += "<TABLE>\r\n<TR><TD>row 1,col 1</TD></TR>\r\n";
    }
    const std::string file = fileOf(PageOf({RecordOf(ElementKind::Paragraph, {lines}),
                                            RecordOf(ElementKind::Table, {"100000", "1"})}),
                                    DocumentSettings{});

    const ReadPageResult read = ReadPage(file);

    QVERIFY(read.ok());
    QCOMPARE(read.Elements.Count, 2);
    QCOMPARE(fileOf(read.Elements, read.Settings), file);
}

PAGESMITH_TEST_APPLESS_MAIN(TestReadPage)
#include "test_read_page.moc"
