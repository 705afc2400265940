/*
 * Checks the HTML text made from a list of page elements and the document settings. Most tests
 * fill those two, assemble the page through document() and compare the result byte for byte, so
 * the order of lines and attributes, the CRLF line ends and the lack of a line break after the
 * closing tag all count. Others look at the elements' fragments alone, or at the removal of a file
 * name's HTML extension.
 */
#include "TestMain.h"
#include "TestPages.h"
#include "html/Document.h"

#include <QTest>

using namespace pagesmith;
using test::PageOf;
using test::RecordOf;

namespace {

// The body tag that untouched DocumentSettings give. A change to a default colour or to the order
// of the attributes has to be repeated here, or the tests that expect this line fail.
const QByteArray DefaultBody =
    "<BODY TEXT=\"#000000\" BGCOLOR=\"#C0C0C0\" LINK=\"#0000FF\" VLINK=\"#FF0000\" "
    "ALINK=\"#FFFF00\">";

// join() puts CRLF between lines but not after the last, so a text built here ends exactly at its
// last line.
QByteArray crlfLines(const QByteArrayList& lines) {
    return lines.join("\r\n");
}

// The record's fields are given by position. The size is the full choice text: "H1 (Largest)"
// renders as an H1 tag, and with "left" and "false" the tag gets no attributes.
ElementRecord heading(const char* size, const char* text) {
    return RecordOf(ElementKind::Heading, {size, text, "", "left", "false"});
}

// The address is the third field. With an empty one the link renders as nothing at all, which the
// test of the fragments' order uses.
ElementRecord hypertextLink(const char* description, const char* url) {
    return RecordOf(ElementKind::HypertextLink, {description, "", url});
}

QByteArray document(const ElementList& list, const DocumentSettings& settings) {
    return QByteArray::fromStdString(AssembleDocument(list, settings));
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT

private slots:
    // Two of the four meta fields are set, so the META line carries just those two attributes.
    void nineLineExample() {
        DocumentSettings settings;
        settings.Title = "My Page";
        settings.MetaName = "keywords";
        settings.MetaContent = "home, page";
        const ElementList page = PageOf({heading("H1 (Largest)", "Hi")});
        QCOMPARE(document(page, settings),
                 crlfLines({"<HTML>", "<HEAD>", "<TITLE>My Page</TITLE>",
                            "<META NAME=\"keywords\" CONTENT=\"home, page\">", "</HEAD>",
                            DefaultBody, "<H1>Hi</H1>", "</BODY>", "</HTML>"}));
    }

    // With all four meta fields empty the META line is dropped whole, leaving no blank line, while
    // an empty title still gets its tags. The closing body tag directly follows the opening one.
    void emptyPageWithDefaults() {
        QCOMPARE(document(ElementList{}, DocumentSettings{}),
                 crlfLines({"<HTML>", "<HEAD>", "<TITLE></TITLE>", "</HEAD>", DefaultBody,
                            "</BODY>", "</HTML>"}));
    }

    // The fields stand in the order name, content, URL, HTTP-EQUIV, which is also the order of the
    // attributes. An empty field leaves its attribute out.
    void metaLine_data() {
        QTest::addColumn<QByteArrayList>("fields");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("only HTTP-EQUIV")
            << QByteArrayList{"", "", "", "refresh"} << QByteArray("<META HTTP-EQUIV=\"refresh\">");
        // A field is left out when it is empty, not when it is blank: two spaces are kept and
        // written as they are.
        QTest::newRow("blanks are a value")
            << QByteArrayList{"", "", "  ", ""} << QByteArray("<META URL=\"  \">");
        QTest::newRow("all four in order")
            << QByteArrayList{"n", "c", "u", "h"}
            << QByteArray("<META NAME=\"n\" CONTENT=\"c\" URL=\"u\" HTTP-EQUIV=\"h\">");
        QTest::newRow("quote kept")
            << QByteArrayList{"a\"b", "", "", ""} << QByteArray("<META NAME=\"a\"b\">");
    }

    void metaLine() {
        QFETCH(QByteArrayList, fields);
        QFETCH(QByteArray, line);
        DocumentSettings settings;
        settings.MetaName = fields[0].toStdString();
        settings.MetaContent = fields[1].toStdString();
        settings.MetaUrl = fields[2].toStdString();
        settings.MetaHttpEquiv = fields[3].toStdString();
        QCOMPARE(document(ElementList{}, settings),
                 crlfLines({"<HTML>", "<HEAD>", "<TITLE></TITLE>", line, "</HEAD>", DefaultBody,
                            "</BODY>", "</HTML>"}));
    }

    void bodyTag_data() {
        QTest::addColumn<QByteArrayList>("hexes");
        QTest::addColumn<QByteArray>("tag");
        QTest::newRow("all empty") << QByteArrayList{"", "", "", "", ""} << QByteArray("<BODY>");
        QTest::newRow("only link")
            << QByteArrayList{"", "", "123456", "", ""} << QByteArray("<BODY LINK=\"#123456\">");
        // The first and last positions are filled, so the three attributes between them vanish
        // without leaving extra blanks. "00000" has five digits and goes out that way: the digits
        // are neither padded nor checked for length.
        QTest::newRow("text and active link")
            << QByteArrayList{"000001", "", "", "", "00000"}
            << QByteArray("<BODY TEXT=\"#000001\" ALINK=\"#00000\">");
    }

    // hexes: text, background, unvisited, visited, clicked.
    void bodyTag() {
        QFETCH(QByteArrayList, hexes);
        QFETCH(QByteArray, tag);
        DocumentSettings settings;
        settings.TextHex = hexes[0].toStdString();
        settings.BackgroundHex = hexes[1].toStdString();
        settings.UnvisitedLinkHex = hexes[2].toStdString();
        settings.VisitedLinkHex = hexes[3].toStdString();
        settings.ClickedLinkHex = hexes[4].toStdString();
        QCOMPARE(document(ElementList{}, settings),
                 crlfLines({"<HTML>", "<HEAD>", "<TITLE></TITLE>", "</HEAD>", tag, "</BODY>",
                            "</HTML>"}));
    }

    void titleCopiedUnchanged() {
        DocumentSettings settings;
        settings.Title = " <\"A&B\"> ";
        // The line breaks in the searched text pin the title to a line of its own and show that
        // the blanks at both its ends survive.
        QVERIFY(document(ElementList{}, settings).contains("\r\n<TITLE> <\"A&B\"> </TITLE>\r\n"));
    }

    // A fragment starts with its own CRLF, and the list adds nothing between fragments. The link
    // "no" has an empty address, so it leaves no trace, not even a blank line, between the heading
    // and link "b".
    void fragmentsInOrderWithNothingBetween() {
        const ElementList page = PageOf({heading("H2 (Very Large)", "A"), hypertextLink("no", ""),
                                         hypertextLink("b", "b.htm")});
        const QByteArray fragments = "\r\n<H2>A</H2>\r\n<A HREF=\"b.htm\">b</A>";
        QCOMPARE(QByteArray::fromStdString(RenderFragments(page)), fragments);
        // crlfLines() ends without a line break and the fragments begin with one, so joining them
        // gives exactly one CRLF after the body tag. The closing part has to bring its own.
        QCOMPARE(document(page, DocumentSettings{}),
                 crlfLines({"<HTML>", "<HEAD>", "<TITLE></TITLE>", "</HEAD>", DefaultBody}) +
                     fragments + "\r\n</BODY>\r\n</HTML>");
    }

    void onlyPositionsUpToCountRender() {
        ElementList page = PageOf({hypertextLink("a", "a.htm"), hypertextLink("b", "b.htm")});
        // Leaves position 1 as the last element of the page, so link "b" must not render any more.
        page.DeleteElement(2);
        // Elements are numbered from 1. Slot 0 is filled directly to show that rendering skips it
        // even when it holds a complete link.
        page.Items[0] = hypertextLink("zero", "zero.htm");
        QCOMPARE(QByteArray::fromStdString(RenderFragments(page)),
                 QByteArray("\r\n<A HREF=\"a.htm\">a</A>"));
        QCOMPARE(RenderFragments(ElementList{}), std::string());
    }

    void hundredElements() {
        ElementList page;
        for (int i = 0; i < ElementList::MaxElements; ++i) {
            // Inserting after the current count appends, so the list is filled from position 1 up
            // to its limit.
            page.InsertElementAfter(page.Count, ElementKind::Paragraph);
        }
        // The 100 is written out and not taken from MaxElements, so a change of the limit shows up
        // here.
        QCOMPARE(QByteArray::fromStdString(RenderFragments(page)).count("\r\n<P>\r\n"), 100);
    }

    // One ending is removed, ".htm" or ".html", in lower case and at the very end of the path.
    // Thus "a.html.htm" loses ".htm" and keeps "a.html", and the ".htm" in the folder name
    // "/web.htm" stays.
    void stripHtmlExtension_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("stripped");
        QTest::newRow("none") << QByteArray("index") << QByteArray("index");
        QTest::newRow(".htm") << QByteArray("index.htm") << QByteArray("index");
        QTest::newRow(".html") << QByteArray("index.html") << QByteArray("index");
        QTest::newRow("other") << QByteArray("notes.txt") << QByteArray("notes.txt");
        QTest::newRow("upper case") << QByteArray("INDEX.HTM") << QByteArray("INDEX.HTM");
        QTest::newRow("only one") << QByteArray("a.html.htm") << QByteArray("a.html");
        QTest::newRow("not at the end") << QByteArray("a.htmlx") << QByteArray("a.htmlx");
        // Nothing is left when the name is just the extension, so callers must expect an empty
        // result from a path that was not empty.
        QTest::newRow("bare extension") << QByteArray(".htm") << QByteArray("");
        QTest::newRow("folder") << QByteArray("/web.htm/page.html") << QByteArray("/web.htm/page");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }

    void stripHtmlExtension() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, stripped);
        QCOMPARE(QByteArray::fromStdString(StripHtmlExtension(path.toStdString())), stripped);
    }
};

PAGESMITH_TEST_APPLESS_MAIN(TestDocument)
#include "test_document.moc"
