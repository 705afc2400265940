/*
 * Checks the two ways of setting a page's document settings: resetting them to the defaults and
 * applying texts and colours. A colour is stored twice, as a number and as hex text, and the tests
 * hold the two in step.
 */
#include "TestMain.h"
#include "model/DocumentSettings.h"

#include <QTest>

using namespace pagesmith;

namespace {

// Gives settings that differ from the defaults in texts, a number and hex digits, so a function
// that skips one of these fields is caught.
DocumentSettings scrambledSettings() {
    DocumentSettings settings;
    settings.Title = "old";
    settings.MetaName = "old";
    settings.BackgroundColor = 1;
    settings.BackgroundHex = "bad";
    settings.ClickedLinkHex = "";
    return settings;
}

} // namespace

class TestDocumentSettings : public QObject {
    Q_OBJECT

private slots:
    void defaultsAreTheDocumentedValues() {
        DocumentSettings settings = scrambledSettings();
        SetDocumentDefaults(settings);
        QCOMPARE(settings.Title, "");
        QCOMPARE(settings.MetaName, "");
        QCOMPARE(settings.MetaContent, "");
        QCOMPARE(settings.MetaUrl, "");
        QCOMPARE(settings.MetaHttpEquiv, "");
        QCOMPARE(settings.BackgroundColor, 12632256);
        QCOMPARE(settings.TextColor, 0);
        // 16711680 is 0xFF0000, yet its hex text is "0000FF": the number keeps red in its lowest
        // byte, while the text starts with red.
        QCOMPARE(settings.UnvisitedLinkColor, 16711680);
        QCOMPARE(settings.VisitedLinkColor, 255);
        QCOMPARE(settings.ClickedLinkColor, 65535);
        QCOMPARE(settings.BackgroundHex, "C0C0C0");
        QCOMPARE(settings.TextHex, "000000");
        QCOMPARE(settings.UnvisitedLinkHex, "0000FF");
        QCOMPARE(settings.VisitedLinkHex, "FF0000");
        QCOMPARE(settings.ClickedLinkHex, "FFFF00");
        // Ties the reset to the struct's own initial values, so the two sets of defaults can't
        // drift apart.
        QVERIFY(settings == DocumentSettings{});
    }

    void applySetsTextsUnchangedAndEachHexFromItsColour() {
        DocumentSettings settings;
        const DocumentTexts texts{"  My \"Page\"  ", "keywords", "home, page", "", " "};
        // In the order background, text, unvisited, visited, clicked. 0x00123456 has the bytes 56,
        // 34 and 12 from the lowest up, which gives "563412"; three different bytes would reveal a
        // wrong order.
        const PageColors colors{0x00123456, 0x000000FF, 0x00FF0000, 0x0000FF00, 0x00FFFFFF};
        ApplyDocumentSettings(settings, texts, colors);
        QCOMPARE(settings.Title, "  My \"Page\"  ");
        QCOMPARE(settings.MetaName, "keywords");
        QCOMPARE(settings.MetaContent, "home, page");
        QCOMPARE(settings.MetaUrl, "");
        QCOMPARE(settings.MetaHttpEquiv, " ");
        QCOMPARE(settings.BackgroundColor, 0x00123456);
        QCOMPARE(settings.BackgroundHex, "563412");
        QCOMPARE(settings.TextColor, 0x000000FF);
        QCOMPARE(settings.TextHex, "FF0000");
        QCOMPARE(settings.UnvisitedLinkColor, 0x00FF0000);
        QCOMPARE(settings.UnvisitedLinkHex, "0000FF");
        QCOMPARE(settings.VisitedLinkColor, 0x0000FF00);
        QCOMPARE(settings.VisitedLinkHex, "00FF00");
        QCOMPARE(settings.ClickedLinkColor, 0x00FFFFFF);
        QCOMPARE(settings.ClickedLinkHex, "FFFFFF");
    }

    void applyingEmptyTextsAndDefaultColoursRestoresTheDefaults() {
        DocumentSettings settings = scrambledSettings();
        // An empty PageColors holds the default colours, not zeros, and the hex texts "bad" and ""
        // are replaced from them.
        ApplyDocumentSettings(settings, DocumentTexts{}, PageColors{});
        QVERIFY(settings == DocumentSettings{});
    }
};

PAGESMITH_TEST_APPLESS_MAIN(TestDocumentSettings)
#include "test_document_settings.moc"
