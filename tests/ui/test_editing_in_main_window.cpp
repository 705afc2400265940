#include "TestMain.h"
#include "html/Document.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"
#include "platform/qt/QtColor.h"
#include "ui/MainWindowDriver.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"
#include "ui/WindowProbes.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pagesmith;
using test::MainWindowDriver;

namespace {

// Builds the page that the whole-page test expects, through the panels of the main window.
void buildWholePage(MainWindowDriver& person) {
    person.drop(ElementKind::Heading);
    person.choose("Combo5", "H2 (Very Large)");
    person.pickColor("Picture12", 0x000000FF);
    person.choose("Combo1", "center");
    person.tick("Check1");
    person.type("Text1", QString::fromUtf8("Caf\u00e9 & <friends>"));

    person.drop(ElementKind::Paragraph);
    person.pickColor("Picture13", 0x00FF0000);
    person.type("Text2", "First line\nSecond line");
    person.tick("Check2");
    person.tick("Check3");
    person.choose("Combo2", "right");

    person.drop(ElementKind::HypertextLink);
    person.type("Text3", "Home page");
    person.type("Text4", "top");
    person.type("Text18", "index.htm");

    person.drop(ElementKind::Image);
    person.type("Text5", "images/logo.gif");
    person.type("Text6", "0");
    person.type("Text7", "120");
    person.type("Text8", "60");
    person.choose("Combo3", "middle");

    person.drop(ElementKind::Table);
    person.type("Text9", "2");
    person.type("Text10", "3");
    person.choose("Combo4", "center");
    person.type("Text11", "80%");
    person.type("Text12", "1");
    person.type("Text13", "4");
    person.type("Text14", "2");
}

const QByteArray WholePage =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>My Page</TITLE>\r\n"
    "</HEAD>\r\n"
    "<BODY TEXT=\"#000000\" BGCOLOR=\"#C0C0C0\" LINK=\"#0000FF\" VLINK=\"#FF0000\" "
    "ALINK=\"#FFFF00\">\r\n"
    "<H2 ALIGN=center><FONT COLOR=\"#FF0000\">Caf\xE9 & <friends></FONT></H2>\r\n"
    "<HR>\r\n"
    "<DIV ALIGN=right>\r\n"
    "<I><B><FONT COLOR=\"#0000FF\"><P>First line\r\n"
    "Second line</FONT></B></I>\r\n"
    "</DIV>\r\n"
    "<A NAME=\"top\" HREF=\"index.htm\">Home page</A>\r\n"
    "<IMG SRC=\"images/logo.gif\" BORDER=0 WIDTH=120 HEIGHT=60 ALIGN=middle>\r\n"
    "<TABLE ALIGN=center WIDTH=80% BORDER=1 CELLPADDING=4 CELLSPACING=2>\r\n"
    "<TR><TD>row 1,col 1</TD><TD>row 1,col 2</TD><TD>row 1,col 3</TD></TR>\r\n"
    "<TR><TD>row 2,col 1</TD><TD>row 2,col 2</TD><TD>row 2,col 3</TD></TR>\r\n"
    "</TABLE>\r\n"
    "</BODY>\r\n"
    "</HTML>";

// Types the title into the Document Information dialog and presses its "OK".
void giveTitle(MainWindowDriver& person, const QString& title) {
    test::onNextModalDialog([title](QWidget& dialog) {
        auto& box = test::control<QLineEdit>(dialog, "Text1");
        QTest::mouseClick(&box, Qt::LeftButton);
        QTest::keyClicks(&box, title);
        QTest::mouseClick(&test::control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    });
    person.press("Command7");
}

} // namespace

class EditingInMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void wholePageReachesTheDocument();
    void fieldBeingEditedIsStoredBeforeTheSaveDialog_data();
    void fieldBeingEditedIsStoredBeforeTheSaveDialog();
    void editIsKeptWhenAnotherElementIsClicked();
    void palettePressStoresTheVisiblePanel();
    void generateAndPreviewWriteWhatTheBoxShows_data();
    void generateAndPreviewWriteWhatTheBoxShows();
    void listButtonsWorkOnTheSelectedElement();
    void textBoxesArePaintedInThePageBackground_data();
    void textBoxesArePaintedInThePageBackground();
    void screenshotsOfEveryPanel_data();
    void screenshotsOfEveryPanel();
};

// The last field typed into is left only by the click on "Generate HTML Document": the button
// takes the focus, and that stores the table before the document is written.
void EditingInMainWindowTest::wholePageReachesTheDocument() {
    MainWindowDriver person;
    giveTitle(person, "My Page");
    buildWholePage(person);

    QCOMPARE(person.nodeTexts(),
             QStringList({"Heading", "Paragraph", "Hypertext Link", "Image", "Table"}));
    const QByteArray written = person.generate("page");
    QVERIFY(person.control("Command1").hasFocus());
    // Line by line first, so that a difference shows where it is.
    QCOMPARE(written.split('\n'), WholePage.split('\n'));
    QCOMPARE(written, WholePage);
    QVERIFY(person.fakes.messages.texts.empty());
    QCOMPARE(person.state.PreviewPath, person.path("cv~temp.htm").toStdString());
}

void EditingInMainWindowTest::fieldBeingEditedIsStoredBeforeTheSaveDialog_data() {
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << true;
    QTest::newRow("cancelled") << false;
}

// "Generate HTML Document" pressed without the mouse, as a screen reader presses it, finds the
// focus in the field being edited. A large document is assembled while the save dialog is up, so
// the typed text is stored before, not when the dialog takes the focus from the field.
void EditingInMainWindowTest::fieldBeingEditedIsStoredBeforeTheSaveDialog() {
    QFETCH(bool, saved);
    MainWindowDriver person;
    person.drop(ElementKind::Table);
    person.type("Text9", "100000");
    // The column count, still in its box.
    person.type("Text10", "1");
    const int steps = person.window().history().count();
    QDialog dialog(&person.window());
    person.fakes.saveDocument.whileOpen = [&] {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    };
    if (saved) {
        person.fakes.saveDocument.answer(person.path("page").toStdString());
    } else {
        person.fakes.saveDocument.cancelNext();
    }

    qobject_cast<QPushButton*>(&person.control("Command1"))->click();
    dialog.hide();

    const std::string document = AssembleDocument(person.state.Elements, person.state.Settings);
    QVERIFY(document.find("<TD>row 100000") != std::string::npos);
    QCOMPARE(person.state.PageText, document);
    QCOMPARE(QFileInfo::exists(person.path("page.htm")), saved);
    if (saved) {
        QCOMPARE(test::contentOf(person.path("page.htm")).toStdString(),
                 EncodeWindows1252Html(document));
    }
    QCOMPARE(person.window().history().count(), steps + 1);
}

void EditingInMainWindowTest::editIsKeptWhenAnotherElementIsClicked() {
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.type("Text1", "Title");
    person.drop(ElementKind::Paragraph);
    person.type("Text2", "Typed, still in the box");

    person.clickNode(1);

    QCOMPARE(person.visiblePanel(), QString("Picture7"));
    QCOMPARE(person.textOf("Text1"), QString("Title"));
    QCOMPARE(person.state.Elements.Items[2].*kind::Paragraph::Text,
             std::string("Typed, still in the box"));
    person.clickNode(2);
    QCOMPARE(person.textOf("Text2"), QString("Typed, still in the box"));
}

// The icon takes no focus, so the field keeps it: only the press itself can have stored.
// An icon let go anywhere but on the list inserts nothing.
void EditingInMainWindowTest::palettePressStoresTheVisiblePanel() {
    MainWindowDriver person;
    person.drop(ElementKind::Image);
    person.type("Text5", "photo.png");
    QCOMPARE(person.state.Elements.Items[1].*kind::Image::Source, std::string());

    person.pressPaletteIcon(ElementKind::Table);

    QVERIFY(person.field("Text5").hasFocus());
    QCOMPARE(person.state.Elements.Items[1].*kind::Image::Source, std::string("photo.png"));
    QCOMPARE(person.state.Elements.Count, std::int16_t{1});
    QCOMPARE(person.nodeTexts(), QStringList({"Image"}));
}

void EditingInMainWindowTest::generateAndPreviewWriteWhatTheBoxShows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Import File, then Generate") << "Command9" << false << "Imported text";
    QTest::newRow("Import File, then Preview") << "Command9" << true << "Imported text";
    QTest::newRow("Clear, then Generate") << "Command10" << false << "";
    QTest::newRow("Clear, then Preview") << "Command10" << true << "";
}

// "Import File" and "Clear" change the box without leaving it; the file written next holds what
// the box shows, not the text stored before.
void EditingInMainWindowTest::generateAndPreviewWriteWhatTheBoxShows() {
    QFETCH(QString, button);
    QFETCH(bool, preview);
    QFETCH(QString, shown);
    MainWindowDriver person("/usr/bin/browser");
    const QString imported = person.path("imported.txt");
    test::writeFile(imported, "Imported text");
    person.drop(ElementKind::Paragraph);
    person.type("Text2", "Old text");
    person.fakes.importText.answer(imported.toStdString());

    QTest::mouseClick(&person.field(button), Qt::LeftButton);
    QCOMPARE(person.textOf("Text2"), shown);
    QByteArray written;
    if (preview) {
        person.press("Command2");
        QCOMPARE(person.fakes.launcher.calls.size(), std::size_t{1});
        written = test::contentOf(person.path("cv~temp.htm"));
    } else {
        written = person.generate("page");
    }
    QCOMPARE(person.state.Elements.Items[1].*kind::Paragraph::Text, shown.toStdString());
    QVERIFY2(!written.contains("Old text"), written.constData());
    QVERIFY2(written.contains("\r\n<P>" + shown.toUtf8()), written.constData());
}

// The buttons of the Home Page frame run the list commands; the panel follows the element.
void EditingInMainWindowTest::listButtonsWorkOnTheSelectedElement() {
    MainWindowDriver person;
    person.drop(ElementKind::Heading);
    person.type("Text1", "A");
    person.drop(ElementKind::Table);
    person.type("Text9", "B");
    person.drop(ElementKind::Image);
    person.type("Text5", "C");

    person.press("Command3");
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Image", "Table"}));
    QCOMPARE(person.state.Elements.Current, std::int16_t{2});
    QCOMPARE(person.state.Elements.Items[2].*kind::Image::Source, std::string("C"));

    person.press("Command4");
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Table", "Image"}));
    QCOMPARE(person.state.Elements.Current, std::int16_t{3});

    person.clickNode(2);
    person.press("Command6");
    QCOMPARE(person.nodeTexts(), QStringList({"Heading", "Image"}));
    QCOMPARE(person.visiblePanel(), QString("Picture10"));
    QCOMPARE(person.textOf("Text5"), QString("C"));
    QCOMPARE(person.window().treeView2().currentItem(), person.window().treeView2().item(1));
}

void EditingInMainWindowTest::textBoxesArePaintedInThePageBackground_data() {
    QTest::addColumn<ElementKind>("kind");
    QTest::addColumn<QString>("box");
    QTest::newRow("heading") << ElementKind::Heading << "Text1";
    QTest::newRow("paragraph") << ElementKind::Paragraph << "Text2";
    QTest::newRow("link") << ElementKind::HypertextLink << "Text3";
}

// What the window paints, not only the palette the box holds: the window's own look must not
// cover the page colours.
void EditingInMainWindowTest::textBoxesArePaintedInThePageBackground() {
    QFETCH(ElementKind, kind);
    QFETCH(QString, box);
    MainWindowDriver person;
    person.drop(kind);

    QWidget& field = person.field(box);
    const QImage painted = field.grab().toImage();
    const QPoint blank(field.width() - 24, field.height() / 2);
    QCOMPARE(painted.pixelColor(blank * painted.devicePixelRatio()),
             toQColor(person.state.Settings.BackgroundColor));
}

void EditingInMainWindowTest::screenshotsOfEveryPanel_data() {
    QTest::addColumn<ElementKind>("kind");
    QTest::newRow("heading") << ElementKind::Heading;
    QTest::newRow("paragraph") << ElementKind::Paragraph;
    QTest::newRow("link") << ElementKind::HypertextLink;
    QTest::newRow("image") << ElementKind::Image;
    QTest::newRow("table") << ElementKind::Table;
}

// Pictures of the main window for a person to look at: each panel filled with values, as the
// whole-page test fills it. Taken only when PAGESMITH_SHOT_DIR names a folder for them.
void EditingInMainWindowTest::screenshotsOfEveryPanel() {
    QFETCH(ElementKind, kind);
    const QString folder = qEnvironmentVariable("PAGESMITH_SHOT_DIR");
    if (folder.isEmpty()) {
        QSKIP("PAGESMITH_SHOT_DIR names no folder for the pictures");
    }
    MainWindowDriver person;
    buildWholePage(person);
    person.clickNode(static_cast<int>(kind) + 1);

    QVERIFY(QDir().mkpath(folder));
    const QString file =
        QDir(folder).filePath(QStringLiteral("main_%1.png").arg(QTest::currentDataTag()));
    QVERIFY(person.window().grab().save(file));
}

PAGESMITH_TEST_MAIN(EditingInMainWindowTest)
#include "test_editing_in_main_window.moc"
