/*
 * Pins the exact bytes that RenderElement writes for one element record, and how ReadTableCount
 * turns text into a whole number. In the table-driven tests a _data function lists the cases, and
 * the function of the same name fetches one case at a time, builds a record with RecordOf and
 * compares the outcome. Tables get tests of their own because their output grows with two numbers:
 * one group checks where rows stop being written, another compares big tables with a copy built
 * cell by cell. The tests share no state and can run in any order.
 */
#include "StandardMetaTypes.h"
#include "TestMain.h"
#include "TestPages.h"
#include "html/Render.h"
#include "html/Table.h"

#include <QTest>

#include <climits>

using namespace pagesmith;
using test::RecordOf;

namespace {

// The record's values in the order of its slots.
using Values = std::vector<std::string>;

// The bytes are kept as they are; QByteArray gives the tests count(), contains() and endsWith(),
// and lets QCOMPARE show both sides.
QByteArray rendered(const ElementRecord& record) {
    return QByteArray::fromStdString(RenderElement(record));
}

// Fills the first two slots and no others, so the opening tag carries no attributes and the tests
// below can look at rows and cells alone.
QByteArray tableOf(const char* rows, const char* columns) {
    return rendered(RecordOf(ElementKind::Table, {rows, columns}));
}

// Plain int rather than ElementKind, because the "kind" column also has to hold 5 and -1, which
// none of these constants cover.
constexpr int Heading = 0;
constexpr int Paragraph = 1;
constexpr int Link = 2;
constexpr int Image = 3;
constexpr int Table = 4;

} // namespace

// Qt Test runs the private slots and calls the one ending in _data first, to fill the table for
// its partner. A new data-driven test therefore needs both names to match.
class TestRender : public QObject {
    Q_OBJECT

private slots:
    // The order of the values is the order of the record's slots, so it differs from kind to kind:
    // a heading starts with its size, a paragraph with its text. Values left off the end stand for
    // empty slots.
    void fragment_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QByteArray>("fragment");

        // Headings
        QTest::newRow("heading centred, coloured, ruled")
            << Heading << Values{"H2 (Very Large)", "Welcome", "FF0000", "center", "true"}
            << QByteArray("\r\n<H2 ALIGN=center><FONT COLOR=\"#FF0000\">Welcome</FONT></H2>"
                          "\r\n<HR>");
        QTest::newRow("heading left")
            << Heading << Values{"H3 (Medium)", "News", "", "left", "false"}
            << QByteArray("\r\n<H3>News</H3>");
        // The alignment is an attribute of the heading tag, so without a size "center" has nowhere
        // to go and is lost.
        QTest::newRow("heading without size")
            << Heading << Values{"", "News", "", "center", "false"} << QByteArray("\r\nNews");
        // Sizes are matched letter for letter. An unknown one drops only the heading tag; the
        // colour and the rule don't depend on it.
        QTest::newRow("heading size in other case keeps colour and rule")
            << Heading << Values{"h1 (largest)", "Hi", "00FF00", "center", "true"}
            << QByteArray("\r\n<FONT COLOR=\"#00FF00\">Hi</FONT>\r\n<HR>");
        QTest::newRow("heading right") << Heading << Values{"H6 (Smallest)", "x", "", "right", ""}
                                       << QByteArray("\r\n<H6 ALIGN=right>x</H6>");
        // Alignment and the rule flag are case-sensitive as well: "Center" gives no ALIGN and
        // "True" gives no rule, yet the heading itself is written.
        QTest::newRow("heading alignment in other case")
            << Heading << Values{"H1 (Largest)", "x", "", "Center", "True"}
            << QByteArray("\r\n<H1>x</H1>");
        QTest::newRow("heading sizes 4 and 5")
            << Heading << Values{"H4 (Small)", "a", "", "", ""} << QByteArray("\r\n<H4>a</H4>");
        QTest::newRow("heading size 5") << Heading << Values{"H5 (Very Small)", "a", "", "", ""}
                                        << QByteArray("\r\n<H5>a</H5>");
        // Even a heading with nothing in it writes its leading line break, unlike links, images
        // and tables that lack a required value.
        QTest::newRow("heading all empty") << Heading << Values{} << QByteArray("\r\n");

        // Paragraphs
        QTest::newRow("paragraph with everything")
            << Paragraph << Values{"Hello", "0000FF", "true", "true", "right"}
            << QByteArray("\r\n<DIV ALIGN=right>\r\n<I><B><FONT COLOR=\"#0000FF\"><P>Hello</FONT>"
                          "</B></I>\r\n</DIV>");
        QTest::newRow("paragraph plain")
            << Paragraph << Values{"Hello", "", "false", "false", "left"}
            << QByteArray("\r\n<P>Hello");
        // Empty text is replaced by a line break after the paragraph tag; the next row shows that
        // this break stays inside the colour tag.
        QTest::newRow("paragraph empty")
            << Paragraph << Values{"", "", "false", "false", "left"} << QByteArray("\r\n<P>\r\n");
        QTest::newRow("paragraph empty, coloured")
            << Paragraph << Values{"", "FF0000", "false", "false", "left"}
            << QByteArray("\r\n<FONT COLOR=\"#FF0000\"><P>\r\n</FONT>");
        QTest::newRow("paragraph centred bold")
            << Paragraph << Values{"a\r\nb", "", "true", "", "center"}
            << QByteArray("\r\n<DIV ALIGN=center>\r\n<B><P>a\r\nb</B>\r\n</DIV>");
        // "TRUE" doesn't switch bold on, and "justify" is not an alignment that gets a DIV, so
        // italic alone is left.
        QTest::newRow("paragraph italic only")
            << Paragraph << Values{"x", "", "TRUE", "true", "justify"}
            << QByteArray("\r\n<I><P>x</I>");

        // Links
        QTest::newRow("link with name")
            << Link << Values{"Home", "top", "index.htm"}
            << QByteArray("\r\n<A NAME=\"top\" HREF=\"index.htm\">Home</A>");
        QTest::newRow("link without name") << Link << Values{"Home", "", "index.htm"}
                                           << QByteArray("\r\n<A HREF=\"index.htm\">Home</A>");
        // The URL decides whether a link is written at all: without it not even the line break
        // appears. An empty description, as in the next row, still gives an anchor.
        QTest::newRow("link without URL") << Link << Values{"Home", "top", ""} << QByteArray();
        QTest::newRow("link without description")
            << Link << Values{"", "", "a.htm"} << QByteArray("\r\n<A HREF=\"a.htm\"></A>");
        QTest::newRow("link URL with a quote") << Link << Values{"<b>&", "", "a\"b.htm"}
                                               << QByteArray("\r\n<A HREF=\"a\"b.htm\"><b>&</A>");

        // Images
        QTest::newRow("image border 0")
            << Image << Values{"logo.gif", "0", "", "", "left"}
            << QByteArray("\r\n<IMG SRC=\"logo.gif\" BORDER=0 ALIGN=left>");
        QTest::newRow("image without source")
            << Image << Values{"", "0", "", "", "left"} << QByteArray();
        QTest::newRow("image every attribute")
            << Image << Values{"a b.png", "2", "100", "50%", "baseline"}
            << QByteArray("\r\n<IMG SRC=\"a b.png\" BORDER=2 WIDTH=100 HEIGHT=50% ALIGN=baseline>");
        QTest::newRow("image source only")
            << Image << Values{"x.gif"} << QByteArray("\r\n<IMG SRC=\"x.gif\">");

        // Tables
        QTest::newRow("table 2 by 3")
            << Table << Values{"2", "3", "center", "80%", "1", "", ""}
            << QByteArray(
                   "\r\n<TABLE ALIGN=center WIDTH=80% BORDER=1>"
                   "\r\n<TR><TD>row 1,col 1</TD><TD>row 1,col 2</TD><TD>row 1,col 3</TD></TR>"
                   "\r\n<TR><TD>row 2,col 1</TD><TD>row 2,col 2</TD><TD>row 2,col 3</TD></TR>"
                   "\r\n</TABLE>");
        // Counts are rounded down, so "2.9" gives two rows. Zero columns don't suppress the rows;
        // they are written empty.
        QTest::newRow("table fractional rows, no columns")
            << Table << Values{"2.9", "0", "left"}
            << QByteArray("\r\n<TABLE ALIGN=left>\r\n<TR></TR>\r\n<TR></TR>\r\n</TABLE>");
        QTest::newRow("table no rows") << Table << Values{"0", "4", "left"}
                                       << QByteArray("\r\n<TABLE ALIGN=left>\r\n</TABLE>");
        // An empty count means no table at all, whereas a count that is present but unreadable, as
        // in "table rows not a number", acts as zero and keeps the opening and closing tags.
        QTest::newRow("table without columns") << Table << Values{"3", ""} << QByteArray();
        QTest::newRow("table without rows") << Table << Values{"", "3"} << QByteArray();
        QTest::newRow("table 1 by 1, every attribute")
            << Table << Values{"1", "1", "left", "100", "0", "4", "2"}
            << QByteArray("\r\n<TABLE ALIGN=left WIDTH=100 BORDER=0 CELLPADDING=4 CELLSPACING=2>"
                          "\r\n<TR><TD>row 1,col 1</TD></TR>\r\n</TABLE>");
        QTest::newRow("table negative rows")
            << Table << Values{"-2", "3"} << QByteArray("\r\n<TABLE>\r\n</TABLE>");
        QTest::newRow("table negative columns")
            << Table << Values{"2", "-3"}
            << QByteArray("\r\n<TABLE>\r\n<TR></TR>\r\n<TR></TR>\r\n</TABLE>");
        QTest::newRow("table rows not a number")
            << Table << Values{"many", "3"} << QByteArray("\r\n<TABLE>\r\n</TABLE>");
        QTest::newRow("table columns not a number")
            << Table << Values{"2", "3 cols"}
            << QByteArray("\r\n<TABLE>\r\n<TR></TR>\r\n<TR></TR>\r\n</TABLE>");
        // 32767 is the widest table written. 32768 columns are not cut down to that but treated as
        // none, leaving one empty row.
        QTest::newRow("table columns beyond 16 bits")
            << Table << Values{"1", "32768"} << QByteArray("\r\n<TABLE>\r\n<TR></TR>\r\n</TABLE>");
        QTest::newRow("table counts with blanks and sign")
            << Table << Values{" +1 ", "\t2.0"}
            << QByteArray("\r\n<TABLE>\r\n<TR><TD>row 1,col 1</TD><TD>row 1,col 2</TD></TR>"
                          "\r\n</TABLE>");

        // Other kinds, and bytes copied as they are
        QTest::newRow("kind 5") << 5 << Values{"H1 (Largest)", "x"} << QByteArray();
        QTest::newRow("kind -1") << -1 << Values{"x", "y", "z"} << QByteArray();
        QTest::newRow("UTF-8 copied") << Link << Values{"你好 é", "", "ü.htm"}
                                      << QByteArray("\r\n<A HREF=\"ü.htm\">你好 é</A>");
    }

    void fragment() {
        QFETCH(int, kind);
        QFETCH(Values, values);
        QFETCH(QByteArray, fragment);
        // The cast lets numbers that are no known kind reach RenderElement, which must cope with
        // them.
        QCOMPARE(rendered(RecordOf(static_cast<ElementKind>(kind), values)), fragment);
    }

    // The overload with an output string adds to its end and must not clear it, so a caller can
    // gather several elements in one string.
    void appendsToWhatIsThere() {
        std::string out = "before";
        RenderElement(RecordOf(ElementKind::HypertextLink, {"a", "", "b"}), out);
        QCOMPARE(QByteArray::fromStdString(out), QByteArray("before\r\n<A HREF=\"b\">a</A>"));
    }

    void numbersOfTenAndMoreKeepOneSpace() {
        const QByteArray table = tableOf("10", "12");
        // Looks at the seam where the row number grows from one digit to two, while the column
        // number starts again at 1.
        QVERIFY(table.contains("<TD>row 9,col 12</TD></TR>\r\n<TR><TD>row 10,col 1</TD>"));
        QVERIFY(table.endsWith("<TD>row 10,col 12</TD></TR>\r\n</TABLE>"));
        QCOMPARE(table.count("<TD>"), 120);
    }

    // Rows past floor(MaxTableCells / max(columns, 1)) are not written.
    void cellBound_data() {
        // The rows use a bound of 100000 cells. For 316 columns, 100000 / 316 rounds down to 316
        // rows, which makes 316 * 316 = 99856 cells; 32767 columns leave room for 3 rows.
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("columns");
        QTest::addColumn<int>("rowsWritten");
        QTest::addColumn<int>("cellsWritten");
        QTest::newRow("at the bound") << QByteArray("100") << QByteArray("1000") << 100 << 100000;
        QTest::newRow("past the bound") << QByteArray("400") << QByteArray("316") << 316 << 99856;
        QTest::newRow("widest") << QByteArray("9") << QByteArray("32767") << 3 << 98301;
        // "1e9" is not a readable count because exponents are refused, so this is zero rows and
        // not a billion cut short.
        QTest::newRow("empty rows") << QByteArray("1e9") << QByteArray("0") << 0 << 0;
        // Without cells the bound still applies: -5 columns count as 1 in the division, which
        // stops the empty rows at 100000.
        QTest::newRow("many empty rows")
            << QByteArray("99999999999999999999") << QByteArray("-5") << 100000 << 0;
        QTest::newRow("many rows") << QByteArray("250000") << QByteArray("1") << 100000 << 100000;
    }

    void cellBound() {
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, columns);
        QFETCH(int, rowsWritten);
        QFETCH(int, cellsWritten);
        const QByteArray table = tableOf(rows.constData(), columns.constData());
        QCOMPARE(table.count("<TR>"), rowsWritten);
        QCOMPARE(table.count("</TR>"), rowsWritten);
        QCOMPARE(table.count("<TD>"), cellsWritten);
        // A table cut short by the bound must still be closed.
        QVERIFY(table.endsWith("\r\n</TABLE>"));
    }

    // Every cell of tables whose row numbers carry across 9, 99, 999 ...
    void bigTablesCellByCell_data() {
        // Each size stays within the cell bound, for example 3 * 32767 = 98301, so the expected
        // text can be built without any cutting.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("many rows") << 1200 << 12;
        QTest::newRow("square") << 120 << 120;
        QTest::newRow("widest") << 3 << 32767;
        QTest::newRow("one column") << 100000 << 1;
        QTest::newRow("ending within a decade") << 1234 << 3;
        QTest::newRow("ending in the first copied decade") << 25 << 2;
    }

    void bigTablesCellByCell() {
        QFETCH(int, rows);
        QFETCH(int, columns);
        // Built the slow, obvious way, number by number, so that it shares no shortcut with the
        // renderer.
        QByteArray expected = "\r\n<TABLE>";
        for (int row = 1; row <= rows; ++row) {
            expected += "\r\n<TR>";
            for (int column = 1; column <= columns; ++column) {
                expected += "<TD>row " + QByteArray::number(row) + ",col " +
                            QByteArray::number(column) + "</TD>";
            }
            expected += "</TR>";
        }
        expected += "\r\n</TABLE>";
        const QByteArray table =
            tableOf(QByteArray::number(rows).constData(), QByteArray::number(columns).constData());
        // The sizes go first because a mismatch there is reported with both numbers; the check of
        // the content only says that the two differ.
        QCOMPARE(table.size(), expected.size());
        QVERIFY(table == expected);
    }

    void lastCellOfABigTable() {
        // Only whole rows are dropped: of the 400 asked for, row 316 is the last and has all its
        // 316 cells.
        const QByteArray table = tableOf("400", "316");
        QVERIFY(table.endsWith("<TD>row 316,col 316</TD></TR>\r\n</TABLE>"));
    }

    // Where isNumber is false the count is a filler that the test doesn't look at.
    void tableCount_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qlonglong>("count");
        QTest::newRow("digits") << QByteArray("42") << true << 42LL;
        QTest::newRow("blanks around") << QByteArray(" \t 7 \t") << true << 7LL;
        QTest::newRow("plus") << QByteArray("+3") << true << 3LL;
        QTest::newRow("minus") << QByteArray("-2") << true << -2LL;
        QTest::newRow("fraction down") << QByteArray("2.9") << true << 2LL;
        // Rounding goes down and not towards zero, so -0.5 becomes -1. Zeros after the point
        // change nothing: -2.000 stays -2.
        QTest::newRow("negative fraction down") << QByteArray("-0.5") << true << -1LL;
        QTest::newRow("negative zero fraction") << QByteArray("-2.000") << true << -2LL;
        QTest::newRow("no whole part") << QByteArray(".5") << true << 0LL;
        QTest::newRow("no fraction digits") << QByteArray("5.") << true << 5LL;
        QTest::newRow("negative no whole part") << QByteArray("-.5") << true << -1LL;
        QTest::newRow("leading zeros") << QByteArray("007") << true << 7LL;
        // Values too large for the type stop at its limits instead of wrapping or being refused.
        QTest::newRow("huge") << QByteArray("99999999999999999999") << true << qlonglong(LLONG_MAX);
        QTest::newRow("huge negative")
            << QByteArray("-99999999999999999999.5") << true << qlonglong(LLONG_MIN);
        // From here on the text is no number. Spaces and tabs are allowed around a number but not
        // inside it or after its sign, and a line break is not a blank.
        QTest::newRow("empty") << QByteArray("") << false << 0LL;
        QTest::newRow("blanks only") << QByteArray("   ") << false << 0LL;
        QTest::newRow("point only") << QByteArray(".") << false << 0LL;
        QTest::newRow("sign only") << QByteArray("-") << false << 0LL;
        QTest::newRow("blank after sign") << QByteArray("- 2") << false << 0LL;
        QTest::newRow("two numbers") << QByteArray("2 3") << false << 0LL;
        QTest::newRow("exponent") << QByteArray("1e3") << false << 0LL;
        QTest::newRow("hexadecimal") << QByteArray("0x10") << false << 0LL;
        QTest::newRow("comma") << QByteArray("2,5") << false << 0LL;
        QTest::newRow("two signs") << QByteArray("+-1") << false << 0LL;
        QTest::newRow("line break") << QByteArray("2\r\n") << false << 0LL;
        QTest::newRow("wide digit") << QByteArray("\xef\xbc\x91") << false << 0LL;
    }

    void tableCount() {
        QFETCH(QByteArray, text);
        QFETCH(bool, isNumber);
        QFETCH(qlonglong, count);
        const std::optional<long long> read = ReadTableCount(text.toStdString());
        QCOMPARE(read.has_value(), isNumber);
        // QCOMPARE leaves the function when it fails, so read holds a value whenever this branch
        // is taken.
        if (isNumber) {
            QCOMPARE(*read, count);
        }
    }
};

// The class is declared in a source file, so the output of moc has to be included here, after the
// class.
PAGESMITH_TEST_APPLESS_MAIN(TestRender)
#include "test_render.moc"
