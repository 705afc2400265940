#include "TestMain.h"
#include "platform/qt/QtColor.h"
#include "ui/MainWindowDriver.h"
#include "ui/WindowProbes.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace pagesmith;
using test::clickThroughWindowSystem;
using test::control;
using test::MainWindowDriver;

namespace {

void click(QWidget& dialog, const QString& name) {
    QTest::mouseClick(&control(dialog, name), Qt::LeftButton);
}

// Types the location into "Configure" and presses "Save Changes"; returns what the box showed
// when the dialog opened.
QString configureBrowser(MainWindowDriver& person, const QString& location) {
    QString shown;
    test::onNextModalDialog([&](QWidget& dialog) {
        shown = control<QLineEdit>(dialog, "Text1").text();
        test::retype(dialog, "Text1", location);
        click(dialog, "Command1");
    });
    person.press("Command5");
    return shown;
}

} // namespace

class DialogsFromMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void documentInformationRecoloursTheLinkPanelAtOnce();
    void configuredLocationServesTheNextPreview();
    void emptyLocationMakesTheNextPreviewAsk();
    void dialogsAreModalAndKeptBetweenShowings_data();
    void dialogsAreModalAndKeptBetweenShowings();
};

// "OK" applies the page colours and refreshes the visible panel: the link description takes the
// new background and unvisited-link colours without being shown again by anything else.
void DialogsFromMainWindowTest::documentInformationRecoloursTheLinkPanelAtOnce() {
    constexpr ColorValue Background = 0x00E0F0D0;
    constexpr ColorValue Link = 0x00104080;
    MainWindowDriver person;
    person.drop(ElementKind::HypertextLink);
    person.type("Text3", "Home");
    person.fakes.documentColor.answers = {Background, Link};

    test::onNextModalDialog([](QWidget& dialog) {
        click(dialog, "Picture1");
        click(dialog, "Picture3");
        click(dialog, "Command1");
    });
    person.press("Command7");

    QCOMPARE(person.state.Settings.BackgroundColor, Background);
    QCOMPARE(person.state.Settings.UnvisitedLinkColor, Link);
    QCOMPARE(person.visiblePanel(), QString("Picture9"));
    const QPalette colours = person.field("Text3").palette();
    QCOMPARE(colours.color(QPalette::Base), toQColor(Background));
    QCOMPARE(colours.color(QPalette::Text), toQColor(Link));
    QCOMPARE(person.textOf("Text3"), QString("Home"));
}

void DialogsFromMainWindowTest::configuredLocationServesTheNextPreview() {
    MainWindowDriver person;
    person.drop(ElementKind::Paragraph);
    const QString browser = "/opt/web browser/run";

    QCOMPARE(configureBrowser(person, browser), QString());
    QCOMPARE(test::contentOf(person.path("browser_dir.cv")), browser.toLatin1());

    person.press("Command2");
    QCOMPARE(person.fakes.locateBrowser.askCount, 0);
    const std::string preview = person.path("cv~temp.htm").toStdString();
    QCOMPARE(person.fakes.launcher.calls,
             std::vector<test::FakeLauncher::Call>({{browser.toStdString(), preview}}));
    QCOMPARE(test::contentOf(QString::fromStdString(preview)), QByteArray("\r\n<P>\r\n"));
}

// An empty location is saved as an empty file: no browser is known, so the preview asks again.
void DialogsFromMainWindowTest::emptyLocationMakesTheNextPreviewAsk() {
    MainWindowDriver person("/usr/bin/old-browser");
    const std::string picked = "/opt/picked";
    person.fakes.locateBrowser.answer(picked);

    QCOMPARE(configureBrowser(person, QString()), QString("/usr/bin/old-browser"));
    QCOMPARE(test::contentOf(person.path("browser_dir.cv")), QByteArray(""));
    QCOMPARE(person.state.BrowserPath, std::string());

    person.press("Command2");
    QCOMPARE(person.fakes.locateBrowser.askCount, 1);
    QCOMPARE(person.fakes.launcher.calls.size(), std::size_t{1});
    QCOMPARE(person.fakes.launcher.calls.front().program, picked);
}

void DialogsFromMainWindowTest::dialogsAreModalAndKeptBetweenShowings_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("hideButton");
    QTest::newRow("Document Information") << "Command7"
                                          << "frmDocProperties"
                                          << "Command2";
    QTest::newRow("Configure") << "Command5"
                               << "frmConfigure"
                               << "Command2";
    QTest::newRow("About") << "Command8"
                           << "frmAbout"
                           << "Command1";
}

// While the dialog is open the button's handler waits and the main window takes no clicks (a
// click on "Generate HTML Document" asks for no file). The dialog's own button only hides it, so
// it comes back where it was moved to; its close box destroys it, so the next one is centred anew.
// Once the dialog is hidden, the same click reaches the main window.
void DialogsFromMainWindowTest::dialogsAreModalAndKeptBetweenShowings() {
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, hideButton);
    MainWindowDriver person;
    QPointer<QWidget> first;
    QPoint centred;
    const QPoint moved(40, 30);
    bool handlerReturned = false;

    test::onNextModalDialog([&](QWidget& shown) {
        first = &shown;
        centred = shown.pos();
        QCOMPARE(shown.objectName(), dialog);
        QVERIFY(shown.isModal());
        QVERIFY(!handlerReturned);
        clickThroughWindowSystem(person.control("Command1"));
        shown.move(centred + moved);
        click(shown, hideButton);
    });
    person.press(button);
    handlerReturned = true;
    QVERIFY(!first.isNull());
    QVERIFY(!first->isVisible());
    QCOMPARE(person.fakes.saveDocument.askCount, 0);

    test::onNextModalDialog([&](QWidget& shown) {
        QCOMPARE(&shown, first.data());
        QCOMPARE(shown.pos(), centred + moved);
        shown.close();
    });
    person.press(button);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    QPointer<QWidget> renewed;
    test::onNextModalDialog([&](QWidget& shown) {
        renewed = &shown;
        QCOMPARE(shown.pos(), centred);
        click(shown, hideButton);
    });
    person.press(button);
    QVERIFY(!renewed.isNull());
    QVERIFY(!renewed->isVisible());
    clickThroughWindowSystem(person.control("Command1"));
    QCOMPARE(person.fakes.saveDocument.askCount, 1);
}

PAGESMITH_TEST_MAIN(DialogsFromMainWindowTest)
#include "test_dialogs_from_main_window.moc"
