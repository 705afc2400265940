/*
 * Drives the document properties dialog through its real widgets and checks what reaches the
 * stored settings. Test bodies build their own DocPropertiesFixture, which ties a ProgramState,
 * fake services and a refresh counter to a DialogHost. Input goes in through type(), click() and
 * pick(); results are read back from widgets, from state.Settings and from the counter. Two ways
 * of leaving the dialog are kept apart: OK, Cancel, Enter and Escape hide it with its contents,
 * while the close box discards it, so the next show() starts from the initial contents.
 */
#include "FakeServices.h"
#include "TestMain.h"
#include "model/ProgramState.h"
#include "ui/DialogHost.h"
#include "ui/WindowProbes.h"
#include "ui/frmDocProperties.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pagesmith;
using namespace pagesmith::ui;
using test::control;

namespace {

// Expected position of a newly created dialog, both at first opening and after the close box. A
// dialog that was merely hidden must return to wherever it was moved instead.
const QPoint CentredPlace = test::centredOnTestScreen({6720, 5370});

// These five lists run in parallel, with the row number as index. Row 2, for example, is Text8,
// Picture3, Label12, "0000FF" and 16711680, so an entry added or moved in one list must be matched
// in the others.
const QStringList HexBoxes{"Text6", "Text7", "Text8", "Text9", "Text10"};
const QStringList Swatches{"Picture1", "Picture2", "Picture3", "Picture4", "Picture5"};
const QStringList PreviewTargets{"Picture6", "Label11", "Label12", "Label13", "Label14"};
const QStringList InitialHex{"C0C0C0", "000000", "0000FF", "FF0000", "FFFF00"};
// The low byte of a colour value is red and the hex text starts with red, so the byte order flips:
// 16711680 is 0xFF0000 and reads "0000FF", while 255 reads "FF0000".
const QList<ColorValue> InitialColors{12632256, 0, 16711680, 255, 65535};

// The host is declared last because its callbacks use the members above it. Members are destroyed
// in reverse order, so state, fakes and refreshes outlive the host. The callbacks capture this, so
// a fixture must stay where it was built.
struct DocPropertiesFixture {
    ProgramState state;
    test::FakeServices fakes;
    int refreshes = 0;
    DialogHost<frmDocProperties> host{[this] {
                                          // Runs again when a dialog is needed after the close
                                          // box, with the same settings and counter, which is how
                                          // applied values survive while the dialog's contents do
                                          // not.
                                          return new frmDocProperties(
                                              state.Settings, fakes.services(),
                                              [this](const DocumentSettings&) { ++refreshes; });
                                      },
                                      [] { return test::TestScreenTwips; }};

    QString text(const QString& name) { return control<QLineEdit>(host.dialog(), name).text(); }
    void type(const QString& name, const QString& text) {
        control<QLineEdit>(host.dialog(), name).setText(text);
    }
    void click(const QString& name) {
        QTest::mouseClick(&control<QWidget>(host.dialog(), name), Qt::LeftButton);
    }
    // Reads the colour from a dynamic property rather than from painted pixels, so swatches and
    // preview targets can be compared in the same way.
    ColorValue colorOf(const QString& name) {
        return control<QWidget>(host.dialog(), name).property("colorValue").toInt();
    }
    // Picks a colour for the row of the swatch through the colour dialog.
    void pick(const QString& swatch, ColorValue color) {
        // The answer has to be queued before the click, because the click itself opens the fake
        // colour dialog that consumes it.
        fakes.documentColor.answers.push_back(color);
        click(swatch);
    }
    // Checks the three places that show a row's colour. A failing QCOMPARE returns from this
    // helper, not from the test that called it.
    void expectRow(int row, ColorValue color, const QString& hex) {
        QCOMPARE(colorOf(Swatches[row]), color);
        QCOMPARE(colorOf(PreviewTargets[row]), color);
        QCOMPARE(text(HexBoxes[row]), hex);
    }
    void expectInitialContents() {
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5"}) {
            // A null QString compares equal to an empty one, so this accepts a box without text.
            QCOMPARE(text(name), QString());
        }
        for (int row = 0; row < 5; ++row) {
            expectRow(row, InitialColors[row], InitialHex[row]);
        }
    }
};

// Carries out pending deleteLater() calls at once. A test body does not return to the event loop
// by itself, so without this a dialog wrongly scheduled for deletion would still look alive.
void flushDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class DocPropertiesTest : public QObject {
    Q_OBJECT

private slots:
    void firstOpeningShowsDefaultsAndOkKeepsThem();
    void cancelKeepsSettingsButNotTheDialogsContents();
    void pickChangesItsRowAndPreviewTargetOnly_data();
    void pickChangesItsRowAndPreviewTargetOnly();
    void cancelledPickChangesNothing();
    void closeBoxBringsBackInitialContents();
    void waysOutThatOnlyHide_data();
    void waysOutThatOnlyHide();
    void swatchPicksWithSpace();
    void frameCaptionStyleStaysOnTheFrame_data();
    void frameCaptionStyleStaysOnTheFrame();
    void focusFollowsVisualOrder();
};

// OK with nothing edited leaves settings equal to a default DocumentSettings, yet still calls the
// refresh callback once.
void DocPropertiesTest::firstOpeningShowsDefaultsAndOkKeepsThem() {
    DocPropertiesFixture f;
    frmDocProperties& dialog = f.host.show();
    QCOMPARE(dialog.windowTitle(), QString("Document Information"));
    QCOMPARE(dialog.pos(), CentredPlace);
    f.expectInitialContents();

    f.click("Command1");

    QVERIFY(!dialog.isVisible());
    QCOMPARE(f.state.Settings, DocumentSettings{});
    QCOMPARE(f.refreshes, 1);
}

// Cancel leaves the settings alone but the hidden dialog remembers the edits, so OK after the next
// show() applies what was typed before the cancel. The quotes and outer spaces in the title must
// survive unchanged.
void DocPropertiesTest::cancelKeepsSettingsButNotTheDialogsContents() {
    DocPropertiesFixture f;
    f.host.show();
    f.type("Text1", " \"My page\" ");
    f.type("Text5", "refresh");
    f.pick("Picture2", 0x00123456);
    f.click("Command2");

    QCOMPARE(f.state.Settings, DocumentSettings{});
    QCOMPARE(f.refreshes, 0);

    f.host.show();
    QCOMPARE(f.text("Text1"), QString(" \"My page\" "));
    // 0x00123456 holds red 0x56, green 0x34 and blue 0x12, hence "563412".
    f.expectRow(1, 0x00123456, "563412");
    f.click("Command1");

    QCOMPARE(f.state.Settings.Title, std::string(" \"My page\" "));
    QCOMPARE(f.state.Settings.MetaHttpEquiv, std::string("refresh"));
    QCOMPARE(f.state.Settings.TextColor, 0x00123456);
    QCOMPARE(f.state.Settings.TextHex, std::string("563412"));
    QCOMPARE(f.state.Settings.BackgroundColor, 12632256);
    QCOMPARE(f.refreshes, 1);
}

void DocPropertiesTest::pickChangesItsRowAndPreviewTargetOnly_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < 5; ++row) {
        QTest::addRow("%s", qPrintable(Swatches[row])) << row;
    }
}

// The row is picked three times. The first colour dialog must start from the initial colour and
// the second from 65280, the colour just chosen; the other four rows are then checked for side
// effects.
void DocPropertiesTest::pickChangesItsRowAndPreviewTargetOnly() {
    QFETCH(int, row);
    DocPropertiesFixture f;
    f.host.show();
    f.pick(Swatches[row], 65280);
    f.pick(Swatches[row], 0x00ABCDEF);

    // Each colour dialog opens with the swatch's colour of that moment.
    QCOMPARE(f.fakes.documentColor.initials, (std::vector<ColorValue>{InitialColors[row], 65280}));
    f.expectRow(row, 0x00ABCDEF, "EFCDAB");
    for (int other = 0; other < 5; ++other) {
        if (other != row) {
            f.expectRow(other, InitialColors[other], InitialHex[other]);
        }
    }

    f.pick(Swatches[row], 65280);
    // 65280 is 0x00FF00; the text keeps its leading zeros to stay six digits long.
    QCOMPARE(f.text(HexBoxes[row]), QString("00FF00"));
    f.click("Command1");

    QList<ColorValue> colors = InitialColors;
    colors[row] = 65280;
    // Comparing the whole settings object also catches a colour stored in the wrong field. For row
    // 2 the colours are 12632256, 0, 65280, 255 and 65535, with all texts left empty.
    DocumentSettings expected;
    ApplyDocumentSettings(expected, {},
                          PageColors{colors[0], colors[1], colors[2], colors[3], colors[4]});
    QVERIFY(f.state.Settings == expected);
}

void DocPropertiesTest::cancelledPickChangesNothing() {
    DocPropertiesFixture f;
    f.host.show();
    // An empty optional stands for a cancelled colour dialog.
    f.fakes.documentColor.answers.push_back(std::nullopt);
    f.click("Picture3");

    // Proves that the colour dialog really opened; otherwise a click that did nothing would pass
    // the check below.
    QCOMPARE(f.fakes.documentColor.initials.size(), std::size_t{1});
    f.expectInitialContents();
}

// Applies one set of values with OK, then closes a second, unapplied set. The reopened dialog
// shows the initial contents, not the applied ones, while the settings keep "Applied" and "FFFFFF"
// and the refresh count stays at 1.
void DocPropertiesTest::closeBoxBringsBackInitialContents() {
    DocPropertiesFixture f;
    f.host.show().move(40, 30);
    f.type("Text1", "Applied");
    f.pick("Picture1", 0x00FFFFFF);
    f.click("Command1");

    f.host.show();
    f.type("Text1", "Not applied");
    f.pick("Picture4", 0x00008000);
    // Reopened at once, before Qt has deleted the closed one.
    f.host.dialog().close();
    // The host must let go of the closed dialog immediately, or show() would bring back the old
    // one with its edits.
    QVERIFY(f.host.existing() == nullptr);

    frmDocProperties& reopened = f.host.show();
    QCOMPARE(reopened.pos(), CentredPlace);
    f.expectInitialContents();
    QCOMPARE(f.state.Settings.Title, std::string("Applied"));
    QCOMPARE(f.state.Settings.BackgroundHex, std::string("FFFFFF"));
    QCOMPARE(f.state.Settings.VisitedLinkHex, std::string("FF0000"));
    QCOMPARE(f.refreshes, 1);
}

void DocPropertiesTest::waysOutThatOnlyHide_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("applies");
    // Key 0 means that the target is clicked; other values are pressed as a key while the target
    // is the receiver.
    QTest::newRow("OK") << "Command1" << 0 << true;
    QTest::newRow("Cancel") << "Command2" << 0 << false;
    QTest::newRow("Enter in a text box") << "Text3" << int(Qt::Key_Return) << true;
    QTest::newRow("Escape in a text box") << "Text3" << int(Qt::Key_Escape) << false;
}

void DocPropertiesTest::waysOutThatOnlyHide() {
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(bool, applies);
    DocPropertiesFixture f;
    frmDocProperties& dialog = f.host.show();
    dialog.move(55, 66);
    f.type("Text3", "keywords");
    if (key == 0) {
        f.click(target);
    } else {
        QTest::keyClick(&control<QWidget>(dialog, target), Qt::Key(key));
    }

    QVERIFY(!dialog.isVisible());
    QCOMPARE(f.state.Settings.MetaContent, std::string(applies ? "keywords" : ""));
    QCOMPARE(f.refreshes, applies ? 1 : 0);
    // Flushing first gives the pointer comparisons meaning: the same dialog has survived, along
    // with its position and text, even when the edit was not applied.
    flushDeletions();
    QCOMPARE(f.host.existing(), &dialog);
    QCOMPARE(&f.host.show(), &dialog);
    QCOMPARE(dialog.pos(), QPoint(55, 66));
    QCOMPARE(f.text("Text3"), QString("keywords"));
}

// Keyboard counterpart of pick(): Space on a swatch must open the colour dialog too. 0x00112233
// becomes "332211".
void DocPropertiesTest::swatchPicksWithSpace() {
    DocPropertiesFixture f;
    f.host.show();
    f.fakes.documentColor.answers.push_back(0x00112233);
    QTest::keyClick(&control<QWidget>(f.host.dialog(), "Picture5"), Qt::Key_Space);
    f.expectRow(4, 0x00112233, "332211");
}

void DocPropertiesTest::frameCaptionStyleStaysOnTheFrame_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("label") << "Label3";
    QTest::newRow("text box") << "Text4";
}

// Frame captions are bold and coloured; what stands inside a frame keeps the window's style.
void DocPropertiesTest::frameCaptionStyleStaysOnTheFrame() {
    QFETCH(QString, name);
    DocPropertiesFixture f;
    QWidget& dialog = f.host.dialog();
    const QWidget& inFrame = control<QWidget>(dialog, name);
    // Establishes that the frame is bold, without which a child that is not bold would prove
    // nothing about inheritance.
    QVERIFY(control<QWidget>(dialog, "Frame1").font().bold());
    QVERIFY(!inFrame.font().bold());
    QCOMPARE(inFrame.font().family(), dialog.font().family());
    QCOMPARE(inFrame.font().pointSizeF(), dialog.font().pointSizeF());
    QCOMPARE(control<QWidget>(dialog, "Label2").palette().color(QPalette::WindowText),
             QColor(Qt::black));
}

// The list is compared exactly, so the hex boxes Text6 to Text10 must stay out of the tab order,
// and the swatches come between the text boxes and the buttons.
void DocPropertiesTest::focusFollowsVisualOrder() {
    DocPropertiesFixture f;
    QCOMPARE(test::tabOrder(f.host.show()),
             (QStringList{"Text1", "Text2", "Text3", "Text4", "Text5"} + Swatches +
              QStringList{"Command1", "Command2"}));
}

PAGESMITH_TEST_MAIN(DocPropertiesTest)
#include "test_doc_properties.moc"
