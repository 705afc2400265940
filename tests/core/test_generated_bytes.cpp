// The bytes "Generate HTML Document" and "Preview Document" write, against plain reference
// writers: the page's text assembled afresh, encoded character by character. The random pages are
// generated one after another in one run, as a person would, so that the memory of the page text
// is used again; the large pages cross the encoder's buffers and reach the table bound.

#include "Fakes.h"
#include "ReferenceWriters.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestPages.h"
#include "html/Commands.h"
#include "html/Document.h"

#include <QTest>

#include <string>

using namespace pagesmith;
using test::contentOf;
using test::referenceHtmlBytes;

namespace {

constexpr quint32 RandomPagesSeed = 20261213;
constexpr int RandomPageCount = 20;
constexpr std::size_t KiB = 1024;

// A run of the program in a fresh folder, with a browser known.
class Run {
public:
    Run() {
        m_state.BrowserFile = path("browser_dir.cv");
        test::writeFile(m_state.BrowserFile, "/usr/bin/browser");
    }

    // Generates and previews the page; the test fails unless both write the reference bytes.
    void writeReferenceBytes(const test::Page& page) {
        m_state.Elements = page.elements;
        m_state.Settings = page.settings();
        m_saveDialog.answer(path("index.htm"));
        GenerateDocument(m_state, m_saveDialog, m_messages, m_busy);
        QCOMPARE(m_state.PageText, AssembleDocument(page.elements, m_state.Settings));
        QCOMPARE(contentOf(path("index.htm")), referenceHtmlBytes(m_state.PageText));

        PreviewDocument(m_state, m_browserDialog, m_desktopBrowser, m_messages, m_launcher, m_busy,
                        m_dir.path().toStdString());
        QCOMPARE(m_state.PageText, RenderFragments(page.elements));
        QCOMPARE(contentOf(path("cv~temp.htm")), referenceHtmlBytes(m_state.PageText));
        QCOMPARE(m_messages.texts, std::vector<std::string>{});
    }

private:
    std::string path(const char* name) const { return test::pathIn(m_dir, name); }

    QTemporaryDir m_dir;
    ProgramState m_state;
    test::FakeFileDialog m_saveDialog;
    test::FakeFileDialog m_browserDialog;
    test::FakeDesktopBrowser m_desktopBrowser;
    test::FakeMessageBox m_messages;
    test::FakeLauncher m_launcher;
    test::FakeBusyIndicator m_busy;
};

test::Page pageWith(const std::vector<ElementRecord>& records) {
    test::Page page;
    page.elements = test::PageOf(records);
    page.texts.Title = "caf\u00e9 \u4f60";
    return page;
}

ElementRecord paragraph(const std::string& text) {
    return test::RecordOf(ElementKind::Paragraph, {text});
}

ElementRecord table(const char* rows, const char* columns) {
    return test::RecordOf(ElementKind::Table, {rows, columns});
}

// Runs of ASCII a little shorter and longer than the encoder's buffers, each ended by a character
// of the code page and one outside it.
std::string asciiRunsAroundBuffers() {
    std::string text;
    for (const std::size_t run :
         {64 * KiB - 1, 64 * KiB, 256 * KiB - 1, 256 * KiB, 256 * KiB + 1, 512 * KiB + 3}) {
        text.append(run, 'x').append("\u20ac\u4f60");
    }
    return text;
}

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int time = 0; time < count; ++time) {
        text.append(piece);
    }
    return text;
}

} // namespace

Q_DECLARE_METATYPE(pagesmith::test::Page)

class TestGeneratedBytes : public QObject {
    Q_OBJECT

private slots:
    void randomPages() {
        test::RandomPages pages(RandomPagesSeed);
        Run run;
        for (int page = 1; page <= RandomPageCount; ++page) {
            run.writeReferenceBytes(pages.next());
            if (QTest::currentTestFailed()) {
                QFAIL(qPrintable(
                    QStringLiteral("random page %1 of seed %2").arg(page).arg(RandomPagesSeed)));
            }
        }
    }

    void largePages_data() {
        QTest::addColumn<test::Page>("page");
        QTest::newRow("ASCII runs around the buffers")
            << pageWith({paragraph(asciiRunsAroundBuffers())});
        QTest::newRow("only characters outside the code page")
            << pageWith({paragraph(repeated("\u4f60\U0001F600", 200'000))});
        QTest::newRow("mixed text in every paragraph") << pageWith(std::vector<ElementRecord>(
            100, paragraph(repeated("Caf\u00e9 at 5\u20ac \u2014 \u4f60\u597d and plain words.\r\n",
                                    5000))));
        QTest::newRow("tables at the cell bound")
            << pageWith({table("100000", "1"), table("400", "316"), table("9", "32767")});
    }

    void largePages() {
        QFETCH(test::Page, page);
        Run run;
        run.writeReferenceBytes(page);
    }
};

PAGESMITH_TEST_APPLESS_MAIN(TestGeneratedBytes)
#include "test_generated_bytes.moc"
