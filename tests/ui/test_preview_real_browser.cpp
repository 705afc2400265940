// "Preview Document" with the real launcher and a real browser: the configured browser is a
// small script in a folder with a blank in its name that records its arguments and lets
// headless Chromium read the preview file, which is written into a folder with a blank too.

#include "Fakes.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestPages.h"
#include "html/Commands.h"
#include "model/ProgramState.h"
#include "platform/qt/QtLauncher.h"
#include "settings/BrowserLocation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using namespace pagesmith;
using pagesmith::test::contentOf;
using pagesmith::test::FakeBusyIndicator;
using pagesmith::test::FakeDesktopBrowser;
using pagesmith::test::FakeFileDialog;
using pagesmith::test::FakeMessageBox;
using pagesmith::test::PageOf;
using pagesmith::test::RecordOf;

namespace {

const QString E2eFolder = QStringLiteral(PAGESMITH_SOURCE_DIR "/tests/e2e");
// Chromium gets a minute of its own; starting it and the script adds a little.
constexpr int BrowserTimeLimitMs = 90'000;

bool writeExecutable(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadGroup | QFile::ExeGroup);
}

// Records its arguments, NUL after each, then hands the one page to Chromium and notes how
// that went in "status" once the DOM is written.
QByteArray browserScript() {
    return "#!/bin/sh\n"
           "folder=$(dirname \"$0\")\n"
           "printf '%s\\0' \"$@\" > \"$folder/arguments\"\n"
           "python3 '" +
           E2eFolder.toUtf8() +
           "/chromium_dump.py' \"$1\" \"$folder/page.dom.html\"\n"
           "echo $? > \"$folder/status\"\n";
}

// One element of every kind, with characters of Windows-1252 and beyond it.
void fillPage(ProgramState& state) {
    state.Elements = PageOf({
        RecordOf(ElementKind::Heading, {"H2 (Very Large)", "Café “Vorschau” – 你好 😀", "FF0000",
                                        "center", "true", "255"}),
        RecordOf(ElementKind::Paragraph, {"Zoë’s ‘first’ €5 words", "", "true", "false", "right"}),
        RecordOf(ElementKind::HypertextLink, {"Ça va → 你好", "", "café/你好.htm"}),
        RecordOf(ElementKind::Image, {"été.gif", "1", "32", "16", "top"}),
        RecordOf(ElementKind::Table, {"2", "3", "center", "50%", "1", "2", "0"}),
    });
    // None of this belongs in a preview.
    state.Settings.Title = "Not in the preview";
    state.Settings.MetaName = "author";
}

QStringList recordedArguments(const QString& file) {
    QByteArray recorded = contentOf(file);
    if (recorded.endsWith('\0')) {
        recorded.chop(1);
    }
    QStringList arguments;
    for (const QByteArray& argument : recorded.split('\0')) {
        arguments << QString::fromUtf8(argument);
    }
    return arguments;
}

} // namespace

class TestPreviewRealBrowser : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void previewReachesTheBrowserWhole();
};

void TestPreviewRealBrowser::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty()) {
        QSKIP("chromium is not installed (scripts/setup.sh installs it)");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) {
        QSKIP("python3 is not installed (scripts/setup.sh installs it)");
    }
}

void TestPreviewRealBrowser::previewReachesTheBrowserWhole() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString browserFolder = root.filePath(QStringLiteral("web browser"));
    const QString pageFolder = root.filePath(QStringLiteral("my pages"));
    QVERIFY(QDir().mkpath(browserFolder) && QDir().mkpath(pageFolder));
    const QString browser = browserFolder + QStringLiteral("/preview browser");
    QVERIFY(writeExecutable(browser, browserScript()));

    ProgramState state;
    state.BrowserFile = root.filePath(QStringLiteral("browser_dir.cv")).toStdString();
    QVERIFY(SaveBrowserPath(state.BrowserFile, browser.toStdString()).ok());
    fillPage(state);
    FakeFileDialog browserDialog;
    FakeDesktopBrowser desktopBrowser;
    FakeMessageBox messages;
    QtLauncher launcher;
    FakeBusyIndicator busy;

    PreviewDocument(state, browserDialog, desktopBrowser, messages, launcher, busy,
                    pageFolder.toStdString());

    QCOMPARE(messages.texts, std::vector<std::string>{});
    QCOMPARE(browserDialog.askCount, 0);
    const QString previewPath = pageFolder + QStringLiteral("/cv~temp.htm");
    QCOMPARE(QString::fromStdString(state.PreviewPath), previewPath);

    const QString status = browserFolder + QStringLiteral("/status");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(status), BrowserTimeLimitMs);
    QCOMPARE(recordedArguments(browserFolder + QStringLiteral("/arguments")),
             QStringList{previewPath});
    QCOMPARE(contentOf(status).trimmed(), QByteArray("0"));

    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral("python3"),
                {E2eFolder + QStringLiteral("/dom_check.py"), QStringLiteral("--dom"),
                 browserFolder + QStringLiteral("/page.dom.html"), QStringLiteral("--expect"),
                 E2eFolder + QStringLiteral("/pages/preview.dom.json"), QStringLiteral("--file"),
                 previewPath});
    QVERIFY(check.waitForFinished());
    const QByteArray report = check.readAll();
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             report.constData());
}

PAGESMITH_TEST_GUILESS_MAIN(TestPreviewRealBrowser)
#include "test_preview_real_browser.moc"
