/*
 * Tests how the browser's location is loaded from and saved to its file, and when that file counts
 * as open to changes by others. Each case works in a temporary folder of its own, so the cases
 * share no state and need no order. Loading and saving are checked by their Outcome, by the exact
 * bytes in the file and by the string in memory. The distrust cases build real folders, links,
 * modes and owners, then compare the whole message.
 */
#include "StandardMetaTypes.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "settings/BrowserLocation.h"

#include <QTest>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace pagesmith;
using test::contentOf;
using test::writeFile;

namespace {

// A browser location file in a fresh folder.
struct LocationFolder {
    // Declared before file, whose initializer reads this path. The folder and all in it are
    // removed when the struct goes out of scope, and file names a path where nothing exists yet.
    QTemporaryDir dir;
    std::string file = (dir.path() + "/" + BrowserLocationFileName).toStdString();
};

// Tells which path the message must name, if there is to be one.
enum class Distrusted { Nothing, File, Folder, LinkTargetFolder };

} // namespace

// Lets a test table have a column of this type. The macro specializes a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Distrusted)

class TestBrowserLocation : public QObject {
    Q_OBJECT

private slots:
    void firstStartCreatesEmptyFile();
    void loadTakesWholeContentVerbatim_data();
    void loadTakesWholeContentVerbatim();
    void loadFailureKeepsValueInMemory_data();
    void loadFailureKeepsValueInMemory();
    void saveLeavesExactlyTheLocation_data();
    void saveLeavesExactlyTheLocation();
    void unrepresentableLocationIsRefused();
    void locationOthersCouldChangeIsDistrusted_data();
    void locationOthersCouldChangeIsDistrusted();
};

void TestBrowserLocation::firstStartCreatesEmptyFile() {
    LocationFolder folder;
    // Not empty, so that the test sees whether the load really clears the old value.
    std::string browserPath = "left over";

    const Outcome status = LoadBrowserPath(folder.file, browserPath);

    // A missing file is no failure: it counts as an empty location, and the load creates it with
    // no bytes.
    QVERIFY2(status.ok(), status.reason.c_str());
    QCOMPARE(browserPath, std::string());
    const QFileInfo info(QString::fromStdString(folder.file));
    QVERIFY(info.isFile());
    QCOMPARE(info.size(), 0);
}

void TestBrowserLocation::loadTakesWholeContentVerbatim_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::string>("expected");

    // The line end belongs to the value; nothing is trimmed, here or in the next row.
    QTest::newRow("hand-edited with CRLF")
        << QByteArray("C:\\Tools\\browse.exe\r\n") << std::string("C:\\Tools\\browse.exe\r\n");
    QTest::newRow("blanks around and inside")
        << QByteArray(" /opt/My Browser/run ") << std::string(" /opt/My Browser/run ");
    // The literal is split after \xfc because a hex escape takes in every hex digit that follows,
    // and the c of "che" is one. In Windows-1252 0xFC is U+00FC and 0x80 is the euro sign.
    QTest::newRow("code page letters") << QByteArray("/opt/K\xfc"
                                                     "che/\x80")
                                       << std::string("/opt/K\u00fcche/\u20ac");
    QTest::newRow("empty file") << QByteArray() << std::string();
}

void TestBrowserLocation::loadTakesWholeContentVerbatim() {
    QFETCH(QByteArray, bytes);
    QFETCH(std::string, expected);
    LocationFolder folder;
    writeFile(folder.file, bytes);
    std::string browserPath = "/usr/bin/previous";

    const Outcome status = LoadBrowserPath(folder.file, browserPath);

    QVERIFY2(status.ok(), status.reason.c_str());
    QCOMPARE(browserPath, expected);
}

void TestBrowserLocation::loadFailureKeepsValueInMemory_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("file is a folder") << "folder";
    QTest::newRow("program folder gone") << "missing folder";
}

void TestBrowserLocation::loadFailureKeepsValueInMemory() {
    QFETCH(QString, obstacle);
    LocationFolder folder;
    std::string file = folder.file;
    if (obstacle == "folder") {
        // A folder at the file's own path exists but cannot be read as a file.
        QVERIFY(QDir().mkpath(QString::fromStdString(file)));
    } else {
        // Here the parent folder is missing, so the load cannot create an empty file as it does on
        // a first start.
        file = (folder.dir.path() + "/gone/" + BrowserLocationFileName).toStdString();
    }
    std::string browserPath = "/usr/bin/firefox";

    const Outcome status = LoadBrowserPath(file, browserPath);

    QVERIFY(!status.ok());
    // A failed load must not clear or half fill the string: the caller goes on with the value it
    // had.
    QCOMPARE(browserPath, std::string("/usr/bin/firefox"));
}

void TestBrowserLocation::saveLeavesExactlyTheLocation_data() {
    QTest::addColumn<QByteArray>("oldBytes");
    QTest::addColumn<std::string>("location");
    QTest::addColumn<QByteArray>("expectedBytes");

    QTest::newRow("19 bytes, nothing more") << QByteArray() << std::string("C:\\Tools\\browse.exe")
                                            << QByteArray("C:\\Tools\\browse.exe");
    // The 8 new bytes must replace the file's content. If they were written over its start without
    // cutting it off, the tail of the old path would remain.
    QTest::newRow("shorter after longer")
        << QByteArray("C:\\Program Files\\Long Browser Name\\browser.exe")
        << std::string("C:\\b.exe") << QByteArray("C:\\b.exe");
    // An empty location leaves an empty file.
    QTest::newRow("empty location")
        << QByteArray("/usr/bin/firefox") << std::string() << QByteArray();
    QTest::newRow("blanks and line end kept")
        << QByteArray() << std::string(" /opt/a b/run\r\n") << QByteArray(" /opt/a b/run\r\n");
    QTest::newRow("one byte per code page letter")
        << QByteArray() << std::string("/opt/K\u00fcche/\u20ac")
        << QByteArray("/opt/K\xfc"
                      "che/\x80");
}

void TestBrowserLocation::saveLeavesExactlyTheLocation() {
    QFETCH(QByteArray, oldBytes);
    QFETCH(std::string, location);
    QFETCH(QByteArray, expectedBytes);
    LocationFolder folder;
    // Empty oldBytes mean that there is no file at all, so these rows also test that a save
    // creates it.
    if (!oldBytes.isEmpty()) {
        writeFile(folder.file, oldBytes);
    }

    const Outcome status = SaveBrowserPath(folder.file, location);

    QVERIFY2(status.ok(), status.reason.c_str());
    QCOMPARE(contentOf(folder.file), expectedBytes);
    // Loading must give back the very string that was saved, which holds only if both directions
    // use the same code page and neither trims.
    std::string loaded = "something else";
    QVERIFY(LoadBrowserPath(folder.file, loaded).ok());
    QCOMPARE(loaded, location);
}

void TestBrowserLocation::unrepresentableLocationIsRefused() {
    LocationFolder folder;
    writeFile(folder.file, "/usr/bin/old-browser");

    const Outcome status = SaveBrowserPath(folder.file, "/opt/\u4f60\u597d/browser");

    // Two characters do not fit, U+4F60 and U+597D; the message names the first.
    QCOMPARE(status.reason, std::string("The location holds the character U+4F60, which the "
                                        "file's code page (Windows-1252) cannot store"));
    // The old content survives, so the location has to be found storable before the file is
    // emptied or written.
    QCOMPARE(contentOf(folder.file), QByteArray("/usr/bin/old-browser"));
}

void TestBrowserLocation::locationOthersCouldChangeIsDistrusted_data() {
    QTest::addColumn<uint>("folderMode");
    QTest::addColumn<bool>("folderOfOther");
    QTest::addColumn<uint>("fileMode"); // 0: no file
    QTest::addColumn<bool>("fileOfOther");
    QTest::addColumn<bool>("throughLink"); // the file is a link to one in a folder of folderMode
    QTest::addColumn<Distrusted>("distrusted");
    QTest::addColumn<QString>("why");

    const QString others = "may be changed by other users";
    const QString owner = "belongs to another user";
    // Modes are octal. 0755 and 0644 let only the owner write; execute and read rights for others
    // do no harm here.
    QTest::newRow("own file in an own folder")
        << 0755u << false << 0644u << false << false << Distrusted::Nothing << "";
    QTest::newRow("no file yet") << 0700u << false << 0u << false << false << Distrusted::Nothing
                                 << "";
    // 0664 adds the group's write bit (020), and 0646 in the next row the one for everyone else
    // (002). Either is enough for distrust.
    QTest::newRow("file its group may write")
        << 0755u << false << 0664u << false << false << Distrusted::File << others;
    QTest::newRow("file everyone may write")
        << 0755u << false << 0646u << false << false << Distrusted::File << others;
    QTest::newRow("file of another user")
        << 0755u << false << 0644u << true << false << Distrusted::File << owner;
    QTest::newRow("folder everyone may write")
        << 0777u << false << 0644u << false << false << Distrusted::Folder << others;
    // Without a file the folder still counts, since whoever may write to it could put a file
    // there.
    QTest::newRow("folder its group may write, no file yet")
        << 0775u << false << 0u << false << false << Distrusted::Folder << others;
    QTest::newRow("folder of another user")
        << 0755u << true << 0644u << false << false << Distrusted::Folder << owner;
    // In a sticky folder users cannot rename or delete files that belong to others, so this folder
    // passes although its write bits are those of 0777.
    QTest::newRow("sticky folder everyone may write")
        << 01777u << false << 0644u << false << false << Distrusted::Nothing << "";
    QTest::newRow("link into a folder everyone may write")
        << 0777u << false << 0644u << false << true << Distrusted::LinkTargetFolder << others;
    QTest::newRow("link into an own folder")
        << 0755u << false << 0644u << false << true << Distrusted::Nothing << "";
}

void TestBrowserLocation::locationOthersCouldChangeIsDistrusted() {
    QFETCH(uint, folderMode);
    QFETCH(bool, folderOfOther);
    QFETCH(uint, fileMode);
    QFETCH(bool, fileOfOther);
    QFETCH(bool, throughLink);
    QFETCH(Distrusted, distrusted);
    QFETCH(QString, why);
    // Changing a file's owner takes root's rights. Only the rows with a foreign owner are skipped
    // for other users; the rest still run.
    if ((folderOfOther || fileOfOther) && ::geteuid() != 0) {
        QSKIP("only root may give a file to someone else");
    }
    QTemporaryDir root;
    const std::string here = (root.path() + "/here").toStdString();
    const std::string away = (root.path() + "/away").toStdString();
    const std::string file = here + "/" + BrowserLocationFileName;
    // Where the file really lies: in "away" when "here" holds only a link to it, else in "here",
    // where it is the same path as file.
    const std::string held = (throughLink ? away : here) + "/" + BrowserLocationFileName;
    QVERIFY(QDir().mkpath(QString::fromStdString(here)) &&
            QDir().mkpath(QString::fromStdString(away)));
    // The modes are set by chmod because those of newly made folders depend on the umask. With a
    // link, "here" stays at 0755, so that only the target's folder can give a reason for distrust.
    QCOMPARE(::chmod(here.c_str(), throughLink ? 0755 : folderMode), 0);
    QCOMPARE(::chmod(away.c_str(), folderMode), 0);
    if (folderOfOther) {
        QCOMPARE(::chown(here.c_str(), test::SomeoneElse, test::SomeoneElse), 0);
    }
    if (throughLink) {
        // The link may be made before its target exists; the file is then written at the target's
        // own path.
        QCOMPARE(::symlink(held.c_str(), file.c_str()), 0);
    }
    if (fileMode != 0) {
        writeFile(held, "/usr/bin/browser");
        // Set after writing, again because the umask would alter the mode of a new file.
        QCOMPARE(::chmod(held.c_str(), fileMode), 0);
        if (fileOfOther) {
            QCOMPARE(::chown(held.c_str(), test::SomeoneElse, test::SomeoneElse), 0);
        }
    }

    const std::string distrust = BrowserLocationDistrust(file);

    switch (distrusted) {
    case Distrusted::Nothing:
        QCOMPARE(distrust, std::string());
        break;
    case Distrusted::File:
        QCOMPARE(distrust, "The file \"" + file + "\" " + why.toStdString());
        break;
    case Distrusted::Folder:
        QCOMPARE(distrust, "The folder \"" + here + "\" " + why.toStdString());
        break;
    // The message names the folder the link leads to, not the one that holds the link.
    case Distrusted::LinkTargetFolder:
        QCOMPARE(distrust, "The folder \"" + away + "\" " + why.toStdString());
        break;
    }
}

PAGESMITH_TEST_APPLESS_MAIN(TestBrowserLocation)
#include "test_browser_location.moc"
