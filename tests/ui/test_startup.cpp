/*
 * Checks how the program starts: StartProgram gives back a main window that is still hidden, with
 * the splash showing, and a click, the timer or closing the splash then brings the main window up.
 * Each test builds its own StartupFixture, prepares the state where it needs to, calls start() and
 * looks at the two windows. Tests of the starting state pass the default interval and do not wait
 * for it. Tests of the hand-over pass a short one and wait well past it, so that a second showing
 * of the main window would be counted.
 */
#include "FakeServices.h"
#include "TestMain.h"
#include "model/ProgramState.h"
#include "platform/Centering.h"
#include "platform/qt/Screen.h"
#include "ui/Twips.h"
#include "ui/WindowProbes.h"
#include "ui/frmMain.h"
#include "ui/frmStartup.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace pagesmith;
using namespace pagesmith::ui;
using test::control;
using test::ShowCounter;

namespace {

constexpr int ShortIntervalMs = 150;
// Long enough that a timer which should not fire any more would have.
constexpr int WellPastIntervalMs = 4 * ShortIntervalMs;
// The blank inside the path makes a read that stops at white space fail the comparison.
const QByteArray StoredBrowser = "/opt/browsers/web browser";

// Records what the program state holds at the moment the splash is first shown.
class SplashShowProbe : public QObject {
public:
    // Filters on the application because the splash does not exist yet when the probe is built;
    // the probe must therefore be made before the program starts.
    explicit SplashShowProbe(const ProgramState& state) : m_state(state) {
        qApp->installEventFilter(this);
    }
    bool seen = false;
    DocumentSettings settingsAtShow;
    std::string browserAtShow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first showing counts, so a later one cannot overwrite the copies.
        if (!seen && event->type() == QEvent::Show &&
            watched->objectName() == QLatin1String("frmStartup")) {
            seen = true;
            settingsAtShow = m_state.Settings;
            browserAtShow = m_state.BrowserPath;
        }
        // Returning true would swallow the event and keep it from the watched object.
        return false;
    }

private:
    // Not owned: the state must outlive the probe, which holds when the fixture is declared first.
    const ProgramState& m_state;
};

// Centres in twips and converts the result to pixels last; converting the sizes first could round
// to a different pixel. Both sizes must fit 16 bits, at most 32767 twips.
QPoint expectedPosition(int widthTwips, int heightTwips) {
    const QSize screen = ScreenSizeTwips();
    return {twipsToPixels(CenteredLeft(static_cast<std::int16_t>(widthTwips), screen.width())),
            twipsToPixels(CenteredTop(static_cast<std::int16_t>(heightTwips), screen.height()))};
}

// Members are destroyed from last to first, so the main window goes before the fakes, the state
// and the folder it was started with. The folder callback captures this, so a started fixture must
// stay where it is.
struct StartupFixture {
    QTemporaryDir folder;
    ProgramState state;
    test::FakeServices fakes;
    std::unique_ptr<frmMain> mainWindow;
    // Turns null by itself when the splash is deleted, which lets a test tell a closed splash from
    // a deleted one.
    QPointer<QWidget> splash;

    // Only names the location file inside the temporary folder; nothing is created here.
    StartupFixture() { state.BrowserFile = folder.filePath("browser_dir.cv").toStdString(); }

    // Whatever a test puts into the state or the location file must be there before this call.
    void start(int intervalMs) {
        mainWindow = StartProgram(
            state, fakes.services(), [this] { return folder.path().toStdString(); }, intervalMs);
        splash = &control(*mainWindow, "frmStartup");
    }
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowLoadsBeforeTheSplashShows();
    void firstStartCreatesAnEmptyLocationFile();
    void unreadableLocationStartsWithNoBrowser();
    void splashIsAFramelessToolWindowAboveTheMainWindow();
    void splashEdgesAreItsBlackBackground();
    void clickClosesTheSplashAtOnce_data();
    void clickClosesTheSplashAtOnce();
    void timerShowsTheMainWindowWithoutAClick();
    void closingTheSplashOtherwiseShowsTheMainWindow();
};

void StartupTest::mainWindowLoadsBeforeTheSplashShows() {
    StartupFixture fixture;
    QFile file(QString::fromStdString(fixture.state.BrowserFile));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(StoredBrowser);
    file.close();
    // Values unlike the defaults, so that finding defaults at the first show proves the settings
    // were reset before it.
    fixture.state.Settings.Title = "left over";
    fixture.state.Settings.BackgroundColor = 1;
    fixture.state.Settings.BackgroundHex = "010000";
    SplashShowProbe probe(fixture.state);

    fixture.start(frmStartup::DefaultIntervalMs);

    QVERIFY(probe.seen);
    QCOMPARE(probe.settingsAtShow, DocumentSettings{});
    QCOMPARE(QByteArray::fromStdString(probe.browserAtShow), StoredBrowser);
    QVERIFY(fixture.splash->isVisible());
    QVERIFY(!fixture.mainWindow->isVisible());
    QCOMPARE(fixture.mainWindow->pos(),
             expectedPosition(frmMain::WidthTwips, frmMain::HeightTwips));
    QCOMPARE(fixture.splash->pos(),
             expectedPosition(frmStartup::WidthTwips, frmStartup::HeightTwips));
    QCOMPARE(fixture.mainWindow->findChild<QTimer*>("Timer1")->interval(),
             frmStartup::DefaultIntervalMs);
}

void StartupTest::firstStartCreatesAnEmptyLocationFile() {
    StartupFixture fixture;
    fixture.state.BrowserPath = "stale";

    fixture.start(frmStartup::DefaultIntervalMs);

    QCOMPARE(fixture.state.BrowserPath, std::string());
    QFileInfo file(QString::fromStdString(fixture.state.BrowserFile));
    QVERIFY(file.exists());
    QCOMPARE(file.size(), 0);
}

// A location file that cannot be read does not stop the start: no browser is known, and no
// message interrupts the splash.
void StartupTest::unreadableLocationStartsWithNoBrowser() {
    StartupFixture fixture;
    // The parent folders do not exist, so the file can be neither read nor created there.
    fixture.state.BrowserFile =
        fixture.folder.filePath("missing/folder/browser_dir.cv").toStdString();

    fixture.start(frmStartup::DefaultIntervalMs);

    QCOMPARE(fixture.state.BrowserPath, std::string());
    QVERIFY(fixture.fakes.messages.texts.empty());
    QVERIFY(fixture.splash->isVisible());
}

void StartupTest::splashIsAFramelessToolWindowAboveTheMainWindow() {
    StartupFixture fixture;
    fixture.start(frmStartup::DefaultIntervalMs);

    QWidget& splash = *fixture.splash;
    QVERIFY(splash.isWindow());
    QCOMPARE(splash.parentWidget(), fixture.mainWindow.get());
    QCOMPARE(splash.windowType(), Qt::Tool);
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.size(), twipsRect(0, 0, 3855, 3240).size());
    // The two pictures leave no gap: Picture2 reaches from -60 to 3855 across and down to 195,
    // over the top of Picture1 at 180, and Picture1 ends at 3255, 15 twips below the splash's own
    // 3240.
    QCOMPARE(control(splash, "Picture1").geometry(), twipsRect(0, 180, 3855, 3075));
    QCOMPARE(control(splash, "Picture2").geometry(), twipsRect(-60, 0, 3915, 195));
    auto& version = control<QLabel>(splash, "Label1");
    QCOMPARE(version.geometry(), twipsRect(2460, 2580, 1275, 315));
    QCOMPARE(version.text(), QStringLiteral("Version 1.0"));
    QCOMPARE(version.font().family(), QStringLiteral("Times New Roman"));
    QVERIFY(version.font().bold() && version.font().italic());
    QCOMPARE(version.palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xC0));
    QVERIFY(!control<QLabel>(splash, "Picture1").pixmap().isNull());
}

// The picture stands on black to the very edge: no border line, light or dark, runs along it.
void StartupTest::splashEdgesAreItsBlackBackground() {
    StartupFixture fixture;
    fixture.start(frmStartup::DefaultIntervalMs);
    const QImage splash = fixture.splash->grab().toImage();
    const QRect edges = splash.rect();

    // Gathers every offending pixel instead of stopping at the first, so the failure message can
    // give the total and the first four with their colours.
    QStringList notBlack;
    for (int y = edges.top(); y <= edges.bottom(); ++y) {
        for (int x = edges.left(); x <= edges.right(); ++x) {
            const bool onEdge =
                x == edges.left() || x == edges.right() || y == edges.top() || y == edges.bottom();
            if (onEdge && splash.pixelColor(x, y) != Qt::black) {
                notBlack
                    << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(splash.pixelColor(x, y).name());
            }
        }
    }
    QVERIFY2(notBlack.isEmpty(),
             qPrintable(QStringLiteral("%1 edge pixels not black: %2")
                            .arg(notBlack.size())
                            .arg(notBlack.mid(0, 4).join(QStringLiteral("; ")))));
}

void StartupTest::clickClosesTheSplashAtOnce_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("picture") << QStringLiteral("Picture1");
    QTest::newRow("version label") << QStringLiteral("Label1");
}

void StartupTest::clickClosesTheSplashAtOnce() {
    QFETCH(QString, target);
    StartupFixture fixture;
    fixture.start(ShortIntervalMs);
    // Attached after the start, so it counts only showings caused by the hand-over.
    ShowCounter shown(*fixture.mainWindow);

    QTest::mouseClick(&control(*fixture.splash, target), Qt::LeftButton);

    QVERIFY(!fixture.splash->isVisible());
    QVERIFY(fixture.mainWindow->isVisible());
    // Outlasts the timer, 600 ms against 150: the count of one below shows that it did not bring
    // up the main window again after the click.
    QTest::qWait(WellPastIntervalMs);
    QVERIFY(fixture.splash.isNull());
    QCOMPARE(shown.count(), 1);
}

void StartupTest::timerShowsTheMainWindowWithoutAClick() {
    StartupFixture fixture;
    fixture.start(ShortIntervalMs);
    ShowCounter shown(*fixture.mainWindow);
    QVERIFY(!fixture.mainWindow->isVisible());

    // Runs the event loop while it polls, which the timer needs in order to fire.
    QTRY_VERIFY(fixture.mainWindow->isVisible());

    // The event loop has run by now, so the splash may already be deleted; the null check has to
    // come first.
    QVERIFY(fixture.splash.isNull() || !fixture.splash->isVisible());
    QTest::qWait(WellPastIntervalMs);
    QVERIFY(fixture.splash.isNull());
    QCOMPARE(shown.count(), 1);
}

// Covers the way out that uses neither the click nor the timer.
void StartupTest::closingTheSplashOtherwiseShowsTheMainWindow() {
    StartupFixture fixture;
    fixture.start(ShortIntervalMs);
    ShowCounter shown(*fixture.mainWindow);

    fixture.splash->close();

    QVERIFY(fixture.mainWindow->isVisible());
    QTest::qWait(WellPastIntervalMs);
    QVERIFY(fixture.splash.isNull());
    QCOMPARE(shown.count(), 1);
}

// The moc output included below is needed because a Q_OBJECT class is declared in this source
// file.
PAGESMITH_TEST_MAIN(StartupTest)
#include "test_startup.moc"
