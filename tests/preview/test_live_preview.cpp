// The live preview window on the real engine: it opens from the main window, shows the whole
// document and follows the page, serves the page's folder and nothing else, hands links to the
// browser and keeps its scroll position. Loads are waited for on the engine's own signals.
#include "TestFiles.h"
#include "TestMain.h"
#include "html/Document.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"
#include "ui/MainWindowDriver.h"
#include "ui/PageHistory.h"
#include "ui/PageListView.h"
#include "ui/frmLivePreview.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace pagesmith;
using namespace pagesmith::test;

namespace {

// Judges the preview from inside the loaded page: a test changes something through the main
// window, waits for the load this brings, then runs scripts in the page and compares their
// answers. PreviewRun ties these steps together, and whileLoading keeps a script from running
// against the page that was there before the change. The record helpers build element lists, which
// openPage writes to disk as HTML and opens through the main window. A test calls open() before
// anything that touches window() or page(). LoadWaitMs bounds each wait in milliseconds; a wait
// ends as soon as its condition holds.
constexpr int LoadWaitMs = 30000;

class PreviewRun {
public:
    explicit PreviewRun(const QByteArray& storedBrowser = {}) : person(storedBrowser) {}

    // Opens the window with its key and waits until it shows the page.
    void open() {
        whileLoading([this] { person.pressKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)); });
    }
    // Needs open() first, since the main window may have no preview until then; whileLoading tests
    // for that null itself.
    ui::frmLivePreview& window() const {
        ui::frmLivePreview* preview = person.window().livePreview();
        Q_ASSERT(preview != nullptr);
        return *preview;
    }
    QWebEnginePage& page() const {
        // The view is found by its object name, so renaming it in the window breaks this lookup
        // and the one in clickLink.
        return *window().findChild<QWebEngineView*>(QStringLiteral("WebView1"))->page();
    }
    // Makes the change and waits for the load it brings to finish.
    void whileLoading(const std::function<void()>& change) {
        // With a preview already there, the spy is attached before the change, so a load that
        // finishes during the change is still counted. On the first opening there is no page to
        // watch yet, and the spy can only follow the change.
        ui::frmLivePreview* before = person.window().livePreview();
        std::unique_ptr<QSignalSpy> finished;
        if (before != nullptr) {
            finished = std::make_unique<QSignalSpy>(&page(), &QWebEnginePage::loadFinished);
        }
        change();
        if (finished == nullptr) {
            finished = std::make_unique<QSignalSpy>(&page(), &QWebEnginePage::loadFinished);
        }
        // The count is looked at first because wait() reacts only to a new signal: a load already
        // finished would otherwise run into the timeout.
        QVERIFY(finished->count() > 0 || finished->wait(LoadWaitMs));
        // The last signal counts when the change brought several loads; its argument is the
        // engine's success flag. A failed check returns from this helper only, so the calling test
        // runs on, already marked as failed.
        QVERIFY(finished->last().at(0).toBool());
    }
    // What the script gives in the page.
    QVariant evaluate(const QString& script) const {
        QVariant result;
        bool done = false;
        // The engine answers later through the callback, so events must keep running meanwhile.
        // The separate flag is needed because a script may rightly give an invalid value.
        page().runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, LoadWaitMs)) {
            qWarning("no answer to %s", qPrintable(script));
        }
        return result;
    }
    // Clicks the middle of the page's link at index with the mouse.
    void clickLink(int index) {
        // The script gives the centre in the page's visible area: a link at x 8, y 16, 30 wide and
        // 18 high gives 23, 25. A link scrolled out of view would give a point outside the widget.
        const QVariantList centre =
            evaluate(QStringLiteral("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                    "(document.links[%1].getBoundingClientRect())")
                         .arg(index))
                .toList();
        // The engine takes mouse input in an inner widget, the view's focus proxy; a click sent to
        // the view itself would not reach the page.
        QWidget* view =
            window().findChild<QWebEngineView*>(QStringLiteral("WebView1"))->focusProxy();
        QTest::mouseClick(view, Qt::LeftButton, {},
                          QPoint(centre.value(0).toInt(), centre.value(1).toInt()));
    }
    // The page replaced with a page of the elements, once shown.
    void takePage(const ElementList& elements) {
        // Only for pages the preview follows by itself. For one above FollowLimitBytes no load
        // comes and the wait would run out, so largePagesWaitForF5 uses openPage directly.
        whileLoading([&] { openPage(elements); });
    }
    // Opens a page file of the elements, as a person opens one.
    void openPage(const ElementList& elements) {
        // The name is the same on each call, so a second page overwrites the first and is opened
        // from the same path.
        const QString path = person.path(QStringLiteral("page.htm"));
        writeFile(path, QByteArray::fromStdString(EncodeWindows1252Html(
                            AssembleDocument(elements, person.state.Settings))));
        // The fake answers No once its queue is empty, so a yes is queued in case opening asks a
        // question.
        person.fakes.questions.answers.push_back(true);
        QVERIFY(person.window().openPage(path.toStdString()));
    }

    MainWindowDriver person;
};

// Items is counted from 1: with Count 0 the first insertion raises Count to 1 and the record goes
// to Items[1]. Inserting at Count keeps the order of the list.
ElementList pageOf(std::initializer_list<ElementRecord> records) {
    ElementList page;
    for (const ElementRecord& record : records) {
        page.InsertElementAfter(page.Count, record.Kind);
        page.Items[static_cast<std::size_t>(page.Count)] = record;
    }
    return page;
}

template <typename Kind>
ElementRecord recordOf(std::initializer_list<std::pair<Slot, std::string>> fields) {
    // A Slot is a pointer to a member of the record, so fields not listed keep the record's
    // defaults.
    ElementRecord record;
    record.Kind = Kind::Kind;
    for (const auto& [slot, text] : fields) {
        record.*slot = text;
    }
    return record;
}

ElementRecord paragraph(const std::string& text) {
    return recordOf<kind::Paragraph>({{kind::Paragraph::Text, text},
                                      {kind::Paragraph::Bold, std::string(FlagOff)},
                                      {kind::Paragraph::Italic, std::string(FlagOff)}});
}

ElementRecord image(const std::string& source) {
    return recordOf<kind::Image>({{kind::Image::Source, source}});
}

ElementRecord hyperlink(const std::string& text, const std::string& address) {
    return recordOf<kind::HypertextLink>(
        {{kind::HypertextLink::Description, text}, {kind::HypertextLink::Url, address}});
}

// The width of 40 is what servesThePagesFolderAndNothingElse looks for in the page; change both
// together.
void writePicture(const QString& path) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path, "PNG"));
}

} // namespace

class LivePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheWholeDocumentAndFollowsThePage();
    void servesThePagesFolderAndNothingElse();
    void linksOpenInTheBrowserAndTheViewStays();
    void keepsTheScrollPosition();
    void largePagesWaitForF5();
    void closingOnlyHidesAndThePlaceIsKept();
};

void LivePreviewTest::opensOnTheWholeDocumentAndFollowsThePage() {
    PreviewRun run;
    run.open();
    QVERIFY(run.window().isVisible());
    QCOMPARE(run.window().windowTitle(), QStringLiteral("Live Preview - Untitled page"));
    // The framework Generate writes, the default colours with it.
    QCOMPARE(run.evaluate(QStringLiteral("document.body.getAttribute('bgcolor')")).toString(),
             QStringLiteral("#C0C0C0"));

    run.whileLoading([&] { run.person.window().treeView2().takeElement(ElementKind::Heading); });
    run.person.type(QStringLiteral("Text1"), QStringLiteral("Welcome"));
    // Leaving the field stores it.
    run.whileLoading([&] { run.person.pressKeys(QKeySequence(Qt::Key_Tab)); });
    QCOMPARE(run.evaluate(QStringLiteral("document.body.innerText.trim()")).toString(),
             QStringLiteral("Welcome"));

    run.whileLoading([&] { run.person.pressKeys(QKeySequence(Qt::CTRL | Qt::Key_Z)); });
    QCOMPARE(run.evaluate(QStringLiteral("document.body.innerText.trim()")).toString(), QString());

    // Characters outside the code page arrive as the file carries them.
    run.takePage(pageOf({paragraph("caf\xC3\xA9 \xE4\xBD\xA0 \xE2\x82\xAC")}));
    QCOMPARE(run.evaluate(QStringLiteral("document.body.innerText.trim()")).toString(),
             QString::fromUtf8("caf\xC3\xA9 \xE4\xBD\xA0 \xE2\x82\xAC"));
}

void LivePreviewTest::servesThePagesFolderAndNothingElse() {
    PreviewRun run;
    writePicture(run.person.path(QStringLiteral("inside.png")));
    QVERIFY(QDir().mkpath(run.person.path(QStringLiteral("pictures"))));
    writePicture(run.person.path(QStringLiteral("pictures/deeper.png")));
    QTemporaryDir elsewhere;
    writePicture(elsewhere.filePath(QStringLiteral("outside.png")));
    // The link's name lies in the page's folder but its target does not, so judging by the name
    // alone would let it through.
    QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("outside.png")),
                        run.person.path(QStringLiteral("linked.png"))));
    const std::string outside = elsewhere.filePath(QStringLiteral("outside.png")).toStdString();
    run.open();
    run.takePage(pageOf({image("inside.png"), image("pictures/deeper.png"),
                         image("../" + QDir(run.person.path({}))
                                           .relativeFilePath(QString::fromStdString(outside))
                                           .toStdString()),
                         image("file://" + outside), image("linked.png"),
                         image("http://127.0.0.1:9/remote.png")}));
    // An image that failed also counts as complete, so this waits until each request is settled;
    // only the widths read next tell success from failure.
    QTRY_VERIFY_WITH_TIMEOUT(
        run.evaluate(QStringLiteral("Array.from(document.images).every(i => i.complete)")).toBool(),
        LoadWaitMs);
    const QVariantList widths =
        run.evaluate(QStringLiteral("Array.from(document.images).map(i => i.naturalWidth)"))
            .toList();
    QCOMPARE(widths, (QVariantList{40, 40, 0, 0, 0, 0}));
}

// Clicked with the mouse, as a person clicks: a browser opens only what a person clicked.
void LivePreviewTest::linksOpenInTheBrowserAndTheViewStays() {
    PreviewRun run("/usr/bin/browser");
    run.open();
    run.takePage(pageOf(
        {hyperlink("web", "http://example.com/a b"), hyperlink("secure", "https://example.com/"),
         hyperlink("mail", "mailto:someone@example.com"), hyperlink("beside", "other.htm"),
         hyperlink("file", "file:///etc/passwd"), hyperlink("anchor", "#top")}));
    // Kept before the clicks, to be compared afterwards without the fragment that the "#top" link
    // may add.
    const QUrl shown = run.page().url();
    // Only the first three links reach the browser, in click order, and the space in the first
    // address arrives as %20.
    const std::vector<FakeLauncher::Call> expected{
        {"/usr/bin/browser", "http://example.com/a%20b"},
        {"/usr/bin/browser", "https://example.com/"},
        {"/usr/bin/browser", "mailto:someone@example.com"}};
    for (int index = 0; index < 6; ++index) {
        run.clickLink(index);
    }
    QTRY_COMPARE_WITH_TIMEOUT(run.person.fakes.launcher.calls.size(), expected.size(), LoadWaitMs);
    // The last clicks are ignored: once a later click has been handled, so have they.
    run.clickLink(0);
    QTRY_COMPARE_WITH_TIMEOUT(run.person.fakes.launcher.calls.size(), expected.size() + 1,
                              LoadWaitMs);
    // Drops the extra call of the repeated first click, so that the list can be compared with the
    // three expected ones.
    run.person.fakes.launcher.calls.pop_back();
    QVERIFY(run.person.fakes.launcher.calls == expected);
    // An anchor of the page scrolls it; no other document is ever shown.
    QCOMPARE(run.page().url().adjusted(QUrl::RemoveFragment), shown);
    QCOMPARE(run.evaluate(QStringLiteral("document.links.length")).toInt(), 6);
    QVERIFY(run.person.fakes.messages.texts.empty());
}

void LivePreviewTest::keepsTheScrollPosition() {
    PreviewRun run;
    run.open();
    std::string lines;
    for (int line = 0; line < 300; ++line) {
        lines += "line " + std::to_string(line) + "<BR>";
    }
    run.takePage(pageOf({paragraph(lines)}));
    // scrollTo gives no value, so the comma expression ends in true to show that the script ran.
    QVERIFY(run.evaluate(QStringLiteral("window.scrollTo(0, 700), true")).toBool());
    // The view learns of the scroll only after the script has run; replacing the page sooner could
    // lose the position under test.
    QTRY_COMPARE_WITH_TIMEOUT(run.page().scrollPosition().y(), 700.0, LoadWaitMs);
    run.takePage(pageOf({paragraph(lines + "more")}));
    QTRY_COMPARE_WITH_TIMEOUT(run.evaluate(QStringLiteral("window.scrollY")).toInt(), 700,
                              LoadWaitMs);
}

void LivePreviewTest::largePagesWaitForF5() {
    PreviewRun run;
    run.open();
    auto& notice = *run.window().findChild<QWidget*>(QStringLiteral("Frame1"));
    QVERIFY(notice.isHidden());
    std::string large;
    // Stops at the first size above the limit, since a page of exactly FollowLimitBytes does not
    // count as large here.
    while (large.size() <= ui::frmLivePreview::FollowLimitBytes) {
        large += "words of a long page ";
    }
    // Attached before the page is opened, so the count of 1 after F5 also proves that opening
    // started no load.
    QSignalSpy started(&run.page(), &QWebEnginePage::loadStarted);
    run.openPage(pageOf({paragraph(large)}));
    QCoreApplication::processEvents();
    QVERIFY(!notice.isHidden());
    run.whileLoading([&] { QTest::keyClick(&run.window(), Qt::Key_F5); });
    QCOMPARE(started.count(), 1);
    // The text ends in a space that the page does not render: three repeats of 21 characters would
    // give 62, not 63.
    QCOMPARE(run.evaluate(QStringLiteral("document.body.innerText.length")).toInt(),
             static_cast<int>(large.size()) - 1);
    // Back under the bound, it follows again.
    run.takePage(pageOf({paragraph("small")}));
    QVERIFY(notice.isHidden());
}

void LivePreviewTest::closingOnlyHidesAndThePlaceIsKept() {
    const QRect place(40, 30, 500, 420);
    {
        // The inner scope ends this run before the next begins, so the place can only come from
        // what was stored.
        PreviewRun earlier;
        earlier.open();
        earlier.window().setGeometry(place);
        QVERIFY(earlier.window().close());
    }
    PreviewRun run;
    run.open();
    QCOMPARE(run.window().geometry(), place);
    // A QPointer becomes null when its window is destroyed, which lets the checks below tell
    // hiding from deleting.
    QPointer<ui::frmLivePreview> window = &run.window();
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(window);
    run.person.pressKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QVERIFY(window->isVisible());
    QCOMPARE(run.person.window().livePreview(), window.data());
}

PAGESMITH_TEST_MAIN(LivePreviewTest)
#include "test_live_preview.moc"
