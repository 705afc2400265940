#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const QString Tool = QStringLiteral(PAGESMITH_BINARY_DIR "/tools/pagesmith-render");
const QString Fixtures = QStringLiteral(PAGESMITH_SOURCE_DIR "/tests/data/render/");

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run RunTool(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(Tool, arguments);
    Run run;
    if (!process.waitForStarted()) {
        run.err = process.errorString().toUtf8();
        return run;
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray Fixture(const QString& name) {
    QFile file(Fixtures + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PageOfLinks(int count) {
    QByteArrayList elements;
    for (int i = 0; i < count; ++i) {
        elements << R"({"Kind": 2, "Value1": "x", "Value3": "x.htm"})";
    }
    return "{\"elements\": [" + elements.join(',') + "]}";
}

} // namespace

class TestRenderTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!QFile::exists(Tool)) {
            QSKIP("pagesmith-render is not built in this build folder");
        }
    }

    void writesTheExpectedBytes_data() {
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
        const QByteArray wanted = Fixture(expected);
        QVERIFY(!wanted.isEmpty());
        const Run run = RunTool(arguments, Fixture(page));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, wanted);
    }

    void previewOfAnEmptyPageIsEmpty() {
        const Run run = RunTool({"--preview"}, "{}");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
    }

    void hundredElementsAreAPage() {
        const Run run = RunTool({"--preview"}, PageOfLinks(100));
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
            << QStringList{} << PageOfLinks(101) << QByteArray("at most 100 elements");
        QTest::newRow("unknown option") << QStringList{"--previw"} << QByteArray("{}")
                                        << QByteArray("unknown option \"--previw\"");
    }

    void refusesBadInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, reason);
        const Run run = RunTool(arguments, input);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.startsWith("pagesmith-render: ") && run.err.endsWith('\n') &&
                     run.err.count('\n') == 1,
                 run.err.constData());
        QVERIFY2(run.err.contains(reason), run.err.constData());
    }

    void extremeValuesAreAccepted() {
        const Run run = RunTool({}, R"({"settings": {"TextColor": -2147483648},
                                        "elements": [{"Kind": -32768, "Value1": "x"}]})");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("<BODY TEXT=\"#00000\" BGCOLOR=\"#C0C0C0\" LINK=\"#0000FF\" "
                                 "VLINK=\"#FF0000\" ALINK=\"#FFFF00\">\r\n</BODY>"));
    }
};

QTEST_GUILESS_MAIN(TestRenderTool)
#include "test_render_tool.moc"
