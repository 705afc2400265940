/*
 * Runs the built pagesmith-render program as a child process, feeds it a page as JSON on standard
 * input and checks its exit code, output and error text. Good pages must give exit code 0 and the
 * same bytes as stored files or as the library's own AssembleDocument and RenderFragments. Input
 * or options that are refused give 2, and failures to read or write give 1, with a message on
 * standard error. Most runs go through runTool, which collects the output in memory; the tests of
 * failed writes use runToolInto, which sends it to a file.
 */
#include "ReferenceWriters.h"
#include "ScratchMount.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "html/Document.h"
#include "model/ElementKinds.h"
#include "model/PageJson.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString Tool = QStringLiteral(PAGESMITH_BINARY_DIR "/tools/pagesmith-render");
// Ends in a slash because fixture() simply appends the file name.
const QString Fixtures = QStringLiteral(PAGESMITH_SOURCE_DIR "/tests/data/render/");

struct ToolRun {
    // Stays -1 if the tool can't be started or crashes, a value that none of the tests expect.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs in the child before the tool starts and puts something else than the input on fd 0.
using InputSetUp = std::function<void()>;

// With setUpInput the input argument is ignored, since the child then reads from whatever that
// function put on fd 0.
ToolRun runTool(const QStringList& arguments, const QByteArray& input,
                const InputSetUp& setUpInput = {}) {
    QProcess process;
    if (setUpInput) {
        // Qt calls this in the child after connecting its pipes and before the program is loaded,
        // so a dup2 onto fd 0 replaces Qt's pipe. Code run there should keep to plain system calls
        // such as open, dup2 and close.
        process.setChildProcessModifier(setUpInput);
    }
    process.start(Tool, arguments);
    ToolRun run;
    if (!process.waitForStarted()) {
        run.err = process.errorString().toUtf8();
        return run;
    }
    if (!setUpInput) {
        process.write(input);
    }
    // Gives the tool its end of input once the written bytes are through. Without it, a tool that
    // reads to the end would wait until the time limit.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A file that can't be opened gives an empty array, so callers have to check for that where it
// matters.
QByteArray fixture(const QString& name) {
    QFile file(Fixtures + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One line of printable ASCII, short enough to read, whatever the input held.
bool isShortPrintableLine(const QByteArray& message) {
    constexpr qsizetype LongestMessage = 300;
    // The test for the line break comes first and also proves that the message isn't empty, which
    // end() - 1 relies on. A second line break inside the text fails the range check.
    return message.endsWith('\n') && message.size() <= LongestMessage &&
           std::all_of(message.begin(), message.end() - 1,
                       [](char character) { return character >= 0x20 && character < 0x7F; });
}

// The page's JSON with value nested levels deep inside "elements" (two levels of its own).
QByteArray pageNesting(int levels) {
    // Expects at least 2 levels. For 64, the object and the "elements" array count as two and 62
    // brackets are added on each side.
    return "{\"elements\": [" + QByteArray(levels - 2, '[') + QByteArray(levels - 2, ']') + "]}";
}

// Runs the tool with its standard output going to the file, appended to or truncated.
int runToolInto(const QString& output, QIODevice::OpenMode mode, const QByteArray& input,
                QByteArray& err) {
    // The child writes straight into the file, so its output never passes through this process. If
    // the tool doesn't start, err is left untouched.
    QProcess process;
    process.setStandardOutputFile(output, mode);
    process.start(Tool, {});
    if (!process.waitForStarted()) {
        return -1;
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QByteArray pageOfLinks(int count) {
    QByteArrayList elements;
    for (int i = 0; i < count; ++i) {
        // Value3 is the URL, without which a link renders to nothing. Value2, the anchor name, is
        // left out so that HREF comes directly after the A, as hundredElementsAreAPage counts it.
        elements << R"({"Kind": 2, "Value1": "x", "Value3": "x.htm"})";
    }
    return "{\"elements\": [" + elements.join(',') + "]}";
}

} // namespace

// Makes the function type usable as a test data column. The macro has to stand at global scope,
// after the type is declared.
Q_DECLARE_METATYPE(InputSetUp)

class TestRenderTool : public QObject {
    Q_OBJECT

public:
    // Qt Test calls a static initMain before it creates the application object, ahead of every
    // test.
    static void initMain() { pagesmith::test::allowScratchMounts(); }

private slots:
    // Runs before the first test, and a skip here skips the whole class, so a build without the
    // tool doesn't count as failing.
    void initTestCase() {
        if (!QFile::exists(Tool)) {
            QSKIP("pagesmith-render is not built in this build folder");
        }
    }

    void writesTheExpectedBytes_data() {
        // Plain string literals in a row are stored as QString, which suits these columns. A
        // QByteArray column, as in the tables further down, needs its type spelled out.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nine-line example") << QStringList{} << "example.json"
                                           << "example.htm";
        QTest::newRow("defaults only") << QStringList{} << "empty.json"
                                       << "empty.htm";
        QTest::newRow("every kind, code page") << QStringList{} << "mixed.json"
                                               << "mixed.htm";
        QTest::newRow("preview") << QStringList{"--preview"} << "mixed.json"
                                 << "mixed.preview.htm";
    }

    void writesTheExpectedBytes() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, page);
        QFETCH(QString, expected);
        const QByteArray wanted = fixture(expected);
        // Catches a missing expected file here, before its empty content is taken for the bytes
        // the tool should write.
        QVERIFY(!wanted.isEmpty());
        const ToolRun run = runTool(arguments, fixture(page));
        // Compared first so that a failing run shows the tool's own message.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, wanted);
    }

    // A preview holds the elements' fragments and nothing around them, so a page without elements
    // is valid and gives no bytes.
    void previewOfAnEmptyPageIsEmpty() {
        const ToolRun run = runTool({"--preview"}, "{}");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
    }

    // The program's own road, for pages of every kind and texts of every sort.
    void writesWhatTheProgramWrites() {
        // A fixed seed, so that a failure can be repeated with the same pages.
        constexpr quint32 Seed = 1213;
        pagesmith::test::RandomPages pages(Seed);
        for (int count = 1; count <= 5; ++count) {
            const pagesmith::test::Page page = pages.next();
            const ToolRun document = runTool({}, page.json());
            QCOMPARE(document.err, QByteArray());
            QCOMPARE(document.out, pagesmith::test::referenceHtmlBytes(pagesmith::AssembleDocument(
                                       page.elements, page.settings())));
            // The expected preview is made from the elements alone; the settings take part only in
            // the full document above.
            const ToolRun preview = runTool({"--preview"}, page.json());
            QCOMPARE(preview.out, pagesmith::test::referenceHtmlBytes(
                                      pagesmith::RenderFragments(page.elements)));
        }
    }

    // The recovery file is a page too: what the program kept renders as it would have been
    // generated.
    void recoveryFileRenders() {
        pagesmith::SavedPage kept;
        // Has to come before the assignments to Items[1], which fill in the heading.
        kept.Elements.InsertElementAfter(0, pagesmith::ElementKind::Heading);
        kept.Elements.Items[1].*kind::Heading::Size = "H1 (Largest)";
        kept.Elements.Items[1].*kind::Heading::Text = "Kept";
        kept.Elements.Items[0].*kind::Heading::RuleBelow = "false";
        kept.Settings.Title = "Recovered";
        // The two paths are written to the JSON but aren't passed to AssembleDocument below: the
        // tool must accept them, and they must not change the page.
        kept.PagePath = "/home/a/site.htm";
        kept.PreviewPath = "/home/a/cv~temp.htm";
        const ToolRun run = runTool({}, QByteArray::fromStdString(pagesmith::WritePageJson(kept)));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, pagesmith::test::referenceHtmlBytes(
                              pagesmith::AssembleDocument(kept.Elements, kept.Settings)));
    }

    void hundredElementsAreAPage() {
        // The largest number of elements allowed; refusesBadInput has the row with 101.
        const ToolRun run = runTool({"--preview"}, pageOfLinks(100));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.count("<A HREF"), 100);
    }

    void refusesBadInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("no input") << QStringList{} << QByteArray() << QByteArray("malformed JSON");
        QTest::newRow("cut short")
            << QStringList{} << QByteArray("{\"elements\": [") << QByteArray("malformed JSON");
        QTest::newRow("trailing text")
            << QStringList{} << QByteArray("{} {}") << QByteArray("malformed JSON");
        // The length is given because a QByteArray made from a bare literal would end at the NUL.
        // The document takes 15 bytes, the NUL sits at offset 15, and 5 more bytes follow, 21 in
        // all.
        QTest::newRow("text after a NUL")
            << QStringList{} << QByteArray("{\"elements\":[]}\0 junk", 21)
            << QByteArray("a NUL byte at byte 15; nothing may follow the document");
        QTest::newRow("NUL after the document")
            << QStringList{} << QByteArray("{}\0", 3) << QByteArray("a NUL byte at byte 2");
        QTest::newRow("repeated page member")
            << QStringList{} << QByteArray(R"({"elements": [], "elements": []})")
            << QByteArray("repeated member \"elements\" in the page");
        QTest::newRow("repeated setting")
            << QStringList{} << QByteArray(R"({"settings": {"Title": "a", "Title": "b"}})")
            << QByteArray("repeated member \"Title\" in settings");
        QTest::newRow("repeated slot")
            << QStringList{} << QByteArray(R"({"elements": [{}, {"Value1": "a", "Value1": "b"}]})")
            << QByteArray("repeated member \"Value1\" in elements[1]");
        // The repeat of "Kind" across objects must pass. The row proves it by the error that comes
        // instead, about a member that settings doesn't have.
        QTest::newRow("same name in two objects is no repeat")
            << QStringList{}
            << QByteArray(R"({"elements": [{"Kind": 0}, {"Kind": 0}], "settings": {"Kind": 0}})")
            << QByteArray("unknown member \"Kind\" in settings");
        QTest::newRow("invalid UTF-8")
            << QStringList{} << QByteArray("{\"settings\": {\"Title\": \"\xff\"}}")
            << QByteArray("malformed JSON");
        QTest::newRow("not an object")
            << QStringList{} << QByteArray("[]") << QByteArray("must be an object");
        QTest::newRow("unknown member") << QStringList{} << QByteArray(R"({"element": []})")
                                        << QByteArray("unknown member \"element\"");
        QTest::newRow("title not a string")
            << QStringList{} << QByteArray(R"({"settings": {"Title": 1}})")
            << QByteArray("settings.Title must be a string");
        QTest::newRow("colour not an integer")
            << QStringList{} << QByteArray(R"({"settings": {"TextColor": "0"}})")
            << QByteArray("settings.TextColor must be an integer");
        // One more than the largest signed 32-bit integer. The kind is held to 16 bits in the same
        // way, so 32768 is refused further down.
        QTest::newRow("colour beyond 32 bits")
            << QStringList{} << QByteArray(R"({"settings": {"TextColor": 2147483648}})")
            << QByteArray("settings.TextColor must be an integer");
        QTest::newRow("elements not an array") << QStringList{} << QByteArray(R"({"elements": {}})")
                                               << QByteArray("elements must be an array");
        QTest::newRow("kind beyond 16 bits")
            << QStringList{} << QByteArray(R"({"elements": [{"Kind": 32768}]})")
            << QByteArray("elements[0].Kind must be an integer");
        QTest::newRow("kind a fraction")
            << QStringList{} << QByteArray(R"({"elements": [{"Kind": 1.5}]})")
            << QByteArray("elements[0].Kind must be an integer");
        QTest::newRow("slot not a string")
            << QStringList{} << QByteArray(R"({"elements": [{}, {"Value6": 255}]})")
            << QByteArray("elements[1].Value6 must be a string");
        QTest::newRow("101 elements")
            << QStringList{} << pageOfLinks(101) << QByteArray("at most 100 elements");
        QTest::newRow("unknown option") << QStringList{"--previw"} << QByteArray("{}")
                                        << QByteArray("unknown option \"--previw\"");
        // The JSON escapes stand for a NUL, a line break and a quote. The message must show them
        // escaped again, or it would no longer be one printable line.
        QTest::newRow("name with control characters")
            << QStringList{} << QByteArray(R"({"a\u0000b\n\"": 1})")
            << QByteArray(R"(unknown member "a\x00b\x0A\"" in the page)");
        // Of a long name the message quotes the first 40 characters and puts the dots after the
        // closing quote.
        QTest::newRow("name of a megabyte")
            << QStringList{} << "{\"" + QByteArray(1 << 20, 'n') + "\": 1}"
            << "unknown member \"" + QByteArray(40, 'n') + "\"... in the page";
        QTest::newRow("16 MiB of control characters in a string")
            << QStringList{}
            << "{\"settings\": {\"Title\": \"" + QByteArray(16 << 20, '\x01') + "\"}}"
            << QByteArray("must be escaped");
        // 64 levels are still allowed, so this page gets past the depth check and is refused for
        // what it holds. One level more, in the next row, is refused for its depth.
        QTest::newRow("64 levels of nesting")
            << QStringList{} << pageNesting(64) << QByteArray("elements[0] must be an object");
        QTest::newRow("65 levels of nesting")
            << QStringList{} << pageNesting(65) << QByteArray("nesting deeper than 64 levels");
        // The arrays are never closed, yet the depth is what must be reported: reading has to stop
        // at the limit and not go down 100,000 levels.
        QTest::newRow("100,000 nested arrays")
            << QStringList{} << "{\"elements\": " + QByteArray(100000, '[')
            << QByteArray("nesting deeper than 64 levels");
        QTest::newRow("page of a later version")
            << QStringList{} << QByteArray(R"({"version": 2})") << QByteArray("later version");
        QTest::newRow("string never closed")
            << QStringList{} << "{\"settings\": {\"Title\": \"" + QByteArray(1 << 20, 'x')
            << QByteArray("missing closing quote");
    }

    void refusesBadInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, reason);
        const ToolRun run = runTool(arguments, input);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // The message's form is checked before its content. Since that limits it to 300 bytes,
        // only this first check has to shorten what it prints.
        QVERIFY2(run.err.startsWith("pagesmith-render: ") && isShortPrintableLine(run.err),
                 run.err.left(1000).constData());
        QVERIFY2(run.err.contains(reason), run.err.constData());
    }

    void readFailureIsReportedAsSuch_data() {
        QTest::addColumn<InputSetUp>("setUpInput");
        QTest::addColumn<QByteArray>("reason");
        // A folder can be opened for reading, but reading from it fails, so the error comes from
        // the read itself.
        QTest::newRow("a folder") << InputSetUp([] {
            const int folder = ::open("/", O_RDONLY | O_DIRECTORY);
            ::dup2(folder, STDIN_FILENO);
        }) << QByteArray("cannot read standard input: Is a directory");
        QTest::newRow("closed") << InputSetUp([] { ::close(STDIN_FILENO); })
                                << QByteArray("cannot read standard input: Bad file descriptor");
    }

    void readFailureIsReportedAsSuch() {
        QFETCH(InputSetUp, setUpInput);
        QFETCH(QByteArray, reason);
        const ToolRun run = runTool({}, {}, setUpInput);
        // Exit code 1 sets a failing read apart from a page that was read and refused, which gives
        // 2.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, "pagesmith-render: " + reason + "\n");
    }

    // Measured before it is read: a sparse file takes no room of its own.
    void inputOverTheBoundIsRefusedUnread() {
        const ToolRun run = runTool({}, {}, [] {
            // O_TMPFILE makes a file without a name, so there is nothing to delete. The copy that
            // dup2 puts on fd 0 doesn't inherit O_CLOEXEC and stays open when the tool starts.
            const int file = ::open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            // Sets the length to 2 GiB plus one byte, the smallest size that is too large. If the
            // file can't be made, the tool sees an empty pipe and the comparison of the message
            // below fails.
            if (file >= 0 && ::ftruncate(file, (off_t(2) << 30) + 1) == 0) {
                ::dup2(file, STDIN_FILENO);
            }
        });
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, QByteArray("pagesmith-render: input larger than 2 GiB\n"));
    }

    void failedWriteLeavesNothing_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("before");
        // Every write to /dev/full fails with "no space left". The "full/" prefix in the other
        // rows is a mark for the test, which puts the file on a small mount of its own.
        QTest::newRow("a device that is always full") << "/dev/full" << QByteArray();
        QTest::newRow("a new file on a full disk") << "full/page.htm" << QByteArray();
        QTest::newRow("a file appended to on a full disk")
            << "full/page.htm" << QByteArray("kept\n");
    }

    void failedWriteLeavesNothing() {
        QFETCH(QString, output);
        QFETCH(QByteArray, before);
        QTemporaryDir dir;
        // Declared after dir and so destroyed before it, as dir removes the folder that the mount
        // sits on.
        std::optional<pagesmith::test::ScratchMount> disk;
        if (output.startsWith("full/")) {
            QVERIFY(QDir(dir.path()).mkdir("full"));
            disk.emplace(dir.filePath("full"), 64 * 1024);
            // Mounting may not be permitted where the tests run, in which case the row is skipped
            // and not failed.
            if (!disk->mounted()) {
                QSKIP(qPrintable("cannot mount a small tmpfs: " + disk->failure()));
            }
            output = dir.filePath(output);
            pagesmith::test::writeFile(output, before);
        }
        // The text alone is 1 MiB, 16 times the size of the 64 KiB disk, so the page can't fit.
        const QByteArray page =
            "{\"elements\": [{\"Kind\": 1, \"Value1\": \"" + QByteArray(1 << 20, 'p') + "\"}]}";
        QByteArray err;

        // Earlier content survives only if the file is opened for appending; truncating would wipe
        // it before the tool starts.
        const int status = runToolInto(
            output, before.isEmpty() ? QIODevice::Truncate : QIODevice::Append, page, err);

        QCOMPARE(status, 1);
        QCOMPARE(err, QByteArray("pagesmith-render: cannot write standard output: No space left "
                                 "on device\n"));
        // What was written before the disk filled up must be gone again, while "kept" stays.
        // /dev/full is left out, as it has no content to compare.
        if (disk) {
            QCOMPARE(pagesmith::test::contentOf(output), before);
        }
    }

    void extremeValuesAreAccepted() {
        // Both numbers are the lowest their types can hold, 32 bits for the colour and 16 for the
        // kind.
        const ToolRun run = runTool({}, R"({"settings": {"TextColor": -2147483648},
                                        "elements": [{"Kind": -32768, "Value1": "x"}]})");
        QCOMPARE(run.exitCode, 0);
        // The unknown kind adds nothing between the BODY tags, and the colours missing from the
        // settings take their defaults.
        QVERIFY(run.out.contains("<BODY TEXT=\"#00000\" BGCOLOR=\"#C0C0C0\" LINK=\"#0000FF\" "
                                 "VLINK=\"#FF0000\" ALINK=\"#FFFF00\">\r\n</BODY>"));
    }
};

// Includes the moc output after this, since the class with Q_OBJECT is defined in this source
// file.
PAGESMITH_TEST_GUILESS_MAIN(TestRenderTool)
#include "test_render_tool.moc"
