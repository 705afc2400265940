/*
 * Drops pictures, texts, links and page files on the main window's page list and on single fields,
 * and checks what becomes of them. The helpers at the top build the payloads in memory, and dropOn
 * plays a whole drag with them, so the window runs its own event handling. Results are read from
 * several sides: the stored element records, the list's rows, the boxes of the visible panel, the
 * number of undo steps and the messages caught by the driver's fakes. Only pictureFiles works
 * without a window, asking the picture functions directly. Drops finish through queued events, so
 * state is read after events have been processed.
 */
#include "StandardMetaTypes.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "html/Document.h"
#include "model/ElementKinds.h"
#include "platform/qt/PictureFiles.h"
#include "ui/MainWindowDriver.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace pagesmith;
using test::MainWindowDriver;
using test::writeFile;

namespace {

// Encodes a plain picture with Qt's own writer, so its header truly carries the given width and
// height, which is what the size checks depend on. The format name must be one Qt can write.
QByteArray pictureBytes(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A GIF of 5 by 3 black pixels (Qt writes none), each pixel's code after a clear code.
QByteArray gifBytes() {
    return QByteArray::fromHex("47494638396105000300800000000000ffffff2c00000000050003000002"
                               "0c044110044110044110044114003b");
}

// The 40 by 30 on the root element is the size that the SVG row and pictureFiles both expect, so
// the three must change together.
QByteArray svgBytes() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
           "<rect width=\"40\" height=\"30\"/></svg>";
}

// What a browser's drag of a link carries: Firefox writes text/x-moz-url in UTF-16.
QByteArray utf16(const QString& text) {
    // Each UTF-16 unit takes two bytes, hence size() * 2: "Net" gives 6 bytes. They are in the
    // machine's byte order with no byte order mark in front. The array copies them, so the text
    // may go away afterwards.
    return {reinterpret_cast<const char*>(text.utf16()), text.size() * 2};
}

// Packs the paths as file: URLs in the given order, which is the order the tests expect the
// elements in. The caller owns the result and must keep it through the drop, since the drag events
// hold only a pointer to it. A temporary passed straight to dropOn lives long enough.
std::unique_ptr<QMimeData> filesData(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
    }
    data->setUrls(urls);
    return data;
}

// Drags the data over the widget and lets go, as the window system delivers a drop, then
// handles the events that follow. True when the widget took it.
bool dropOn(QWidget& widget, const QMimeData& data) {
    const QPoint where = widget.rect().center();
    // The enter goes first because Qt passes the move and the drop on to the widget that accepted
    // it. Without an accepted enter the later two reach nobody.
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    QDragMoveEvent move(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    // Work that the drop handler only queued runs here, so callers can check the page as soon as
    // this returns.
    QCoreApplication::processEvents();
    // All three events start out as ignored, so one left unaccepted makes the result false, just
    // as a real drag would be refused at that stage.
    return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
}

// The list is a scrolling view, and such views receive their drags through the viewport, so the
// events go there and not to the view itself.
bool dropOnList(MainWindowDriver& driver, const QMimeData& data) {
    return dropOn(*driver.window().treeView2().viewport(), data);
}

// Positions count from 1, as state.Elements.Current does: the first element is at 1 and the last
// at Elements.Count. A position outside the list throws from at() instead of reading stray memory.
const ElementRecord& recordAt(const MainWindowDriver& driver, int position) {
    return driver.state.Elements.Items.at(static_cast<std::size_t>(position));
}

// The slot is a pointer to a member of the record, such as kind::Image::Source, so one helper
// reads them all. The bytes come back as stored, in UTF-8: an é is C3 A9 here.
QByteArray recordText(const ElementRecord& record, Slot slot) {
    return QByteArray::fromStdString(record.*slot);
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data, so those names must stay paired. Tests with a window build a fresh driver each, so
// nothing but the clipboard passes from one to the next.
class DropsTest : public QObject {
    Q_OBJECT

private slots:
    // The size comes from the picture's header; a damaged picture is still one, of no size.
    void pictureFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("width"); // 0: no size known

        QTest::newRow("PNG") << "a.png" << pictureBytes(7, 4, "PNG") << true << 7;
        QTest::newRow("JPEG") << "b.jpg" << pictureBytes(9, 6, "JPEG") << true << 9;
        QTest::newRow("GIF") << "c.gif" << gifBytes() << true << 5;
        QTest::newRow("SVG") << "d.svg" << svgBytes() << true << 40;
        // With no suffix in the name, only the bytes can show that this is a picture.
        QTest::newRow("PNG by its contents alone") << "e" << pictureBytes(3, 2, "PNG") << true << 3;
        // A PNG starts with an 8-byte signature, then the 4-byte length and 4-byte type of its
        // header chunk, then 4 bytes each of width and height. Cut at 20 bytes, it still has its
        // signature and width but no height, so it counts as a picture of unknown size.
        QTest::newRow("damaged PNG") << "f.png" << pictureBytes(7, 4, "PNG").left(20) << true << 0;
        // Plain portable bitmaps also begin with P1, so this text looks like a picture at its
        // first two bytes and must still be refused.
        QTest::newRow("text") << "g.txt" << QByteArray("P1 is no picture\n") << false << 0;
    }

    void pictureFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, picture);
        QFETCH(int, width);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        writeFile(path, bytes);

        QCOMPARE(IsPictureFile(path.toStdString()), picture);
        const std::optional<PictureSize> size = PictureSizeOf(path.toStdString());
        // A width of 0 in the table stands for no size at all, so the result must be empty then,
        // and not a size of 0 by 0.
        QCOMPARE(size.has_value(), width > 0);
        if (size) {
            // The table holds only the width, so the full size comes from decoding the same bytes,
            // which checks the height too. The SVG row has its size written out instead and is
            // picked by its tag, so renaming that row would send it down the decoding path.
            const QSize expected = QString::fromLatin1(QTest::currentDataTag()) == "SVG"
                                       ? QSize(40, 30)
                                       : QImage::fromData(bytes).size();
            QCOMPARE(QSize(size->width, size->height), expected);
        }
    }

    // A picture, a text file and a link dropped at once go in after the selected element in
    // their order, the last one selected with its panel shown; undo takes the drop back whole.
    void severalItemsGoInOrderAsOneStep() {
        MainWindowDriver driver;
        driver.drop(ElementKind::Heading);
        driver.drop(ElementKind::Heading);
        // clickNode counts from 1 too: this selects the first heading, so the drop has to land
        // between the two.
        driver.clickNode(1);
        writeFile(driver.path("sea view.png"), pictureBytes(12, 8, "PNG"));
        // The file holds é as the single byte E9, which is not valid UTF-8. The record must hold
        // it as C3 A9, and the generated page must write E9 again, so the test covers the
        // conversion both ways.
        writeFile(driver.path("notes.txt"), "caf\xE9 au lait");
        auto data = filesData({driver.path("sea view.png"), driver.path("notes.txt")});
        // setUrls replaces the whole list, so the web address is added to a copy that already has
        // the two files.
        QList<QUrl> urls = data->urls();
        urls.append(QUrl(QStringLiteral("https://example.com/a?b=1")));
        data->setUrls(urls);
        const int steps = driver.window().history().count();

        QVERIFY(dropOnList(driver, *data));

        QCOMPARE(driver.nodeTexts(),
                 QStringList({"Heading", "Image", "Paragraph", "Hypertext Link", "Heading"}));
        // The three items take positions 2, 3 and 4 after the selected element 1. Current counts
        // from 1 and the view's row from 0, so 4 and 3 name the same element.
        QCOMPARE(driver.state.Elements.Current, 4);
        QCOMPARE(driver.window().treeView2().currentRow(), 3);
        QCOMPARE(driver.visiblePanel(), QStringLiteral("Picture9"));
        QCOMPARE(driver.textOf("Text18"), QStringLiteral("https://example.com/a?b=1"));
        // A plain URL carries no title, so the address serves as the description as well.
        QCOMPARE(driver.textOf("Text3"), QStringLiteral("https://example.com/a?b=1"));
        const ElementRecord& image = recordAt(driver, 2);
        // The source is relative to the page's folder and escaped for a URL, so the space in the
        // file name becomes %20.
        QCOMPARE(recordText(image, kind::Image::Source), QByteArray("sea%20view.png"));
        QCOMPARE(recordText(image, kind::Image::Width), QByteArray("12"));
        QCOMPARE(recordText(image, kind::Image::Height), QByteArray("8"));
        // Border and alignment stay empty, and the tag in the generated page therefore has no
        // attributes for them.
        QCOMPARE(recordText(image, kind::Image::Border), QByteArray());
        QCOMPARE(recordText(image, kind::Image::Alignment), QByteArray());
        QCOMPARE(recordText(recordAt(driver, 3), kind::Paragraph::Text),
                 QByteArray("caf\xC3\xA9 au lait"));
        // Three elements add one step, so a single undo takes them all away.
        QCOMPARE(driver.window().history().count(), steps + 1);
        QVERIFY(driver.fakes.messages.texts.empty());

        const QByteArray document = driver.generate(QStringLiteral("page"));
        QVERIFY2(document.contains("\r\n<IMG SRC=\"sea%20view.png\" WIDTH=12 "
                                   "HEIGHT=8>\r\n<P>caf\xE9 au lait\r\n<A "
                                   "HREF=\"https://example.com/a?b=1\">https://example.com/a?b=1</"
                                   "A>\r\n"),
                 document.constData());

        driver.pressKeys(QKeySequence::Undo);
        QCOMPARE(driver.nodeTexts(), QStringList({"Heading", "Heading"}));
        QCOMPARE(driver.state.Elements.Current, 1);
        // Ctrl+Y is spelled out because Qt's standard redo key differs between platforms. Redo
        // must bring back the contents and the selection, not just the rows.
        driver.pressKeys(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(driver.nodeTexts().size(), 5);
        QCOMPARE(recordText(recordAt(driver, 2), kind::Image::Source),
                 QByteArray("sea%20view.png"));
        QCOMPARE(driver.state.Elements.Current, 4);
    }

    // Links as browsers drag them: the title where the drag carries one, else the address.
    void browserLinks_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QString>("url");         // of the last element
        QTest::addColumn<QString>("description"); // of the last element

        // The first line is the address and the second its title. The address keeps its escapes as
        // they came, while the title is plain text whose é and & are taken literally.
        QTest::newRow("Firefox, with its title")
            << "text/x-moz-url"
            << utf16(QStringLiteral("https://example.com/caf%C3%A9\nCaf\u00e9 & more"))
            << QStringList{"Hypertext Link"} << "https://example.com/caf%C3%A9"
            << QStringLiteral("Caf\u00e9 & more");
        // Addresses and titles take turns, line by line, so four lines make two links. The type is
        // the same as in the row above, so only the bytes tell UTF-8 from UTF-16.
        QTest::newRow("x-moz-url in UTF-8, two links")
            << "text/x-moz-url" << QByteArray("http://a.example/\nA\nhttp://b.example/\nB")
            << QStringList{"Hypertext Link", "Hypertext Link"} << "http://b.example/"
            << "B";
        // The line end belongs to the list format and must not stay in the address.
        QTest::newRow("Chromium's uri-list")
            << "text/uri-list" << QByteArray("https://example.org/x\r\n")
            << QStringList{"Hypertext Link"} << "https://example.org/x"
            << "https://example.org/x";
        QTest::newRow("mail address") << "text/uri-list" << QByteArray("mailto:a@example.com\r\n")
                                      << QStringList{"Hypertext Link"} << "mailto:a@example.com"
                                      << "mailto:a@example.com";
        // Markup in dropped text is kept character for character. The empty URL in this row tells
        // browserLinks to check for a paragraph.
        QTest::newRow("plain text") << "text/plain" << QByteArray("Hello <B>there</B>")
                                    << QStringList{"Paragraph"} << QString() << QString();
    }

    void browserLinks() {
        QFETCH(QString, type);
        QFETCH(QByteArray, payload);
        QFETCH(QStringList, nodes);
        QFETCH(QString, url);
        QFETCH(QString, description);
        MainWindowDriver driver;
        QMimeData data;
        data.setData(type, payload);
        // Browsers add the address as text too, which the links come before.
        if (type != QStringLiteral("text/plain")) {
            // setText fills text/plain, so in the plain text row it would overwrite the payload
            // under test.
            data.setText(QStringLiteral("https://ignored.example/"));
        }

        QVERIFY(dropOnList(driver, data));

        QCOMPARE(driver.nodeTexts(), nodes);
        const ElementRecord& last = recordAt(driver, driver.state.Elements.Count);
        if (url.isEmpty()) {
            QCOMPARE(recordText(last, kind::Paragraph::Text), payload);
            QCOMPARE(driver.visiblePanel(), QStringLiteral("Picture8"));
        } else {
            QCOMPARE(QString::fromStdString(last.*kind::HypertextLink::Url), url);
            QCOMPARE(QString::fromStdString(last.*kind::HypertextLink::Description), description);
            QCOMPARE(driver.textOf("Text3"), description);
        }
    }

    // Ctrl+V in the list takes what the clipboard holds as a drop would.
    void pasteInTheList() {
        MainWindowDriver driver;
        driver.drop(ElementKind::Table);
        QApplication::clipboard()->setText(QStringLiteral("Pasted words"));
        // The paste is meant for the list, so it gets the focus first; a text box with the focus
        // would take the words as its own input.
        driver.window().treeView2().setFocus();
        driver.pressKeys(QKeySequence::Paste);
        QCoreApplication::processEvents();

        QCOMPARE(driver.nodeTexts(), QStringList({"Table", "Paragraph"}));
        QCOMPARE(recordText(recordAt(driver, 2), kind::Paragraph::Text),
                 QByteArray("Pasted words"));
    }

    // A text's lines come in as the paragraph's box would store them, so that the page writes
    // what the box shows, and leaving the box changes nothing.
    void textsTakeTheBoxsLineBreaks() {
        MainWindowDriver driver;
        // One file mixes the three kinds of line end: a lone LF, a lone CR and a CRLF. Each must
        // become exactly one CRLF, so the last is not doubled. The text dropped next ends without
        // a break and must not gain one.
        writeFile(driver.path("lines.txt"), "one\ntwo\rthree\r\n");
        QVERIFY(dropOnList(driver, *filesData({driver.path("lines.txt")})));
        QMimeData words;
        words.setText(QStringLiteral("four\nfive"));
        QVERIFY(dropOnList(driver, words));
        const QByteArray expected[] = {"one\r\ntwo\r\nthree\r\n", "four\r\nfive"};
        for (int position = 1; position <= 2; ++position) {
            QCOMPARE(recordText(recordAt(driver, position), kind::Paragraph::Text),
                     expected[position - 1]);
        }
        const int steps = driver.window().history().count();

        // The second paragraph is selected after its drop, so its box is the one entered.
        // Selecting element 1 then leaves the box, which would store a changed text and add a step
        // if the box held other line breaks than the record.
        driver.clickInto(QStringLiteral("Text2"));
        driver.clickNode(1);

        QCOMPARE(recordText(recordAt(driver, 2), kind::Paragraph::Text), expected[1]);
        QCOMPARE(driver.window().history().count(), steps);
        QVERIFY(driver.generate(QStringLiteral("page")).contains("<P>four\r\nfive\r\n"));
    }

    // Pictures outside the page's folder show by their file: URLs; the person is told once.
    void picturesOutsideThePage() {
        MainWindowDriver driver;
        QTemporaryDir elsewhere;
        // The two pictures differ in size so that the 3 read from Text7 below proves the panel
        // shows the last one.
        writeFile(elsewhere.filePath("a.png"), pictureBytes(2, 2, "PNG"));
        writeFile(elsewhere.filePath("b c.png"), pictureBytes(3, 3, "PNG"));
        const auto data = filesData({elsewhere.filePath("a.png"), elsewhere.filePath("b c.png")});

        QVERIFY(dropOnList(driver, *data));

        QCOMPARE(driver.nodeTexts(), QStringList({"Image", "Image"}));
        // The full encoding turns the space in "b c.png" into %20, matching how relative sources
        // are written.
        QCOMPARE(QString::fromStdString(recordAt(driver, 2).*kind::Image::Source),
                 QUrl::fromLocalFile(elsewhere.filePath("b c.png")).toString(QUrl::FullyEncoded));
        QCOMPARE(driver.visiblePanel(), QStringLiteral("Picture10"));
        QCOMPARE(driver.textOf("Text7"), QStringLiteral("3"));
        QCOMPARE(driver.fakes.messages.texts.size(), 1U);
        const QString message = QString::fromStdString(driver.fakes.messages.texts.front());
        // The last character of the folder path, its closing separator, is cut off before
        // comparing. Both pictures are counted in one message.
        QVERIFY2(message.startsWith("2 pictures are not in the page's folder \"" +
                                    driver.path("").chopped(1)),
                 qPrintable(message));
        QVERIFY(message.contains("only on this computer"));
    }

    // A page that would pass 100 elements takes what fits; one message tells how many did not.
    void fullPage_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("message");

        // Three files are dropped in each row. From 99 elements one fits and 2 are left out; from
        // 100 none fits and all 3 are.
        QTest::newRow("room for one") << 99 << 100
                                      << "A page holds at most 100 elements: 2 of the dropped "
                                         "items were left out.";
        QTest::newRow("full") << 100 << 100
                              << "A page holds at most 100 elements: 3 of the dropped items were "
                                 "left out.";
    }

    void fullPage() {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, message);
        MainWindowDriver driver;
        for (int i = 0; i < before; ++i) {
            driver.window().treeView2().takeElement(ElementKind::Heading);
        }
        writeFile(driver.path("1.txt"), "one");
        writeFile(driver.path("2.txt"), "two");
        writeFile(driver.path("3.txt"), "three");
        // Taken after the page is filled, so that only the drop's own step is counted.
        const int steps = driver.window().history().count();

        QVERIFY(dropOnList(driver, *filesData({driver.path("1.txt"), driver.path("2.txt"),
                                               driver.path("3.txt")})));

        QCOMPARE(driver.state.Elements.Count, after);
        QCOMPARE(driver.nodeTexts().size(), after);
        // This expects 1 step when something went in and 0 when the page was full already, so a
        // drop that adds nothing must leave no empty step to undo. The drop itself counts as
        // accepted in both cases.
        QCOMPARE(driver.window().history().count(), steps + (after - before));
        if (after > before) {
            // The files are taken in their order, so the last free place goes to the first of
            // them.
            QCOMPARE(recordText(recordAt(driver, 100), kind::Paragraph::Text), QByteArray("one"));
        }
        QCOMPARE(driver.fakes.messages.texts, std::vector<std::string>{message.toStdString()});
    }

    // A file that cannot be read is told of by name, once the busy cursor of the reading is gone;
    // the others go in.
    void unreadableFile() {
        MainWindowDriver driver;
        writeFile(driver.path("a.txt"), "first");
        QVERIFY(QDir(driver.path("")).mkdir(QStringLiteral("folder")));
        writeFile(driver.path("b.txt"), "second");
        // The folder and the missing file stand between two readable ones, so the test shows that
        // a failure does not stop the files after it.
        const auto data = filesData({driver.path("a.txt"), driver.path("folder"),
                                     driver.path("missing.txt"), driver.path("b.txt")});
        std::optional<std::size_t> toldWhileBusy;
        // Notes how many messages had been shown when the busy cursor ended. It must be 0, so the
        // messages come afterwards; if the cursor never ended, the value would stay empty and fail
        // the check as well.
        driver.fakes.busy.onEnd = [&] { toldWhileBusy = driver.fakes.messages.texts.size(); };

        QVERIFY(dropOnList(driver, *data));

        // One busy period covers all four files, and a depth of 0 shows that its begin was matched
        // by an end.
        QCOMPARE(driver.fakes.busy.begins, 1);
        QCOMPARE(driver.fakes.busy.depth, 0);
        QCOMPARE(toldWhileBusy, std::optional<std::size_t>(0));

        QCOMPARE(driver.nodeTexts(), QStringList({"Paragraph", "Paragraph"}));
        QCOMPARE(recordText(recordAt(driver, 2), kind::Paragraph::Text), QByteArray("second"));
        // Each unreadable file gets its own message, in the order of the drop.
        const std::vector<std::string>& texts = driver.fakes.messages.texts;
        QCOMPARE(texts.size(), 2U);
        QVERIFY(texts[0].starts_with("The file \"" + driver.path("folder").toStdString() +
                                     "\" could not be imported."));
        QVERIFY(texts[1].starts_with("The file \"" + driver.path("missing.txt").toStdString() +
                                     "\" could not be imported."));
    }

    // A single page file dropped on the list opens, as on the rest of the window; among other
    // items it is left out with a word why.
    void pagesDroppedOnTheList() {
        MainWindowDriver driver;
        ElementList list;
        // Inserting after position 0 puts the heading first, at index 1. The page file is then
        // written by the program's own AssembleDocument, so it is one that the program can read
        // back.
        list.InsertElementAfter(0, ElementKind::Heading);
        list.Items[1].*kind::Heading::Text = "Opened";
        DocumentSettings settings;
        SetDocumentDefaults(settings);
        writeFile(driver.path("page.htm"),
                  QByteArray::fromStdString(AssembleDocument(list, settings)));
        writeFile(driver.path("note.txt"), "note");

        QVERIFY(dropOnList(driver, *filesData({driver.path("page.htm")})));
        // One more round of events after the one in dropOn, so that an opening put off until after
        // the drop is done before the state is read.
        QCoreApplication::processEvents();
        QCOMPARE(driver.state.PagePath, driver.path("page.htm").toStdString());
        QCOMPARE(driver.nodeTexts(), QStringList({"Heading"}));

        // The page file is not opened this time: the heading already there stays and the note goes
        // in after it.
        QVERIFY(dropOnList(driver, *filesData({driver.path("page.htm"), driver.path("note.txt")})));
        QCOMPARE(driver.nodeTexts(), QStringList({"Heading", "Paragraph"}));
        QCOMPARE(driver.fakes.messages.texts.size(), 1U);
        QVERIFY(driver.fakes.messages.texts[0].starts_with("The page \"" +
                                                           driver.path("page.htm").toStdString()));
    }

    // While Generate reads the page (its save dialog is up), a drop waits until it is done: the
    // file holds the page as it was, and the dropped text comes in afterwards.
    void dropWhileGenerating() {
        MainWindowDriver driver;
        driver.drop(ElementKind::Heading);
        QMimeData words;
        words.setText(QStringLiteral("Late words"));
        // Runs inside generate, while the save dialog is up. dropOn reports the drop as taken and
        // even processes events, yet the text must not reach the page at that point, so waiting
        // for the next round of events alone is not enough.
        driver.fakes.saveDocument.whileOpen = [&] { QVERIFY(dropOnList(driver, words)); };

        const QByteArray document = driver.generate(QStringLiteral("page"));

        QVERIFY(!document.contains("Late words"));
        // Still only the heading when generate returns; the waiting drop comes in with the events
        // processed on the next line.
        QCOMPARE(driver.nodeTexts(), QStringList({"Heading"}));
        QCoreApplication::processEvents();
        QCOMPARE(driver.nodeTexts(), QStringList({"Heading", "Paragraph"}));
        QCOMPARE(recordText(recordAt(driver, 2), kind::Paragraph::Text), QByteArray("Late words"));
    }

    // A picture dropped on an image's source fills it, and the width and height where they are
    // empty; a link dropped on a link's URL fills that. Each is one step.
    void dropsOnFields() {
        MainWindowDriver driver;
        driver.drop(ElementKind::Image);
        // The width is filled in beforehand so that the drop finds one size box taken and one
        // empty. Moving on to Text5 leaves the width box, so the typing is in the history before
        // steps is read.
        driver.type(QStringLiteral("Text7"), QStringLiteral("100"));
        driver.clickInto(QStringLiteral("Text5"));
        writeFile(driver.path("logo.png"), pictureBytes(30, 20, "PNG"));
        int steps = driver.window().history().count();

        QVERIFY(
            dropOn(driver.field(QStringLiteral("Text5")), *filesData({driver.path("logo.png")})));

        QCOMPARE(driver.textOf("Text5"), QStringLiteral("logo.png"));
        // The picture is 30 by 20: the typed width of 100 stays, and only the empty height is
        // filled.
        QCOMPARE(driver.textOf("Text7"), QStringLiteral("100"));
        QCOMPARE(driver.textOf("Text8"), QStringLiteral("20"));
        QCOMPARE(recordText(recordAt(driver, 1), kind::Image::Source), QByteArray("logo.png"));
        QCOMPARE(recordText(recordAt(driver, 1), kind::Image::Height), QByteArray("20"));
        // Source and height changed together, so one undo must cover both.
        QCOMPARE(driver.window().history().count(), steps + 1);
        QVERIFY(driver.fakes.messages.texts.empty());
        // A picture outside the page's folder is told of once the drop has ended.
        QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath("far.png"), pictureBytes(5, 5, "PNG"));
        QVERIFY(dropOn(driver.field(QStringLiteral("Text5")),
                       *filesData({elsewhere.filePath("far.png")})));
        QCOMPARE(driver.textOf("Text5"),
                 QUrl::fromLocalFile(elsewhere.filePath("far.png")).toString());
        // The new picture is 5 by 5, but the height box still holds 20 from the first drop and is
        // therefore left alone.
        QCOMPARE(driver.textOf("Text8"), QStringLiteral("20"));
        QCOMPARE(driver.fakes.messages.texts.size(), 1U);
        QVERIFY(driver.fakes.messages.texts[0].starts_with("The picture \"far.png\" is not in"));
        // The other boxes take no pictures.
        QVERIFY(
            !dropOn(driver.field(QStringLiteral("Text7")), *filesData({driver.path("logo.png")})));

        driver.drop(ElementKind::HypertextLink);
        // Read again because the drops and the new element since the first count have added steps
        // of their own.
        steps = driver.window().history().count();
        QMimeData link;
        // The payload carries a title as well, but only the address may land in the URL box.
        link.setData(QStringLiteral("text/x-moz-url"),
                     utf16(QStringLiteral("https://example.net/\nNet")));
        QVERIFY(dropOn(driver.field(QStringLiteral("Text18")), link));
        QCOMPARE(driver.textOf("Text18"), QStringLiteral("https://example.net/"));
        QCOMPARE(recordText(recordAt(driver, 2), kind::HypertextLink::Url),
                 QByteArray("https://example.net/"));
        QCOMPARE(driver.window().history().count(), steps + 1);
    }
};

// The moc output has to be included after this because the Q_OBJECT class is declared in a source
// file and not in a header.
PAGESMITH_TEST_MAIN(DropsTest)
#include "test_drops.moc"
