/*
 * Drives the property panels of the main window as a user would and checks both directions of
 * their work: ShowPanel fills the controls from an element's record, StorePanel writes them back.
 * Tests build a record through the fixture, show it, change controls, dialogs' answers or page
 * colours, and compare the record, the box or the HTML. The first element of a page sits at index
 * 1; slot 0 stands in while nothing is current. Writing to a record does not refresh its panel, so
 * tests call ShowPanel again after doing so.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "TestPages.h"
#include "html/Render.h"
#include "model/ElementKinds.h"
#include "platform/qt/QtColor.h"
#include "ui/PanelsWindow.h"
#include "ui/PropertyPanels.h"
#include "ui/Twips.h"
#include "ui/panels/LongLines.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <sys/stat.h>

using namespace pagesmith;
using namespace pagesmith::ui;
using test::RecordOf;
using test::writeFile;

namespace {

// Page colours unlike any default, so that a box coloured from them is recognised.
constexpr ColorValue PageBackground = 0x00E0F0D0;
// A ColorValue holds red in its lowest byte: 255 is pure red and 16711680 pure blue. This text
// colour is therefore red 0x60, green 0x40, blue 0x20.
constexpr ColorValue PageText = 0x00204060;
// Only the link text box is expected to take this colour; heading and paragraph boxes fall back to
// PageText.
constexpr ColorValue PageLink = 0x00A01010;

// Frame4 of the main window with its panels, over page colours of its own.
struct PropertyPanelsFixture : test::PanelsWindow {
    // The page colours are in place before the window is shown, so no panel is first seen in
    // default colours.
    PropertyPanelsFixture() {
        state.Settings.BackgroundColor = PageBackground;
        state.Settings.TextColor = PageText;
        state.Settings.UnvisitedLinkColor = PageLink;
        show();
    }

    // Works for Current 0 as well, which gives the slot that serves while the page has no current
    // element.
    ElementRecord& current() {
        return state.Elements.Items[static_cast<std::size_t>(state.Elements.Current)];
    }
    // A new element of the kind at the end of the page, current and shown.
    ElementRecord& addElement(ElementKind kind) {
        // Inserting after the last element appends. The panel is shown while the record is still
        // new, so a test that fills the returned record must call ShowPanel again to see its
        // values in the controls.
        state.Elements.InsertElementAfter(state.Elements.Count, kind);
        panels->ShowPanel(state.Elements.Current);
        return current();
    }
    // Gives the control the focus and takes it away again.
    void enterAndLeave(const QString& name) {
        // Focus moves through the event loop, so each step waits for it. Leaving before the
        // control really had the focus would send no focus-out, and a test of storing on leaving
        // would prove nothing.
        child(name).setFocus();
        QTRY_VERIFY(child(name).hasFocus());
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
    }
    // The colours are read from the palette, not from painted pixels, so the tests depend on no
    // font or style.
    QColor textColor(const QString& name) { return child(name).palette().color(QPalette::Text); }
    QColor baseColor(const QString& name) { return child(name).palette().color(QPalette::Base); }
};

// Typing into a long line shown in pieces.
enum class LineEdit { Letter, Enter, EnterUndone, PastedLines, TwoBackspacesAtASeam, Copied };

// A line of 10,000 letters a..z without blanks: the box shows it in pieces of 1,024 letters, so
// the letter at index i is at i + i / 1024 in the box's document.
std::string lettersLine() {
    // Neighbouring letters differ, so an edit that lands one place off shows up in the comparison.
    // The letter at 2500 is 'e', as 2500 is 96 * 26 + 4.
    std::string line(10000, 'a');
    for (std::size_t at = 0; at < line.size(); ++at) {
        line[at] = static_cast<char>('a' + at % 26);
    }
    return line;
}

} // namespace

// These macros specialise a Qt template and must stand outside any namespace, which is why the
// unnamed namespace closes above and opens again below. The types need them to travel as data
// columns and be read by QFETCH.
Q_DECLARE_METATYPE(pagesmith::ElementRecord)
Q_DECLARE_METATYPE(LineEdit)
Q_DECLARE_METATYPE(std::optional<pagesmith::ElementRecord>)

namespace {

// Data-driven tests come in pairs: the slot ending in _data fills the table and Qt Test runs its
// partner once for each row. The two names must match, and column names must match the QFETCH
// variables.
class PropertyPanelsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so every run starts with a
    // new window, an empty page and unused dialog answers.
    void init() { m_fixture = std::make_unique<PropertyPanelsFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void hintPanelIsOnTopAtStart();
    void newHeadingShowsEmptyFieldsInPageColors();
    void firstStoreOfHeadingGivesColour15ButNoHtmlColour();
    void showFillsEveryFieldAndStoreTakesItBack_data();
    void showFillsEveryFieldAndStoreTakesItBack();
    void textBoxColours_data();
    void textBoxColours();
    void combosOfferTheirWords_data();
    void combosOfferTheirWords();
    void slotZeroServesWhileNothingIsCurrent();
    void storeReadsThePanelOfTheRecordsKind();
    void recordOfNoKnownKindIsLeftAlone();
    void showingWhileAFieldHasTheFocusStoresNothing();
    void leavingAnyFieldStoresThePanel_data();
    void leavingAnyFieldStoresThePanel();
    void urlStoresOnEveryKeystrokeDescriptionOnlyOnLeaving();
    void paragraphLineBreaksAreCrlfInTheRecord();
    void longLinesComeBackUnchanged_data();
    void longLinesComeBackUnchanged();
    void editsInALongLineChangeWhatIsTypedOnly_data();
    void editsInALongLineChangeWhatIsTypedOnly();
    void largeTextsComeBackAsTheyAre();
    void pickedColourReachesBoxSwatchRecordAndText_data();
    void pickedColourReachesBoxSwatchRecordAndText();
    void cancelledColourDialogChangesNothing();
    void importReplacesTheTextWithoutStoring();
    void importReadsUtf8Files();
    void failedImportKeepsTheTextAndSaysWhy_data();
    void failedImportKeepsTheTextAndSaysWhy();
    void emptyImportFileEmptiesTheBoxAndClearToo();
    void filledPanelsShowEverythingWithoutOverlap_data();
    void filledPanelsShowEverythingWithoutOverlap();

private:
    // Valid only between init() and cleanup(); outside them the pointer is empty.
    PropertyPanelsFixture& f() { return *m_fixture; }
    std::unique_ptr<PropertyPanelsFixture> m_fixture;
};

} // namespace

void PropertyPanelsTest::hintPanelIsOnTopAtStart() {
    // A store at start (a palette icon pressed) makes the heading panel without raising it.
    f().panels->StorePanel(f().state.Elements.Current);
    // The hint panel must still be the visible one although the store has just made Picture7. Its
    // geometry is checked below all the same, since a covered panel already has its place.
    QCOMPARE(f().visiblePanel(), QString("Picture6"));
    QCOMPARE(f().panels->geometry(), twipsRect(60, 120, 4815, 4995));
    QCOMPARE(f().child("Picture7").geometry(), twipsRect(0, 0, 4815, 4935));
}

// The record's colour number is empty, yet the swatch reads 15, its value for "no colour chosen".
// The text box does not follow the swatch here: it takes the page's text colour.
void PropertyPanelsTest::newHeadingShowsEmptyFieldsInPageColors() {
    f().addElement(ElementKind::Heading);
    QCOMPARE(f().visiblePanel(), QString("Picture7"));
    for (const char* name : {"Combo5", "Text1", "Text15", "Combo1"}) {
        QCOMPARE(f().textOf(name), QString());
    }
    QCOMPARE(f().textOf("Check1"), QString("unchecked"));
    QCOMPARE(f().textOf("Picture12"), QString("15"));
    QCOMPARE(f().textColor("Text1"), toQColor(PageText));
    QCOMPARE(f().baseColor("Text1"), toQColor(PageBackground));
}

// Storing turns the empty colour number into "15", the swatch's reading, while the hex field stays
// empty. The HTML must then name no colour, but showing the element again paints the box with
// colour 15 instead of the page's text colour.
void PropertyPanelsTest::firstStoreOfHeadingGivesColour15ButNoHtmlColour() {
    f().addElement(ElementKind::Heading);
    f().child<QComboBox>("Combo5").setEditText("H1 (Largest)");
    f().child<QLineEdit>("Text1").setText("Welcome");
    f().panels->StorePanel(f().state.Elements.Current);

    // The values stand in slot order: size, text, hex colour, alignment, the check box, colour
    // number and the unused seventh slot. An unchecked box is stored as "false", not as an empty
    // string.
    QCOMPARE(f().current(), RecordOf(ElementKind::Heading,
                                     {"H1 (Largest)", "Welcome", "", "", "false", "15", ""}));
    const std::string html = RenderElement(f().current());
    QVERIFY2(html.find("Welcome") != std::string::npos, html.c_str());
    QVERIFY2(html.find("COLOR") == std::string::npos, html.c_str());

    f().panels->ShowPanel(f().state.Elements.Current);
    QCOMPARE(f().textColor("Text1"), toQColor(15));
}

// Each row gives a record, the control texts it must produce and the record a store must then
// give. The last differs from the first where the controls cannot carry a value through.
void PropertyPanelsTest::showFillsEveryFieldAndStoreTakesItBack_data() {
    QTest::addColumn<ElementRecord>("shown");
    QTest::addColumn<QStringList>("fields"); // "name=text" for every control of the panel
    QTest::addColumn<ElementRecord>("stored");

    const ElementRecord heading = RecordOf(
        ElementKind::Heading, {"H3 (Medium)", "Title", "00FF00", "center", "true", "65280", ""});
    QTest::newRow("heading") << heading
                             << QStringList{"Combo5=H3 (Medium)", "Text1=Title",   "Text15=00FF00",
                                            "Picture12=65280",    "Combo1=center", "Check1=checked"}
                             << heading;
    // "Huge" and "justify" are not in the lists but survive, as the combos accept typed text.
    // "TRUE" does not check the box, because only the lower-case word counts, so it comes back as
    // "false". The empty colour number becomes "15", and the seventh slot, which has no control,
    // is emptied.
    QTest::newRow("heading with typed values, a stray Value7")
        << RecordOf(ElementKind::Heading, {"Huge", "T", "", "justify", "TRUE", "", "stray"})
        << QStringList{"Combo5=Huge", "Combo1=justify", "Check1=unchecked", "Picture12=15"}
        << RecordOf(ElementKind::Heading, {"Huge", "T", "", "justify", "false", "15", ""});
    const ElementRecord paragraph = RecordOf(
        ElementKind::Paragraph, {"Some text", "0000FF", "true", "false", "right", "16711680", ""});
    QTest::newRow("paragraph") << paragraph << QStringList{"Text2=Some text",    "Text16=0000FF",
                                                           "Picture13=16711680", "Check2=checked",
                                                           "Check3=unchecked",   "Combo2=right"}
                               << paragraph;
    // A link uses three slots. Whatever stands in the other four must be emptied by a store, so
    // that values left from elsewhere do not stay in the record.
    QTest::newRow("link, stray slots")
        << RecordOf(ElementKind::HypertextLink, {"Home", "top", "http://a/", "x", "y", "z", "w"})
        << QStringList{"Text3=Home", "Text4=top", "Text18=http://a/"}
        << RecordOf(ElementKind::HypertextLink, {"Home", "top", "http://a/", "", "", "", ""});
    // An image uses five slots, so "x" and "y" in the last two must go.
    QTest::newRow("image, stray slots")
        << RecordOf(ElementKind::Image, {"a.jpg", "0", "10", "20", "baseline", "x", "y"})
        << QStringList{"Text5=a.jpg", "Text6=0", "Text7=10", "Text8=20", "Combo3=baseline"}
        << RecordOf(ElementKind::Image, {"a.jpg", "0", "10", "20", "baseline", "", ""});
    const ElementRecord table =
        RecordOf(ElementKind::Table, {"2", "3", "center", "50%", "1", "4", "5"});
    QTest::newRow("table") << table
                           << QStringList{"Text9=2",  "Text10=3", "Combo4=center", "Text11=50%",
                                          "Text12=1", "Text13=4", "Text14=5"}
                           << table;
}

void PropertyPanelsTest::showFillsEveryFieldAndStoreTakesItBack() {
    QFETCH(ElementRecord, shown);
    QFETCH(QStringList, fields);
    QFETCH(ElementRecord, stored);
    // The reference points into the page's own list, so assigning to it changes the element that
    // ShowPanel(1) reads.
    ElementRecord& slot = f().addElement(shown.Kind);
    slot = shown;
    f().panels->ShowPanel(1);
    for (const QString& field : fields) {
        const QString name = field.section('=', 0, 0);
        // The name is part of both sides, so a failed comparison says which control was wrong. For
        // "Picture12=65280" the name is "Picture12" and the control must read "65280".
        QCOMPARE(name + "=" + f().textOf(name), field);
    }
    // The record is overwritten with digits before the store. A StorePanel that skipped a slot
    // would leave its digit behind, and the comparison would fail instead of passing on the old
    // value.
    slot = ElementRecord{shown.Kind, "1", "2", "3", "4", "5", "6", "7"};
    f().panels->StorePanel(1);
    QCOMPARE(slot, stored);
}

// An empty colour number means the element has no colour of its own and the box shows the page's
// colour: the text colour for headings and paragraphs, the link colour for links.
void PropertyPanelsTest::textBoxColours_data() {
    QTest::addColumn<ElementKind>("kind");
    QTest::addColumn<QString>("colorNumber");
    QTest::addColumn<QString>("box");
    QTest::addColumn<ColorValue>("text");

    QTest::newRow("heading, no colour") << ElementKind::Heading << ""
                                        << "Text1" << PageText;
    QTest::newRow("heading, own colour") << ElementKind::Heading << "255"
                                         << "Text1" << 255;
    QTest::newRow("paragraph, no colour") << ElementKind::Paragraph << ""
                                          << "Text2" << PageText;
    QTest::newRow("paragraph, own colour") << ElementKind::Paragraph << "65280"
                                           << "Text2" << 65280;
    QTest::newRow("link") << ElementKind::HypertextLink << ""
                          << "Text3" << PageLink;
}

// Showing again after the page colours changed recolours the box at once.
void PropertyPanelsTest::textBoxColours() {
    QFETCH(ElementKind, kind);
    QFETCH(QString, colorNumber);
    QFETCH(QString, box);
    QFETCH(ColorValue, text);
    // A link row falls to the paragraph's slot. That does no harm, as its colour number is empty
    // and the write leaves an empty value there.
    const Slot colorSlot =
        kind == ElementKind::Heading ? kind::Heading::ColorNumber : kind::Paragraph::ColorNumber;
    f().addElement(kind).*colorSlot = colorNumber.toStdString();
    f().panels->ShowPanel(1);
    QCOMPARE(f().textColor(box), toQColor(text));
    QCOMPARE(f().baseColor(box), toQColor(PageBackground));

    // All three page colours change at once, to values that differ from the fixture's, and only
    // ShowPanel is called afterwards; the background must follow for every kind of element.
    f().state.Settings.BackgroundColor = 0x00FFFFFF;
    f().state.Settings.TextColor = 0x00000001;
    f().state.Settings.UnvisitedLinkColor = 0x00000002;
    f().panels->ShowPanel(1);
    QCOMPARE(f().baseColor(box), toQColor(0x00FFFFFF));
    // Without a colour of its own the text must have left the old page colour. Rows with an own
    // colour pass this check either way, because a new page colour need not change them.
    QVERIFY(f().textColor(box) != toQColor(text) || colorNumber != "");
}

void PropertyPanelsTest::combosOfferTheirWords_data() {
    QTest::addColumn<ElementKind>("kind");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QStringList>("words");
    const QStringList blockAlignments{"left", "center", "right"};
    QTest::newRow("heading size") << ElementKind::Heading << "Combo5"
                                  << QStringList{"H1 (Largest)",    "H2 (Very Large)",
                                                 "H3 (Medium)",     "H4 (Small)",
                                                 "H5 (Very Small)", "H6 (Smallest)"};
    QTest::newRow("heading alignment") << ElementKind::Heading << "Combo1" << blockAlignments;
    QTest::newRow("paragraph alignment") << ElementKind::Paragraph << "Combo2" << blockAlignments;
    QTest::newRow("image alignment")
        << ElementKind::Image << "Combo3"
        << QStringList{"left", "center", "right", "top", "middle", "bottom", "baseline"};
    QTest::newRow("table alignment") << ElementKind::Table << "Combo4" << blockAlignments;
}

// The lists are compared whole, so a missing, additional or reordered word fails. Only the image
// combo offers more than the three block alignments.
void PropertyPanelsTest::combosOfferTheirWords() {
    QFETCH(ElementKind, kind);
    QFETCH(QString, combo);
    QFETCH(QStringList, words);
    f().addElement(kind);
    const auto& box = f().child<QComboBox>(combo);
    QStringList offered;
    for (int index = 0; index < box.count(); ++index) {
        offered << box.itemText(index);
    }
    QCOMPARE(offered, words);
}

// With an empty page, Current is 0 and slot 0 behaves as a heading: it can be shown, typed into
// and stored, and keeps its kind. Code that treats index 0 as invalid would break this.
void PropertyPanelsTest::slotZeroServesWhileNothingIsCurrent() {
    f().state.Elements.Items[0].*kind::Heading::Text = "zero";
    f().panels->ShowPanel(0);
    QCOMPARE(f().visiblePanel(), QString("Picture7"));
    QCOMPARE(f().textOf("Text1"), QString("zero"));
    f().child<QLineEdit>("Text1").setText("typed");
    f().panels->StorePanel(0);
    QCOMPARE(f().state.Elements.Items[0].*kind::Heading::Text, std::string("typed"));
    QCOMPARE(f().state.Elements.Items[0].Kind, ElementKind::Heading);
}

// Storing element 1 must read the heading panel even though the table panel is on top. Choosing by
// the visible panel would write the table's fields into a heading.
void PropertyPanelsTest::storeReadsThePanelOfTheRecordsKind() {
    f().addElement(ElementKind::Heading);
    f().child<QLineEdit>("Text1").setText("heading text");
    f().addElement(ElementKind::Table);
    QCOMPARE(f().visiblePanel(), QString("Picture11"));
    f().panels->StorePanel(1);
    QCOMPARE(f().state.Elements.Items[1].*kind::Heading::Text, std::string("heading text"));
}

// Kind 7 belongs to no panel. Both calls must return without touching the record, the visible
// panel or the text in its fields.
void PropertyPanelsTest::recordOfNoKnownKindIsLeftAlone() {
    f().addElement(ElementKind::Image);
    f().child<QLineEdit>("Text5").setText("shown");
    ElementRecord& odd = f().state.Elements.Items[2];
    odd = ElementRecord{static_cast<ElementKind>(7), "a", "b", "c", "d", "e", "f", "g"};
    const ElementRecord before = odd;
    f().panels->StorePanel(2);
    f().panels->ShowPanel(2);
    QCOMPARE(odd, before);
    QCOMPARE(f().visiblePanel(), QString("Picture10"));
    QCOMPARE(f().textOf("Text5"), QString("shown"));
}

// Raising another panel takes the focus from the field that had it; that must not store the
// panel of the newly current element before it has been filled.
void PropertyPanelsTest::showingWhileAFieldHasTheFocusStoresNothing() {
    // The texts are set after addElement has shown the empty records, so the paragraph box does
    // not hold them yet.
    f().addElement(ElementKind::Paragraph).*kind::Paragraph::Text = "one";
    f().addElement(ElementKind::Paragraph).*kind::Paragraph::Text = "two";
    f().addElement(ElementKind::Heading);
    // Showing element 1 leaves "one" in the paragraph box; showing the heading then covers that
    // panel without emptying it.
    f().panels->ShowPanel(1);
    f().panels->ShowPanel(3);
    f().child("Text1").setFocus();
    QTRY_VERIFY(f().child("Text1").hasFocus());

    // Current already points at element 2 while the box still holds "one". If the focus leaving
    // Text1 caused a store now, "one" would overwrite "two".
    f().state.Elements.Current = 2;
    f().panels->ShowPanel(2);
    QCOMPARE(f().state.Elements.Items[2].*kind::Paragraph::Text, std::string("two"));
    QCOMPARE(f().textOf("Text2"), QString("two"));
}

// Text18 is not in the list because it stores on each keystroke and has a test of its own.
void PropertyPanelsTest::leavingAnyFieldStoresThePanel_data() {
    QTest::addColumn<ElementKind>("kind");
    QTest::addColumn<QString>("field");
    const std::pair<ElementKind, QStringList> fields[] = {
        {ElementKind::Heading, {"Combo5", "Text1", "Text15", "Combo1", "Check1"}},
        {ElementKind::Paragraph, {"Text2", "Text16", "Check2", "Check3", "Combo2"}},
        {ElementKind::HypertextLink, {"Text3", "Text4"}},
        {ElementKind::Image, {"Text5", "Text6", "Text7", "Text8", "Combo3"}},
        {ElementKind::Table, {"Text9", "Text10", "Combo4", "Text11", "Text12", "Text13", "Text14"}},
    };
    for (const auto& [kind, names] : fields) {
        for (const QString& name : names) {
            QTest::newRow(qPrintable(name)) << kind << name;
        }
    }
}

void PropertyPanelsTest::leavingAnyFieldStoresThePanel() {
    QFETCH(ElementKind, kind);
    QFETCH(QString, field);
    ElementRecord& slot = f().addElement(kind);
    // The panel was filled from the new record, so its controls do not hold "old". Leaving any one
    // field stores the whole panel, so the first slot must change even when the field that was
    // left belongs to another slot.
    slot = ElementRecord{kind, "old", "old", "old", "old", "old", "old", "old"};
    f().enterAndLeave(field);
    QVERIFY(slot.*ValueSlots.front() != "old");
}

void PropertyPanelsTest::urlStoresOnEveryKeystrokeDescriptionOnlyOnLeaving() {
    ElementRecord& link = f().addElement(ElementKind::HypertextLink);
    auto& url = f().child<QLineEdit>("Text18");
    url.setFocus();
    // One key is sent for each round, the last letter of the string, and the record must hold all
    // that was typed so far: "h", then "ht", then "htt". No focus change takes place in between.
    for (const std::string typed : {"h", "ht", "htt"}) {
        QTest::keyClick(&url, typed.back());
        QCOMPARE(link.*kind::HypertextLink::Url, typed);
    }

    auto& description = f().child<QLineEdit>("Text3");
    description.setFocus();
    QTRY_VERIFY(description.hasFocus());
    QTest::keyClicks(&description, "Home");
    // The letters are in the box but not in the record, since the description is stored when its
    // field loses the focus.
    QCOMPARE(link.*kind::HypertextLink::Description, std::string());
    f().elsewhere->setFocus();
    QTRY_COMPARE(link.*kind::HypertextLink::Description, std::string("Home"));
}

void PropertyPanelsTest::paragraphLineBreaksAreCrlfInTheRecord() {
    ElementRecord& paragraph = f().addElement(ElementKind::Paragraph);
    // The literal is split because a hex escape takes in all hex digits that follow, and the 'f'
    // of "five" is one. The text mixes all three kinds of line break with a no-break space.
    paragraph.*kind::Paragraph::Text = "one\r\ntwo\rthree\nfour\xc2\xa0"
                                       "five";
    f().panels->ShowPanel(1);
    const QTextDocument& shown = *f().child<QPlainTextEdit>("Text2").document();
    // Each kind of break counts once, CRLF included, which makes four blocks.
    // QTextDocument::toPlainText() would turn the no-break space into a blank, so reading the box
    // that way would fail the last comparison.
    QCOMPARE(shown.blockCount(), 4);
    QCOMPARE(shown.findBlockByNumber(3).text(), QString("four") + QChar(0xA0) + "five");
    f().panels->StorePanel(1);
    QCOMPARE(paragraph.*kind::Paragraph::Text, std::string("one\r\ntwo\r\nthree\r\nfour\xc2\xa0"
                                                           "five"));
}

void PropertyPanelsTest::longLinesComeBackUnchanged_data() {
    QTest::addColumn<QByteArray>("text");
    QByteArray encoded(1 << 20, 'A');
    for (qsizetype at = 0; at < encoded.size(); ++at) {
        // Stepping by 7 visits all 64 characters before repeating, as 7 and 64 share no factor.
        // The result is 1,048,576 letters with no blank to break at.
        encoded[at] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[at * 7 % 64];
    }
    QTest::newRow("a mebibyte on one line") << encoded;
    // The empty line between the two long ones must survive, as must the real breaks next to the
    // seams: only the seams may vanish on the way back.
    QTest::newRow("long lines between short ones")
        << "short\r\n" + QByteArray("word ").repeated(10000) + "\r\n\r\n" + QByteArray(9000, 'x') +
               "\r\nend";
    // Each character takes two QChars, so the line is 10,000 units long. A pair torn apart and
    // converted half by half would not come back as the same four bytes.
    QTest::newRow("characters beyond the first plane at the seams")
        << QByteArray("\xf0\x9f\x98\x80").repeated(5000);
    // The final break leaves an empty last block, which a store must not drop.
    QTest::newRow("a long line ending in a line break") << QByteArray(5000, 'y') + "\r\n";
    QTest::newRow("blanks only") << QByteArray(6000, ' ');
}

void PropertyPanelsTest::longLinesComeBackUnchanged() {
    QFETCH(QByteArray, text);
    ElementRecord& paragraph = f().addElement(ElementKind::Paragraph);
    paragraph.*kind::Paragraph::Text = text.toStdString();

    // The record is emptied between showing and storing, so the text can come back only from the
    // box. Left in place, it would let a store that does nothing pass.
    f().panels->ShowPanel(1);
    (paragraph.*kind::Paragraph::Text).clear();
    f().panels->StorePanel(1);

    QCOMPARE(QByteArray::fromStdString(paragraph.*kind::Paragraph::Text), text);
}

// The indexes count letters in the long line, not positions in the box. 2500 lies inside the third
// piece, 1024 is the first letter of the second, and 9999 is the last letter, in the tenth piece.
void PropertyPanelsTest::editsInALongLineChangeWhatIsTypedOnly_data() {
    QTest::addColumn<LineEdit>("edit");
    QTest::addColumn<int>("at"); // index in the line
    QTest::newRow("a letter inside a piece") << LineEdit::Letter << 2500;
    QTest::newRow("a letter at the start of a piece") << LineEdit::Letter << 1024;
    QTest::newRow("Enter inside a piece") << LineEdit::Enter << 2500;
    QTest::newRow("Enter in the last piece") << LineEdit::Enter << 9999;
    QTest::newRow("Enter undone in the box") << LineEdit::EnterUndone << 2500;
    QTest::newRow("lines pasted inside a piece") << LineEdit::PastedLines << 3000;
    // The first Backspace joins the pieces, which changes no text; the second deletes a letter.
    QTest::newRow("Backspace at the start of a piece") << LineEdit::TwoBackspacesAtASeam << 1024;
    QTest::newRow("copied across seams") << LineEdit::Copied << 1000;
}

void PropertyPanelsTest::editsInALongLineChangeWhatIsTypedOnly() {
    QFETCH(LineEdit, edit);
    QFETCH(int, at);
    ElementRecord& paragraph = f().addElement(ElementKind::Paragraph);
    std::string expected = "first line\r\n" + lettersLine();
    paragraph.*kind::Paragraph::Text = expected;
    f().panels->ShowPanel(1);
    auto& box = f().child<QPlainTextEdit>("Text2");
    box.setFocus();
    QTRY_VERIFY(box.hasFocus());
    QTextCursor cursor(box.document());
    // The first line takes 10 letters and one break in the box, hence 11, and each seam before the
    // letter takes one more position. Letter 2500 is at 11 + 2500 + 2 = 2513.
    cursor.setPosition(11 + at + at / 1024);
    box.setTextCursor(cursor);
    // The record writes the break as CR and LF and has no seams, so the same letter is at 12 +
    // 2500 = 2512 there.
    const std::size_t index = 12 + static_cast<std::size_t>(at);

    switch (edit) {
    case LineEdit::Letter:
        QTest::keyClicks(&box, "Z");
        expected.insert(index, "Z");
        break;
    case LineEdit::Enter:
        QTest::keyClick(&box, Qt::Key_Return);
        expected.insert(index, "\r\n");
        break;
    case LineEdit::EnterUndone:
        // The expected text stays as it was: after the undo, the store must give neither the
        // undone break nor one at a seam.
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        break;
    case LineEdit::PastedLines:
        // The pasted break is a real one and must reach the record as CRLF, although it falls in
        // the middle of a piece.
        QGuiApplication::clipboard()->setText("p\r\nq");
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        expected.insert(index, "p\r\nq");
        break;
    case LineEdit::TwoBackspacesAtASeam:
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Backspace);
        // For letter 1024 the index is 1036, so the letter at 1035 goes. It is number 1023 of the
        // line, the last one of the first piece.
        expected.erase(index - 1, 1);
        break;
    case LineEdit::Copied:
        // The selection runs from letter 1000, at 1011, to letter 3000, at 11 + 3000 + 2 = 3013.
        // It crosses the seams at 1024 and 2048, which must not appear as line breaks on the
        // clipboard.
        cursor.setPosition(11 + 3000 + 3000 / 1024, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), expected.substr(index, 2000));
        break;
    }
    f().panels->StorePanel(1);

    // The sizes are compared first because they say at a glance how much was lost or added; the
    // check after it avoids printing two texts of 10,000 letters.
    QCOMPARE((paragraph.*kind::Paragraph::Text).size(), expected.size());
    QVERIFY(paragraph.*kind::Paragraph::Text == expected);
}

// A large text's document is kept while another text is shown and comes back when the same text
// does, as undo and redo go back and forth; one changed since it was shown is never kept, so the
// box shows no text the record does not hold.
void PropertyPanelsTest::largeTextsComeBackAsTheyAre() {
    ElementRecord& paragraph = f().addElement(ElementKind::Paragraph);
    f().panels->ShowPanel(1);
    auto& box = f().child<ui::LongLineTextEdit>("Text2");
    // The line has 12 characters, so one repetition beyond KeptFrom / 12 makes the text longer
    // than KeptFrom whatever its value. The second text does the same with its 7.
    const QString first =
        QString("first words\n").repeated(ui::LongLineTextEdit::KeptFrom / 12 + 1);
    const QString second = QString("second\n").repeated(ui::LongLineTextEdit::KeptFrom / 7 + 1);
    const auto shown = [&box] { return ui::TextOfPieces(*box.document()); };

    box.showText(first);
    const QTextDocument* firstDocument = box.document();
    box.showText(second);
    box.showText(first);
    // The same address shows that the document was kept and put back, not built again. It must
    // also come back with nothing to undo, or Ctrl+Z could lead to a text the record does not
    // hold.
    QCOMPARE(box.document(), firstDocument);
    QVERIFY(shown() == first);
    QVERIFY(!box.document()->isUndoAvailable());
    f().panels->StorePanel(1);
    QVERIFY(QString::fromStdString(paragraph.*kind::Paragraph::Text).replace("\r\n", "\n") ==
            first);

    // The edit makes the document differ from the text it was shown for. Were it still kept under
    // that text, showing the first text again would bring back the "Z".
    QTextCursor(box.document()).insertText("Z");
    box.showText(second);
    QVERIFY(shown() == second);
    box.showText(first);
    QVERIFY(shown() == first);
    // An empty text in between must clear the box and must not disturb how the large text is shown
    // afterwards.
    box.showText(QString());
    QVERIFY(shown().isEmpty());
    box.showText(first);
    QVERIFY(shown() == first);
}

void PropertyPanelsTest::pickedColourReachesBoxSwatchRecordAndText_data() {
    QTest::addColumn<ElementKind>("kind");
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QString>("hexBox");
    QTest::addColumn<QString>("textBox");

    QTest::newRow("heading") << ElementKind::Heading << "Picture12"
                             << "Text15"
                             << "Text1";
    QTest::newRow("paragraph") << ElementKind::Paragraph << "Picture13"
                               << "Text16"
                               << "Text2";
}

void PropertyPanelsTest::pickedColourReachesBoxSwatchRecordAndText() {
    QFETCH(ElementKind, kind);
    QFETCH(QString, swatch);
    QFETCH(QString, hexBox);
    QFETCH(QString, textBox);
    // The image becomes element 1 and the tested one element 2, so a colour stored under a wrong
    // index would show.
    f().addElement(ElementKind::Image);
    ElementRecord& element = f().addElement(kind);
    // Each click takes one answer. The second dialog must open with 65280, the colour just picked,
    // which shows that the swatch was updated and not just the record.
    f().fakes.panelColor.answers.push_back(65280);
    QTest::mouseClick(&f().child(swatch), Qt::LeftButton);
    f().fakes.panelColor.answers.push_back(255);
    QTest::mouseClick(&f().child(swatch), Qt::LeftButton);

    // The dialog opens with the swatch's colour selected.
    QCOMPARE(f().fakes.panelColor.initials, (std::vector<ColorValue>{15, 65280}));
    // 255 has only its lowest byte set, which is red, so the hex box reads "FF0000". The record
    // must hold both forms without a call to StorePanel.
    QCOMPARE(f().textOf(hexBox), QString("FF0000"));
    QCOMPARE(f().textOf(swatch), QString("255"));
    const bool heading = kind == ElementKind::Heading;
    QCOMPARE(element.*(heading ? kind::Heading::ColorHex : kind::Paragraph::ColorHex),
             std::string("FF0000"));
    QCOMPARE(element.*(heading ? kind::Heading::ColorNumber : kind::Paragraph::ColorNumber),
             std::string("255"));
    QCOMPARE(f().textColor(textBox), QColor(Qt::red));
    QCOMPARE(f().state.Elements.Items[1].*kind::Image::Source,
             std::string()); // the other element untouched
}

void PropertyPanelsTest::cancelledColourDialogChangesNothing() {
    ElementRecord& heading = f().addElement(ElementKind::Heading);
    heading.*kind::Heading::ColorHex = "0000FF";
    heading.*kind::Heading::ColorNumber = "16711680";
    f().panels->ShowPanel(1);
    const ElementRecord before = heading;
    // An empty answer stands for Cancel. The dialog must have been opened once, otherwise the
    // unchanged record would prove nothing.
    f().fakes.panelColor.answers.push_back(std::nullopt);
    QTest::mouseClick(&f().child("Picture12"), Qt::LeftButton);
    QCOMPARE(f().fakes.panelColor.initials.size(), std::size_t{1});
    QCOMPARE(f().textOf("Text15"), QString("0000FF"));
    QCOMPARE(f().textOf("Picture12"), QString("16711680"));
    QCOMPARE(heading, before);
}

void PropertyPanelsTest::importReplacesTheTextWithoutStoring() {
    QTemporaryDir folder;
    const QString path = folder.filePath("import.txt");
    // The lone byte 0x80 is not valid UTF-8. In Windows-1252 it is the euro sign, U+20AC, which
    // the box must show and the record later hold as the three bytes E2 82 AC.
    writeFile(path, "first line\r\nsecond \x80 line");
    ElementRecord& paragraph = f().addElement(ElementKind::Paragraph);
    paragraph.*kind::Paragraph::Text = "before";
    f().panels->ShowPanel(1);

    f().fakes.importText.cancelNext();
    QTest::mouseClick(&f().child("Command9"), Qt::LeftButton);
    QCOMPARE(f().textOf("Text2"), QString("before"));

    f().fakes.importText.answer(path.toStdString());
    QTest::mouseClick(&f().child("Command9"), Qt::LeftButton);
    QCOMPARE(f().textOf("Text2"), QString("first line\nsecond ") + QChar(0x20AC) + " line");
    // The import changes only the box; the record and the HTML made from it keep the old text
    // until the panel is stored.
    QCOMPARE(paragraph.*kind::Paragraph::Text, std::string("before"));
    QCOMPARE(std::string(RenderElement(paragraph)).find("first"), std::string::npos);

    f().panels->StorePanel(1);
    QCOMPARE(paragraph.*kind::Paragraph::Text,
             std::string("first line\r\nsecond \xe2\x82\xac line"));
    QVERIFY(f().fakes.messages.texts.empty());
}

// A file from today's editors, with its byte-order mark, arrives as written, not as "CafÃ©".
void PropertyPanelsTest::importReadsUtf8Files() {
    QTemporaryDir folder;
    const QString path = folder.filePath("notes.txt");
    // The first three bytes are the UTF-8 byte-order mark, which must not reach the box as a
    // character. The literal is split after them because the 'C' of "Caf" would be read as a
    // further hex digit.
    writeFile(path, "\xef\xbb\xbf"
                    "Caf\xc3\xa9 \xe2\x82\xac\r\n\xe4\xbd\xa0\xe5\xa5\xbd");
    f().addElement(ElementKind::Paragraph);
    f().panels->ShowPanel(1);
    f().fakes.importText.answer(path.toStdString());
    QTest::mouseClick(&f().child("Command9"), Qt::LeftButton);
    QCOMPARE(f().textOf("Text2"), QString::fromUtf8("Caf\u00e9 \u20ac\n\u4f60\u597d"));
    QVERIFY(f().fakes.messages.texts.empty());
}

void PropertyPanelsTest::failedImportKeepsTheTextAndSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.txt";
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("larger than 16 MiB") << "large.txt";
}

void PropertyPanelsTest::failedImportKeepsTheTextAndSaysWhy() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QVERIFY(QDir(folder.path()).mkdir("folder"));
    // Opening a pipe with no writer for reading normally blocks, so the import has to turn it down
    // without waiting, or this row would hang.
    QCOMPARE(::mkfifo(folder.filePath("pipe").toLocal8Bit().constData(), 0600), 0);
    // 16 MiB plus one byte, 16,777,217 in all, is the smallest size that must be refused.
    writeFile(folder.filePath("large.txt"), QByteArray(16 * 1024 * 1024 + 1, 'x'));
    f().addElement(ElementKind::Paragraph);
    f().child<QPlainTextEdit>("Text2").setPlainText("kept");

    f().fakes.importText.answer(path.toStdString());
    QTest::mouseClick(&f().child("Command9"), Qt::LeftButton);
    QCOMPARE(f().textOf("Text2"), QString("kept"));
    QCOMPARE(f().fakes.messages.texts.size(), std::size_t{1});
    const QString message = QString::fromStdString(f().fakes.messages.texts.front());
    // The message must name the full path in quotes and consist of exactly two lines, with no
    // break at the end.
    QVERIFY2(message.contains("\"" + path + "\""), qPrintable(message));
    QVERIFY2(message.count('\n') == 1 && !message.endsWith('\n'), qPrintable(message));
}

// An empty file is a valid import, not a failure: the box is emptied and no message appears.
void PropertyPanelsTest::emptyImportFileEmptiesTheBoxAndClearToo() {
    QTemporaryDir folder;
    const QString path = folder.filePath("empty.txt");
    writeFile(path, "");
    ElementRecord& paragraph = f().addElement(ElementKind::Paragraph);
    paragraph.*kind::Paragraph::Text = "before";
    f().panels->ShowPanel(1);
    f().fakes.importText.answer(path.toStdString());
    QTest::mouseClick(&f().child("Command9"), Qt::LeftButton);
    QCOMPARE(f().textOf("Text2"), QString());
    QVERIFY(f().fakes.messages.texts.empty());

    // Showing the element again brings "before" back into the box, since the import did not store.
    // Without this step Command10 would have nothing to clear.
    f().panels->ShowPanel(1);
    QTest::mouseClick(&f().child("Command10"), Qt::LeftButton);
    QCOMPARE(f().textOf("Text2"), QString());
    QCOMPARE(paragraph.*kind::Paragraph::Text, std::string("before"));
}

// The texts are of ordinary length and fill the fields a user would fill; the empty optional
// leaves the window as it starts, with the hint panel on top.
void PropertyPanelsTest::filledPanelsShowEverythingWithoutOverlap_data() {
    QTest::addColumn<std::optional<ElementRecord>>("shown"); // none: the start, with the hint
    QTest::newRow("hint") << std::optional<ElementRecord>();
    QTest::newRow("heading") << std::optional(
        RecordOf(ElementKind::Heading,
                 {"H2 (Very Large)", "Welcome to my page", "FF0000", "center", "true", "255", ""}));
    QTest::newRow("paragraph") << std::optional(
        RecordOf(ElementKind::Paragraph, {"This is my home page.\r\nIt has two lines.", "008000",
                                          "true", "true", "left", "32768", ""}));
    QTest::newRow("link") << std::optional(
        RecordOf(ElementKind::HypertextLink,
                 {"My favourite site", "favourite", "http://www.example.com/", "", "", "", ""}));
    QTest::newRow("image") << std::optional(
        RecordOf(ElementKind::Image,
                 {"http://www.example.com/image.jpg", "0", "320", "200", "middle", "", ""}));
    QTest::newRow("table") << std::optional(
        RecordOf(ElementKind::Table, {"3", "4", "center", "80%", "1", "2", "2"}));
}

// Every text of the panel fits its place and no two controls cover each other. With
// PAGESMITH_SHOT_DIR set, the panel is also saved there as a picture to look at.
void PropertyPanelsTest::filledPanelsShowEverythingWithoutOverlap() {
    QFETCH(std::optional<ElementRecord>, shown);
    if (shown) {
        f().addElement(shown->Kind) = *shown;
        f().panels->ShowPanel(1);
    }
    // The panel is looked up by what is visible, so the hint row and the element rows share the
    // checks below.
    QWidget& panel = f().child(f().visiblePanel());

    const QString shotDir = qEnvironmentVariable("PAGESMITH_SHOT_DIR");
    if (!shotDir.isEmpty()) {
        QDir().mkpath(shotDir);
        QVERIFY(panel.grab().save(shotDir + "/panel_" + QTest::currentDataTag() + ".png"));
    }

    // Only direct children are compared. Parts inside a control, such as the edit field of a combo
    // box, lie within their parent and would count as overlaps.
    const QList<QWidget*> controls = panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        const QString name = control->objectName();
        QVERIFY2(panel.rect().contains(control->geometry()), qPrintable(name));
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // A wrapping label has no single natural size, so its height is worked out for the
            // width it really has; other labels must fit their size hint in both directions.
            const QSize needed = label->wordWrap()
                                     ? QSize(label->width(), label->heightForWidth(label->width()))
                                     : label->sizeHint();
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(label->text()));
        }
        if (qobject_cast<const QCheckBox*>(control)) {
            QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(name));
        }
        // Controls that merely touch pass, as QRect::intersects() needs a shared pixel. The
        // message names both controls of a pair that collides.
        for (const QWidget* other : controls) {
            QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                     qPrintable(name + " / " + other->objectName()));
        }
    }
}

PAGESMITH_TEST_MAIN(PropertyPanelsTest)
#include "test_property_panels.moc"
