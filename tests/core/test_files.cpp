#include "ScratchMount.h"
#include "TestFiles.h"
#include "platform/Files.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

constexpr const char* OwnCommandLine = "/proc/self/cmdline";

enum class Fault { MissingFolder, UnwritableFolder, TargetIsFolder, DiskFull };

// An owner and group no test user has.
constexpr uid_t SomeoneElse = 4321;
// A child's exit status when the system cannot refuse unnamed files.
constexpr int CannotRefuse = 77;

struct stat statusOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        QTest::qFail(qPrintable(QString::fromStdString(path) + " is missing"), __FILE__, __LINE__);
    return info;
}

// Where a symbolic link points, as it is written; "" for anything else.
std::string linkText(const QString& path) {
    char text[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

// A one-byte signal between a test and its child process.
class Pipe {
public:
    Pipe() {
        if (::pipe(m_ends) != 0)
            m_ends[0] = m_ends[1] = -1;
    }
    ~Pipe() {
        ::close(m_ends[0]);
        ::close(m_ends[1]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void signal() {
        const char byte = 's';
        static_cast<void>(::write(m_ends[1], &byte, 1) == 1);
    }
    // Waits for the signal; false when it cannot come.
    bool await() {
        char byte = 0;
        return ::read(m_ends[0], &byte, 1) == 1;
    }

private:
    int m_ends[2];
};

// Runs work in a child process that ends with work's result; -1 when no child could be made.
pid_t startChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    return child;
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Makes the system refuse this process's opens of unnamed files, as a file system without them
// does. False where it cannot.
bool refuseUnnamedFiles() {
#if defined(__x86_64__)
    constexpr std::uint32_t Architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t Architecture = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    constexpr std::uint32_t Unnamed = O_TMPFILE & ~O_DIRECTORY;
    // The low half of openat's flags, on these little-endian machines.
    constexpr std::uint32_t Flags = offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Architecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Flags),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, Unnamed),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Unnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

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
    void replacementKeepsModeAndOwner_data();
    void replacementKeepsModeAndOwner();
    void symbolicLinkIsWrittenThrough_data();
    void symbolicLinkIsWrittenThrough();
    void linkLoopIsRefused();
    void saveUnderWayShowsNoTemporaryFile();
    void killedSaveLeavesNoTemporaryFile();
    void refusedUnnamedFileFallsBackToNamedOne();
    void failedReplacementKeepsOldFile_data();
    void failedReplacementKeepsOldFile();
    void readRefusesWhatIsNotASmallRegularFile_data();
    void readRefusesWhatIsNotASmallRegularFile();
    void readAcceptsFileOfExactlyTheLimit();
    void readTakesWhatAFileGivesBeyondItsSize_data();
    void readTakesWhatAFileGivesBeyondItsSize();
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

    const Outcome status = ReplaceFileAtomically(target, newBytes.toStdString());

    QVERIFY2(status.ok(), status.reason.c_str());
    const ReadResult read = ReadWholeFile(target, std::size_t(16) << 20);
    QVERIFY2(read.status.ok(), read.status.reason.c_str());
    QCOMPARE(read.bytes, newBytes.toStdString());
    QCOMPARE(listing(dir.path()), QStringList{"index.htm"});
}

void TestFiles::replacementGetsOrdinaryPermissions() {
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    const mode_t mask = ::umask(022);

    const Outcome status = ReplaceFileAtomically(target, "page");
    ::umask(mask);

    QVERIFY2(status.ok(), status.reason.c_str());
    struct stat info {};
    QCOMPARE(::stat(target.c_str(), &info), 0);
    QCOMPARE(info.st_mode & 0777u, 0644u);
}

void TestFiles::replacementKeepsModeAndOwner_data() {
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("someoneElses");
    QTest::addColumn<bool>("othersGroup");
    QTest::newRow("group may read") << 0640u << false << false;
    QTest::newRow("private") << 0600u << false << false;
    QTest::newRow("executable") << 0755u << false << false;
    QTest::newRow("read-only") << 0444u << false << false;
    QTest::newRow("someone else's, kept by root") << 0664u << true << true;
    // The new file differs in its group alone.
    QTest::newRow("in someone else's group, kept by root") << 0644u << false << true;
}

void TestFiles::replacementKeepsModeAndOwner() {
    QFETCH(uint, mode);
    QFETCH(bool, someoneElses);
    QFETCH(bool, othersGroup);
    if ((someoneElses || othersGroup) && ::geteuid() != 0)
        QSKIP("only root may give a file to someone else");
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    writeFile(target, "old page");
    QCOMPARE(::chmod(target.c_str(), mode), 0);
    const struct stat before = statusOf(target);
    QCOMPARE(::chown(target.c_str(), someoneElses ? SomeoneElse : static_cast<uid_t>(-1),
                     othersGroup ? SomeoneElse : static_cast<gid_t>(-1)),
             0);
    const mode_t mask = ::umask(022);

    const Outcome status = ReplaceFileAtomically(target, "new page");
    ::umask(mask);

    QVERIFY2(status.ok(), status.reason.c_str());
    QCOMPARE(contentOf(target), QByteArray("new page"));
    const struct stat after = statusOf(target);
    QCOMPARE(after.st_mode & 0777u, mode);
    QCOMPARE(after.st_uid, someoneElses ? SomeoneElse : before.st_uid);
    QCOMPARE(after.st_gid, othersGroup ? SomeoneElse : before.st_gid);
    QCOMPARE(listing(dir.path()), QStringList{"index.htm"});
}

void TestFiles::symbolicLinkIsWrittenThrough_data() {
    QTest::addColumn<QStringList>("links"); // name in site/ -> where it points, in order
    QTest::addColumn<bool>("targetExists");
    const QString absolute = QStringLiteral("<root>/store/page.htm");
    QTest::newRow("absolute link") << QStringList{"index.htm", absolute} << true;
    QTest::newRow("relative link") << QStringList{"index.htm", "../store/page.htm"} << true;
    QTest::newRow("link to a link")
        << QStringList{"index.htm", "latest.htm", "latest.htm", absolute} << true;
    QTest::newRow("link to a missing file")
        << QStringList{"index.htm", "../store/page.htm"} << false;
}

void TestFiles::symbolicLinkIsWrittenThrough() {
    QFETCH(QStringList, links);
    QFETCH(bool, targetExists);
    QTemporaryDir root;
    const QString site = root.filePath(QStringLiteral("site"));
    const QString store = root.filePath(QStringLiteral("store"));
    QVERIFY(QDir().mkpath(site) && QDir().mkpath(store));
    const std::string page = (store + QStringLiteral("/page.htm")).toStdString();
    if (targetExists) {
        writeFile(page, "old page");
        QCOMPARE(::chmod(page.c_str(), 0640), 0);
    }
    for (qsizetype at = 0; at + 1 < links.size(); at += 2) {
        const QString destination = QString(links[at + 1]).replace("<root>", root.path());
        QVERIFY(QFile::link(destination, site + QLatin1Char('/') + links[at]));
    }
    const QStringList siteBefore = listing(site);
    const std::string chosenLink = linkText(site + QStringLiteral("/index.htm"));
    const std::string chosen = (site + QStringLiteral("/index.htm")).toStdString();
    const mode_t mask = ::umask(022);

    const Outcome status = ReplaceFileAtomically(chosen, "new page");
    ::umask(mask);

    QVERIFY2(status.ok(), status.reason.c_str());
    QCOMPARE(contentOf(page), QByteArray("new page"));
    QCOMPARE(statusOf(page).st_mode & 0777u, targetExists ? 0640u : 0644u);
    QCOMPARE(linkText(site + QStringLiteral("/index.htm")), chosenLink);
    QCOMPARE(listing(site), siteBefore);
    QCOMPARE(listing(store), QStringList{"page.htm"});
}

void TestFiles::linkLoopIsRefused() {
    QTemporaryDir dir;
    QVERIFY(QFile::link(QStringLiteral("b.htm"), dir.filePath(QStringLiteral("a.htm"))));
    QVERIFY(QFile::link(QStringLiteral("a.htm"), dir.filePath(QStringLiteral("b.htm"))));

    const Outcome status = ReplaceFileAtomically(pathIn(dir, "a.htm"), "page");

    QCOMPARE(status.reason, reasonOf(ELOOP));
    QCOMPARE(listing(dir.path()), (QStringList{"a.htm", "b.htm"}));
}

// The new bytes are written into a file without a name, so that there is nothing to leave
// behind if the program dies before the file takes the target's place.
void TestFiles::saveUnderWayShowsNoTemporaryFile() {
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    writeFile(target, "old page");
    QStringList seenWhileWriting;

    const Outcome status = ReplaceFileAtomically(target, [&](ByteSink& sink) {
        sink.take("new ");
        seenWhileWriting = listing(dir.path());
        sink.take("page");
    });

    QVERIFY2(status.ok(), status.reason.c_str());
    QCOMPARE(seenWhileWriting, QStringList{"index.htm"});
    QCOMPARE(contentOf(target), QByteArray("new page"));
}

void TestFiles::killedSaveLeavesNoTemporaryFile() {
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    writeFile(target, "old page");
    Pipe midway;
    Pipe never;

    const pid_t child = startChild([&] {
        ReplaceFileAtomically(target, [&](ByteSink& sink) {
            const std::string part(std::size_t(8) << 20, 'p');
            for (int count = 0; count < 4; ++count)
                sink.take(part);
            midway.signal();
            never.await();
            sink.take(part);
        });
        return 0;
    });
    QVERIFY(child > 0);
    QVERIFY2(midway.await(), "the save did not get under way");
    QCOMPARE(::kill(child, SIGKILL), 0);

    const int status = waitFor(child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(listing(dir.path()), QStringList{"index.htm"});
    QCOMPARE(contentOf(target), QByteArray("old page"));
}

// Where the file system has no unnamed files, a hidden file with a random name serves, and is
// gone once it has taken the target's place.
void TestFiles::refusedUnnamedFileFallsBackToNamedOne() {
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    writeFile(target, "old page");
    QCOMPARE(::chmod(target.c_str(), 0640), 0);

    const pid_t child = startChild([&] {
        if (!refuseUnnamedFiles())
            return CannotRefuse;
        qsizetype entriesWhileWriting = 0;
        const Outcome status = ReplaceFileAtomically(target, [&](ByteSink& sink) {
            sink.take("new ");
            entriesWhileWriting = listing(dir.path()).size();
            sink.take("page");
        });
        return status.ok() && entriesWhileWriting == 2 ? 0 : 1;
    });
    QVERIFY(child > 0);

    const int status = waitFor(child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == CannotRefuse)
        QSKIP("this system cannot make a process refuse unnamed files (seccomp)");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(listing(dir.path()), QStringList{"index.htm"});
    QCOMPARE(contentOf(target), QByteArray("new page"));
    QCOMPARE(statusOf(target).st_mode & 0777u, 0640u);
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

    const Outcome status = ReplaceFileAtomically(target, newBytes);

    QCOMPARE(status.reason, expectedReason);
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

    QCOMPARE(read.status.reason, expectedReason);
    QVERIFY(read.bytes.empty());
    QCOMPARE(read.missing, kind == "missing");
}

void TestFiles::readAcceptsFileOfExactlyTheLimit() {
    QTemporaryDir dir;
    const std::string path = pathIn(dir, "input");
    writeFile(path, "0123456789");
    const ReadResult read = ReadWholeFile(path, 10);
    QVERIFY2(read.status.ok(), read.status.reason.c_str());
    QCOMPARE(read.bytes, std::string("0123456789"));
}

// The files of /proc report no size.
void TestFiles::readTakesWhatAFileGivesBeyondItsSize_data() {
    QTest::addColumn<std::size_t>("limit");
    QTest::addColumn<bool>("fits");
    const auto length = static_cast<std::size_t>(contentOf(std::string(OwnCommandLine)).size());
    QVERIFY(length > 1);
    QTest::newRow("within the limit") << length << true;
    QTest::newRow("past the limit") << length - 1 << false;
}

void TestFiles::readTakesWhatAFileGivesBeyondItsSize() {
    QFETCH(std::size_t, limit);
    QFETCH(bool, fits);
    const std::string path = OwnCommandLine;
    struct stat info {};
    QCOMPARE(::stat(path.c_str(), &info), 0);
    QCOMPARE(info.st_size, 0);

    const ReadResult read = ReadWholeFile(path, limit);

    if (fits) {
        QVERIFY2(read.status.ok(), read.status.reason.c_str());
        QCOMPARE(QByteArray::fromStdString(read.bytes), contentOf(path));
    } else {
        QCOMPARE(read.status.reason,
                 "Larger than the limit of " + std::to_string(limit) + " bytes");
        QVERIFY(read.bytes.empty());
    }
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
