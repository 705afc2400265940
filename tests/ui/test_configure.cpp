/*
 * Tests the dialog that edits the browser location: what it shows, and what saving, cancelling and
 * failing do to the copy in memory and to the file. Each test creates a fixture, which puts a
 * known location in both places, and then shows the dialog through its host. It works the dialog
 * by clicks and keys while fake services answer the file chooser and collect messages. The dialog
 * has to be shown before its controls are used.
 */
#include "FakeServices.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "model/ProgramState.h"
#include "ui/DialogHost.h"
#include "ui/WindowProbes.h"
#include "ui/frmConfigure.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace pagesmith;
using namespace pagesmith::ui;
using test::control;

namespace {

const QByteArray OldLocation = "C:\\Old\\browser.exe";

// A browser location file holding OldLocation, which is also the location in memory.
struct ConfigureFixture {
    QTemporaryDir folder;
    ProgramState state;
    test::FakeServices fakes;
    // Declared after the state and the fakes because the dialog it creates uses both, and so it is
    // also destroyed before them. The factory captures this, so a fixture must not be copied or
    // moved.
    DialogHost<frmConfigure> host{[this] { return new frmConfigure(state, fakes.services()); },
                                  [] { return test::TestScreenTwips; }};

    ConfigureFixture() {
        state.BrowserFile = folder.filePath("browser_dir.cv").toStdString();
        state.BrowserPath = OldLocation.toStdString();
        test::writeFile(state.BrowserFile, OldLocation);
    }
    // Reads the path at each call, so it follows a test that points BrowserFile elsewhere.
    QByteArray fileBytes() { return test::contentOf(state.BrowserFile); }
    QLineEdit& location() { return control<QLineEdit>(host.dialog(), "Text1"); }
    void click(const QString& name) {
        QTest::mouseClick(&control<QWidget>(host.dialog(), name), Qt::LeftButton);
    }
    // A failed QCOMPARE returns only from this helper. The failure is recorded, but the calling
    // test goes on.
    void expectUnchanged() {
        QCOMPARE(QByteArray::fromStdString(state.BrowserPath), OldLocation);
        QCOMPARE(fileBytes(), OldLocation);
    }
};

} // namespace

class ConfigureTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheLocationInMemoryAtEveryShowing();
    void cancelForgetsEditsAndPicks_data();
    void cancelForgetsEditsAndPicks();
    void cancelledPickKeepsTypedText();
    void saveWritesTheTextUnchanged_data();
    void saveWritesTheTextUnchanged();
    void failedSaveTellsAndChangesNothing_data();
    void failedSaveTellsAndChangesNothing();
    void keyboard_data();
    void keyboard();
    void focusFollowsVisualOrder();
};

void ConfigureTest::showsTheLocationInMemoryAtEveryShowing() {
    ConfigureFixture f;
    f.state.BrowserPath = "";
    QCOMPARE(f.host.show().windowTitle(), QString("Configure"));
    QCOMPARE(f.location().text(), QString());
    // Hides the dialog, so the next show has to load the location again.
    f.click("Command2");

    // The dialog shows memory, not the file.
    f.state.BrowserPath = "/usr/bin/browse";
    f.host.show();
    QCOMPARE(f.location().text(), QString("/usr/bin/browse"));
}

void ConfigureTest::cancelForgetsEditsAndPicks_data() {
    QTest::addColumn<bool>("pick");
    QTest::newRow("typed") << false;
    QTest::newRow("picked with <<") << true;
}

void ConfigureTest::cancelForgetsEditsAndPicks() {
    QFETCH(bool, pick);
    ConfigureFixture f;
    f.host.show();
    if (pick) {
        // The chooser's answer must be waiting before the click that asks for it.
        f.fakes.configureBrowser.answer("C:\\Tools\\browse.exe");
        f.click("Command3");
        QCOMPARE(f.location().text(), QString("C:\\Tools\\browse.exe"));
    } else {
        f.location().setText("C:\\Typed\\browse.exe");
    }
    f.click("Command2");

    QVERIFY(!f.host.dialog().isVisible());
    f.expectUnchanged();
    // Shown again to prove that the discarded text is gone from the box too, not only kept out of
    // memory and file.
    f.host.show();
    QCOMPARE(f.location().text(), QString::fromLatin1(OldLocation));
}

void ConfigureTest::cancelledPickKeepsTypedText() {
    ConfigureFixture f;
    f.host.show();
    f.location().setText("typed by hand");
    f.fakes.configureBrowser.cancelNext();
    f.click("Command3");

    // Proves that the chooser was really asked; otherwise a click without effect would pass as a
    // cancelled pick.
    QCOMPARE(f.fakes.configureBrowser.askCount, 1);
    QCOMPARE(f.location().text(), QString("typed by hand"));
    f.expectUnchanged();
}

void ConfigureTest::saveWritesTheTextUnchanged_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    // 8 characters over the 18 of OldLocation: if the file were not cut to the new length, 10 old
    // bytes would remain at its end.
    QTest::newRow("shorter than before") << "C:\\b.exe";
    QTest::newRow("trailing blanks") << "C:\\Tools\\browse.exe  ";
    QTest::newRow("leading blank, no .exe") << " /usr/bin/firefox";
}

void ConfigureTest::saveWritesTheTextUnchanged() {
    QFETCH(QString, text);
    ConfigureFixture f;
    f.host.show();
    f.location().setText(text);
    f.click("Command1");

    QVERIFY(!f.host.dialog().isVisible());
    QCOMPARE(QString::fromStdString(f.state.BrowserPath), text);
    // The file holds the text and nothing else, with no line end added and no blanks trimmed.
    QCOMPARE(f.fileBytes(), text.toLatin1());
    QVERIFY(f.fakes.messages.texts.empty());
}

void ConfigureTest::failedSaveTellsAndChangesNothing_data() {
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<QString>("text");
    QTest::newRow("file in a missing folder") << true << "C:\\New\\browse.exe";
    // The folder exists in this row, so the character alone makes the save fail.
    QTest::newRow("character outside the code page") << false << "C:\\\u6D4F\\browse.exe";
}

void ConfigureTest::failedSaveTellsAndChangesNothing() {
    QFETCH(bool, missingFolder);
    QFETCH(QString, text);
    ConfigureFixture f;
    if (missingFolder) {
        f.state.BrowserFile = f.folder.filePath("missing/browser_dir.cv").toStdString();
    }
    // Taken after the path may have changed, so it describes the file that the save will try to
    // write.
    const QByteArray fileBefore = f.fileBytes();
    f.host.show();
    f.location().setText(text);
    f.click("Command1");

    QCOMPARE(f.fakes.messages.texts.size(), std::size_t{1});
    const QString message = QString::fromStdString(f.fakes.messages.texts.front());
    // The path in quotes, then the reason on a line of its own.
    const QString named = "The browser location could not be saved in \"" +
                          QString::fromStdString(f.state.BrowserFile) + "\".\n";
    QVERIFY2(message.startsWith(named), qPrintable(message));
    // The single line break is the one that ends the fixed part, so the reason must be present and
    // fit on one line.
    QVERIFY2(message.size() > named.size() && message.count('\n') == 1, qPrintable(message));
    QCOMPARE(QByteArray::fromStdString(f.state.BrowserPath), OldLocation);
    QCOMPARE(f.fileBytes(), fileBefore);
    // The dialog stays with the text, to be corrected or cancelled.
    QVERIFY(f.host.dialog().isVisible());
    QCOMPARE(f.location().text(), text);
}

void ConfigureTest::keyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("saves");
    QTest::newRow("Enter saves") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << false;
}

void ConfigureTest::keyboard() {
    QFETCH(int, key);
    QFETCH(bool, saves);
    ConfigureFixture f;
    frmConfigure& dialog = f.host.show();
    dialog.move(70, 80);
    f.location().setText("/opt/browse");
    QTest::keyClick(&f.location(), Qt::Key(key));

    QVERIFY(!dialog.isVisible());
    QCOMPARE(f.fileBytes(), saves ? QByteArray("/opt/browse") : OldLocation);
    // Carries out any pending deleteLater. If closing by key destroyed the dialog instead of
    // hiding it, the host would no longer have it, and the position set above would be lost.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.host.existing(), &dialog);
    f.host.show();
    QCOMPARE(dialog.pos(), QPoint(70, 80));
}

void ConfigureTest::focusFollowsVisualOrder() {
    ConfigureFixture f;
    QCOMPARE(test::tabOrder(f.host.show()),
             (QStringList{"Text1", "Command3", "Command1", "Command2"}));
}

PAGESMITH_TEST_MAIN(ConfigureTest)
#include "test_configure.moc"
