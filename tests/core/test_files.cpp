#include "ScratchMount.h"
#include "TestFiles.h"
#include "platform/Files.h"

#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace pagesmith;
using test::contentOf;
using test::listing;
using test::pathIn;
using test::writeFile;

Q_DECLARE_METATYPE(std::string)

namespace {

std::string reasonOf(int error) {
    return std::strerror(error);
}

enum class Fault { MissingFolder, UnwritableFolder, TargetIsFolder, DiskFull };

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestFiles : public QObject {
    Q_OBJECT

public:
    static void initMain() { test::allowScratchMounts(); }

private slots:
    void replacedFileReadsBack_data();
    void replacedFileReadsBack();
    void replacementGetsOrdinaryPermissions();
    void failedReplacementKeepsOldFile_data();
    void failedReplacementKeepsOldFile();
    void readRefusesWhatIsNotASmallRegularFile_data();
    void readRefusesWhatIsNotASmallRegularFile();
    void readAcceptsFileOfExactlyTheLimit();
    void createFileIfMissingLeavesExistingFile();
    void folderAndJoin_data();
    void folderAndJoin();
};

void TestFiles::replacedFileReadsBack_data() {
    QTest::addColumn<QByteArray>("oldBytes");
    QTest::addColumn<QByteArray>("newBytes");

    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    QTest::newRow("new file") << QByteArray() << QByteArray("<HTML>\r\n</HTML>");
    QTest::newRow("shorter replaces longer") << QByteArray(5000, 'x') << QByteArray("short");
    QTest::newRow("empty replaces text") << QByteArray("old text") << QByteArray();
    QTest::newRow("every byte value") << QByteArray("old") << everyByte;
    QTest::newRow("several megabytes") << QByteArray("old") << QByteArray(3 << 20, 'm');
}

void TestFiles::replacedFileReadsBack() {
    QFETCH(QByteArray, oldBytes);
    QFETCH(QByteArray, newBytes);
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    if (!oldBytes.isEmpty())
        writeFile(target, oldBytes);

    const FileStatus status = ReplaceFileAtomically(target, newBytes.toStdString());

    QVERIFY2(status.ok(), status.error.c_str());
    const ReadResult read = ReadWholeFile(target, std::size_t(16) << 20);
    QVERIFY2(read.status.ok(), read.status.error.c_str());
    QCOMPARE(read.bytes, newBytes.toStdString());
    QCOMPARE(listing(dir.path()), QStringList{"index.htm"});
}

void TestFiles::replacementGetsOrdinaryPermissions() {
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    const mode_t mask = ::umask(022);

    const FileStatus status = ReplaceFileAtomically(target, "page");
    ::umask(mask);

    QVERIFY2(status.ok(), status.error.c_str());
    struct stat info {};
    QCOMPARE(::stat(target.c_str(), &info), 0);
    QCOMPARE(info.st_mode & 0777u, 0644u);
}

void TestFiles::failedReplacementKeepsOldFile_data() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("missing folder") << Fault::MissingFolder;
    QTest::newRow("folder where no file can be made") << Fault::UnwritableFolder;
    QTest::newRow("target is a folder") << Fault::TargetIsFolder;
    QTest::newRow("disk fills up while writing") << Fault::DiskFull;
}

void TestFiles::failedReplacementKeepsOldFile() {
    QFETCH(Fault, fault);
    QTemporaryDir root;
    const QString folder = root.path() + "/site";
    QVERIFY(QDir().mkpath(folder));
    std::optional<test::ScratchMount> disk;
    if (fault == Fault::DiskFull || (fault == Fault::UnwritableFolder && ::geteuid() == 0)) {
        disk.emplace(folder, 64 * 1024);
        if (!disk->mounted())
            QSKIP(qPrintable("cannot mount a small tmpfs for this fault: " + disk->failure()));
    }
    std::string target = (folder + "/index.htm").toStdString();
    const QByteArray oldBytes = "<HTML>the old page</HTML>";
    std::string newBytes = "<HTML>the new page</HTML>";
    std::string expectedReason;

    switch (fault) {
    case Fault::MissingFolder:
        writeFile(target, oldBytes);
        target = (root.path() + "/gone/index.htm").toStdString();
        expectedReason = reasonOf(ENOENT);
        break;
    case Fault::UnwritableFolder:
        writeFile(target, oldBytes);
        if (disk) {
            QVERIFY2(disk->setReadOnly(true), "remounting the tmpfs read-only failed");
            expectedReason = reasonOf(EROFS);
        } else {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            expectedReason = reasonOf(EACCES);
        }
        break;
    case Fault::TargetIsFolder:
        QVERIFY(QDir().mkpath(QString::fromStdString(target) + "/inside"));
        expectedReason = reasonOf(EISDIR);
        break;
    case Fault::DiskFull:
        writeFile(target, oldBytes);
        newBytes.assign(std::size_t(1) << 20, 'n');
        expectedReason = reasonOf(ENOSPC);
        break;
    }
    const QStringList before = listing(folder);

    const FileStatus status = ReplaceFileAtomically(target, newBytes);

    QCOMPARE(status.error, expectedReason);
    QCOMPARE(listing(folder), before);
    QVERIFY(!QFileInfo::exists(root.path() + "/gone"));
    if (fault == Fault::TargetIsFolder)
        QVERIFY(QFileInfo(QString::fromStdString(target) + "/inside").isDir());
    else
        QCOMPARE(contentOf((folder + "/index.htm").toStdString()), oldBytes);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestFiles::readRefusesWhatIsNotASmallRegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::string>("expectedReason");
    QTest::newRow("pipe without a writer") << "fifo" << std::string("Not a regular file");
    QTest::newRow("device") << "device" << std::string("Not a regular file");
    QTest::newRow("folder") << "folder" << reasonOf(EISDIR);
    QTest::newRow("one byte over the limit")
        << "large" << std::string("Larger than the limit of 10 bytes");
    QTest::newRow("missing") << "missing" << reasonOf(ENOENT);
}

void TestFiles::readRefusesWhatIsNotASmallRegularFile() {
    QFETCH(QString, kind);
    QFETCH(std::string, expectedReason);
    QTemporaryDir dir;
    std::string path = pathIn(dir, "input");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    else if (kind == "device")
        path = "/dev/zero";
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(QString::fromStdString(path)));
    else if (kind == "large")
        writeFile(path, QByteArray(11, 'x'));

    const ReadResult read = ReadWholeFile(path, 10);

    QCOMPARE(read.status.error, expectedReason);
    QVERIFY(read.bytes.empty());
}

void TestFiles::readAcceptsFileOfExactlyTheLimit() {
    QTemporaryDir dir;
    const std::string path = pathIn(dir, "input");
    writeFile(path, "0123456789");
    const ReadResult read = ReadWholeFile(path, 10);
    QVERIFY2(read.status.ok(), read.status.error.c_str());
    QCOMPARE(read.bytes, std::string("0123456789"));
}

void TestFiles::createFileIfMissingLeavesExistingFile() {
    QTemporaryDir dir;
    const std::string path = pathIn(dir, "browser_dir.cv");
    QVERIFY(CreateFileIfMissing(path).ok());
    QCOMPARE(QFileInfo(QString::fromStdString(path)).size(), 0);
    writeFile(path, "kept");
    QVERIFY(CreateFileIfMissing(path).ok());
    QCOMPARE(contentOf(path), QByteArray("kept"));
}

void TestFiles::folderAndJoin_data() {
    QTest::addColumn<std::string>("path");
    QTest::addColumn<std::string>("folder");
    QTest::addColumn<std::string>("previewPath");

    QTest::newRow("document in a folder")
        << std::string("/web/index.htm") << std::string("/web") << std::string("/web/cv~temp.htm");
    QTest::newRow("document at the root")
        << std::string("/index.htm") << std::string("") << std::string("/cv~temp.htm");
    QTest::newRow("blanks in the folder")
        << std::string("/my web/a b.html") << std::string("/my web")
        << std::string("/my web/cv~temp.htm");
    QTest::newRow("backslash is part of a name here")
        << std::string("/web/C:\\x.htm") << std::string("/web") << std::string("/web/cv~temp.htm");
}

void TestFiles::folderAndJoin() {
    QFETCH(std::string, path);
    QFETCH(std::string, folder);
    QFETCH(std::string, previewPath);
    QCOMPARE(FolderOf(path), folder);
    QCOMPARE(JoinPath(FolderOf(path), "cv~temp.htm"), previewPath);
}

QTEST_APPLESS_MAIN(TestFiles)
#include "test_files.moc"
