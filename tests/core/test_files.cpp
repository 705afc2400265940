/*
 * Exercises file replacement, limited reading, file creation and path splitting against real
 * folders, links, pipes, devices and full or read-only disks. A replacement test usually sets up a
 * folder, makes the call, then compares the result, content, mode or owner, and the folder's
 * listing, where a leftover temporary file would show. Work that needs another user, a system call
 * filter or a sudden kill runs in a child process, because those changes cannot be taken back in
 * the test process. The umask belongs to the whole process, so tests that set it restore it before
 * their first check can return. Where the system or the user's rights do not allow a set-up, the
 * test skips with a reason.
 */
#include "ScratchMount.h"
#include "StandardMetaTypes.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "platform/Files.h"

#include <QTest>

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
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pagesmith;
using test::contentOf;
using test::listing;
using test::pathIn;
using test::writeFile;

namespace {

// Expected reasons are built from the error number, so the tests do not depend on the exact
// wording the system uses.
std::string reasonOf(int error) {
    return std::strerror(error);
}

// A file that gives bytes although its reported size is 0. The "self" part means whichever process
// opens it.
constexpr const char* OwnCommandLine = "/proc/self/cmdline";

// UnwritableFolder is staged in two ways, since root is not held back by permission bits: by a
// read-only mount for root and by folder permissions for others.
enum class Fault { MissingFolder, UnwritableFolder, TargetIsFolder, DiskFull };

// A child's exit status when the system cannot refuse unnamed files.
constexpr int CannotRefuse = 77;

// Follows symbolic links. For a missing path it records a failure but still returns, with a zeroed
// structure, so the calling test runs on until one of its own checks ends it.
struct stat statusOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        QTest::qFail(qPrintable(QString::fromStdString(path) + " is missing"), __FILE__, __LINE__);
    }
    return info;
}

// Where a symbolic link points, as it is written; "" for anything else.
std::string linkText(const QString& path) {
    char text[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    // readlink does not end the text with a zero byte, so the string is cut by the returned
    // length. The -1 for a missing path or an entry that is no link becomes "".
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

// A one-byte signal between a test and its child process.
class Pipe {
public:
    // When no pipe can be made, both ends become -1. Reads and writes then fail at once, so await
    // gives false instead of blocking.
    Pipe() {
        if (::pipe(m_ends) != 0) {
            m_ends[0] = m_ends[1] = -1;
        }
    }
    ~Pipe() {
        ::close(m_ends[0]);
        ::close(m_ends[1]);
    }
    // A copy would hold the same two descriptors, and the second destructor would close numbers
    // that may already belong to another file.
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
    // The child works on a copy of the memory, so changes it makes to captured variables never
    // reach the parent. Only the exit status comes back, and of that only the low 8 bits: -1
    // arrives as 255.
    const pid_t child = ::fork();
    // _exit skips destructors and exit handlers. Otherwise the child would remove the temporary
    // folder that the parent still uses and flush output buffered before the fork a second time.
    if (child == 0) {
        ::_exit(work());
    }
    return child;
}

// Waits again when a signal interrupts the call. The result is the raw wait status, to be taken
// apart with WIFEXITED and its relatives. Callers must rule out a child of -1 first, because
// waitpid takes -1 to mean any child.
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
    // The filter compares this first, since system call numbers differ between architectures.
    constexpr std::uint32_t Architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t Architecture = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    // O_TMPFILE contains the O_DIRECTORY bit. Taking it out leaves the part that marks an unnamed
    // file, so ordinary opens of folders, such as those for a listing, still pass.
    constexpr std::uint32_t Unnamed = O_TMPFILE & ~O_DIRECTORY;
    // The low half of openat's flags, on these little-endian machines.
    constexpr std::uint32_t Flags = offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t);
    // Jump operands count the instructions to skip. A foreign architecture reaches the first
    // ALLOW; any call but openat skips 4 and lands on the last ALLOW. For openat the flags are the
    // third argument, at offset 16 + 2 * 8 = 32; they are masked, and a match returns EOPNOTSUPP
    // while anything else skips 1 to the last ALLOW. Adding or removing an instruction means
    // recounting these jumps.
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
    // Without the no-new-privileges flag an ordinary user may not install a filter, so it has to
    // be set first. Neither step can be undone, which is why this belongs in a child process.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A child's exit status when it cannot become the other user.
constexpr int CannotBecomeOtherUser = 78;
constexpr const char* OtherUserName = "nobody";

// Runs work in a child process as the user "nobody", another person sharing the machine, with
// no umask; the child's exit code (-1 when it did not exit), CannotBecomeOtherUser where that
// user is missing or only root could become them.
int runAsOtherUser(const std::function<int()>& work) {
    const passwd* other = ::getpwnam(OtherUserName);
    if (other == nullptr) {
        return CannotBecomeOtherUser;
    }
    // Copied out at once, since getpwnam returns a record in storage that a later call may
    // overwrite.
    const uid_t user = other->pw_uid;
    const gid_t group = other->pw_gid;
    const pid_t child = startChild([&] {
        // The order matters: groups can be changed only while the process is still root, so setuid
        // comes last. Called by root, setuid replaces the real, effective and saved ids together,
        // and the child cannot go back. An ordinary user already fails at setgroups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) {
            return CannotBecomeOtherUser;
        }
        ::umask(0);
        // The result becomes the exit code, so work must not return 78 for a reason of its own.
        return work();
    });
    if (child < 0) {
        return -1;
    }
    const int status = waitFor(child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr const char* CannotBecomeOtherUserReason =
    "only root can act as another user (nobody) here";

uid_t otherUserId() {
    const passwd* other = ::getpwnam(OtherUserName);
    // chown takes -1 as "leave the owner alone", so a chown with this value does not reveal that
    // the user is missing. The child's CannotBecomeOtherUser status does.
    return other != nullptr ? other->pw_uid : static_cast<uid_t>(-1);
}

// A folder everyone may write, sticky as the system's temporary folder, inside one only its
// owner may change.
struct SharedFolder {
    // Must stay the first member, because the two after it are initialised from its path. Its
    // destructor removes the folder with all that the test put there.
    QTemporaryDir root;
    QString shared = root.filePath(QStringLiteral("shared"));
    std::string privateFile = pathIn(root, "private.htm");

    // A failed check in here returns from the constructor only; the test that declared the folder
    // is marked as failed but continues.
    SharedFolder() {
        QVERIFY(QDir().mkpath(shared));
        // QTemporaryDir makes its folder with mode 0700, which would keep the other user from
        // reaching the shared folder at all.
        QCOMPARE(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
        // Set by chmod because the umask would take bits away at creation. The leading 1 is the
        // sticky bit: everyone may add entries, but only an entry's owner, the folder's owner or
        // root may rename or remove one.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        writeFile(privateFile, "private");
        // With 0600 the other user can neither read nor write this file, so only a write made with
        // the person's own rights could change it.
        QCOMPARE(::chmod(privateFile.c_str(), 0600), 0);
    }
    std::string path(const char* name) const {
        return (shared + QLatin1Char('/') + QLatin1String(name)).toStdString();
    }
};

// The dangling link names made.htm beside the shared folder. That file does not exist, so writing
// through the link would create it and be noticed.
enum class Planted { LinkToPrivateFile, DanglingLink, PlainFile };
// Person is whoever runs the tests; OtherUser is the user that runAsOtherUser switches to.
enum class Planter { Person, OtherUser };

// Makes the planted entry at path; 0 when it was made.
int plant(Planted planted, const std::string& path, const SharedFolder& folder) {
    switch (planted) {
    case Planted::LinkToPrivateFile:
        return ::symlink(folder.privateFile.c_str(), path.c_str());
    case Planted::DanglingLink:
        return ::symlink(pathIn(folder.root, "made.htm").c_str(), path.c_str());
    case Planted::PlainFile: {
        // O_EXCL fails if anything has the name already, even a link, so success means that the
        // calling user made and owns the entry.
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        const bool written = file >= 0 && ::write(file, "planted", 7) == 7;
        ::close(file);
        // The umask may have narrowed the mode at creation, 0666 to 0644 under 022, so chmod sets
        // it again.
        return written && ::chmod(path.c_str(), 0666) == 0 ? 0 : 1;
    }
    }
    return 1;
}

} // namespace

// These declarations let the enums serve as test table columns. They have to stand outside any
// namespace and before the first addColumn that uses the types.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Planted)
Q_DECLARE_METATYPE(Planter)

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
    void sharedFolderFollowsOnlyTrustedEntries_data();
    void sharedFolderFollowsOnlyTrustedEntries();
    void nodeIsNeverReplaced_data();
    void nodeIsNeverReplaced();
    void fileThePersonMayNotWriteIsRefused_data();
    void fileThePersonMayNotWriteIsRefused();
    void someoneElsesFileIsNotHandedBack_data();
    void someoneElsesFileIsNotHandedBack();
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
    // Includes the zero byte, carriage return and line feed, so bytes cut at a zero or converted
    // as text would fail the comparison.
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    QTest::newRow("new file") << QByteArray() << QByteArray("<HTML>\r\n</HTML>");
    QTest::newRow("shorter replaces longer") << QByteArray(5000, 'x') << QByteArray("short");
    QTest::newRow("empty replaces text") << QByteArray("old text") << QByteArray();
    QTest::newRow("every byte value") << QByteArray("old") << everyByte;
    // 3 << 20 is 3145728 bytes, well under the 16 MiB limit that the test reads back with.
    QTest::newRow("several megabytes") << QByteArray("old") << QByteArray(3 << 20, 'm');
}

void TestFiles::replacedFileReadsBack() {
    QFETCH(QByteArray, oldBytes);
    QFETCH(QByteArray, newBytes);
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    // An empty oldBytes stands for no file at all, so the "new file" row starts from an empty
    // folder.
    if (!oldBytes.isEmpty()) {
        writeFile(target, oldBytes);
    }

    const Outcome status = ReplaceFileAtomically(target, newBytes.toStdString());

    QVERIFY2(status.ok(), status.reason.c_str());
    const ReadResult read = ReadWholeFile(target, std::size_t(16) << 20);
    QVERIFY2(read.status.ok(), read.status.reason.c_str());
    QCOMPARE(read.bytes, newBytes.toStdString());
    // The target must be the only entry, so a temporary file left behind would fail here.
    QCOMPARE(listing(dir.path()), QStringList{"index.htm"});
}

void TestFiles::replacementGetsOrdinaryPermissions() {
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    // Fixes the umask so that the result does not depend on the environment: 0666 without the bits
    // of 022 is 0644.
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
    // This row changes both owner and group, and its mode 0664 has a group write bit that umask
    // 022 would strip. Finding 0664 afterwards shows that the mode was set outright and not left
    // to the umask.
    QTest::newRow("someone else's, kept by root") << 0664u << true << true;
    // The new file differs in its group alone.
    QTest::newRow("in someone else's group, kept by root") << 0644u << false << true;
}

void TestFiles::replacementKeepsModeAndOwner() {
    QFETCH(uint, mode);
    QFETCH(bool, someoneElses);
    QFETCH(bool, othersGroup);
    if ((someoneElses || othersGroup) && ::geteuid() != 0) {
        QSKIP("only root may give a file to someone else");
    }
    // 0200 is the owner's write bit. For an ordinary user such a file is refused, which
    // fileThePersonMayNotWriteIsRefused covers.
    if ((mode & 0200u) == 0 && ::geteuid() != 0) {
        QSKIP("only root replaces a file without write permission");
    }
    QTemporaryDir dir;
    const std::string target = pathIn(dir, "index.htm");
    writeFile(target, "old page");
    QCOMPARE(::chmod(target.c_str(), mode), 0);
    // Read before the chown, so it holds the ids the file was created with. Those are expected
    // again wherever a column is false, since chown leaves an id of -1 unchanged.
    const struct stat before = statusOf(target);
    QCOMPARE(::chown(target.c_str(), someoneElses ? test::SomeoneElse : static_cast<uid_t>(-1),
                     othersGroup ? test::SomeoneElse : static_cast<gid_t>(-1)),
             0);
    const mode_t mask = ::umask(022);

    const Outcome status = ReplaceFileAtomically(target, "new page");
    ::umask(mask);

    QVERIFY2(status.ok(), status.reason.c_str());
    QCOMPARE(contentOf(target), QByteArray("new page"));
    const struct stat after = statusOf(target);
    // Compares permission bits only; st_mode also carries the file type.
    QCOMPARE(after.st_mode & 0777u, mode);
    QCOMPARE(after.st_uid, someoneElses ? test::SomeoneElse : before.st_uid);
    QCOMPARE(after.st_gid, othersGroup ? test::SomeoneElse : before.st_gid);
    QCOMPARE(listing(dir.path()), QStringList{"index.htm"});
}

void TestFiles::symbolicLinkIsWrittenThrough_data() {
    QTest::addColumn<QStringList>("links"); // name in site/ -> where it points, in order
    QTest::addColumn<bool>("targetExists");
    // The table is built before the test has its temporary folder, so <root> stands in the text
    // until the test replaces it.
    const QString absolute = QStringLiteral("<root>/store/page.htm");
    QTest::newRow("absolute link") << QStringList{"index.htm", absolute} << true;
    // A relative target counts from the folder that holds the link, here site/, and not from the
    // working directory.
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
        // 0640 differs from the 0644 that a new file gets under umask 022, so the later check can
        // tell a kept mode from a fresh one.
        QCOMPARE(::chmod(page.c_str(), 0640), 0);
    }
    // Takes the list in pairs. Two pairs make a chain: index.htm points to latest.htm, and that
    // points to the page.
    for (qsizetype at = 0; at + 1 < links.size(); at += 2) {
        const QString destination = QString(links[at + 1]).replace("<root>", root.path());
        QVERIFY(QFile::link(destination, site + QLatin1Char('/') + links[at]));
    }
    const QStringList siteBefore = listing(site);
    // Kept as text to prove that the link survives. If the new file took the link's own place,
    // linkText would return "" afterwards.
    const std::string chosenLink = linkText(site + QStringLiteral("/index.htm"));
    const std::string chosen = (site + QStringLiteral("/index.htm")).toStdString();
    const mode_t mask = ::umask(022);

    const Outcome status = ReplaceFileAtomically(chosen, "new page");
    ::umask(mask);

    QVERIFY2(status.ok(), status.reason.c_str());
    QCOMPARE(contentOf(page), QByteArray("new page"));
    // A missing target is created with the ordinary mode, 0644; an existing one keeps its 0640.
    QCOMPARE(statusOf(page).st_mode & 0777u, targetExists ? 0640u : 0644u);
    QCOMPARE(linkText(site + QStringLiteral("/index.htm")), chosenLink);
    QCOMPARE(listing(site), siteBefore);
    QCOMPARE(listing(store), QStringList{"page.htm"});
}

void TestFiles::linkLoopIsRefused() {
    QTemporaryDir dir;
    // The two links point at each other and no file stands behind them, so following them has to
    // end with ELOOP instead of going round forever.
    QVERIFY(QFile::link(QStringLiteral("b.htm"), dir.filePath(QStringLiteral("a.htm"))));
    QVERIFY(QFile::link(QStringLiteral("a.htm"), dir.filePath(QStringLiteral("b.htm"))));

    const Outcome status = ReplaceFileAtomically(pathIn(dir, "a.htm"), "page");

    QCOMPARE(status.reason, reasonOf(ELOOP));
    QCOMPARE(listing(dir.path()), (QStringList{"a.htm", "b.htm"}));
}

void TestFiles::sharedFolderFollowsOnlyTrustedEntries_data() {
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<Planter>("planter");
    QTest::addColumn<bool>("folderOfOtherUser");
    QTest::addColumn<QString>("refused"); // "link", "file", or "" when written

    // In this sticky folder, an entry of another user is refused, while the person's own entries
    // are written through or replaced. The last row is the exception: the link's owner also owns
    // the folder, and the link is followed.
    QTest::newRow("another user's link to the person's private file")
        << Planted::LinkToPrivateFile << Planter::OtherUser << false << "link";
    QTest::newRow("another user's dangling link")
        << Planted::DanglingLink << Planter::OtherUser << false << "link";
    QTest::newRow("another user's plain file")
        << Planted::PlainFile << Planter::OtherUser << false << "file";
    QTest::newRow("own link") << Planted::LinkToPrivateFile << Planter::Person << false << "";
    QTest::newRow("own dangling link") << Planted::DanglingLink << Planter::Person << false << "";
    QTest::newRow("own plain file") << Planted::PlainFile << Planter::Person << false << "";
    QTest::newRow("link of the folder's owner")
        << Planted::LinkToPrivateFile << Planter::OtherUser << true << "";
}

void TestFiles::sharedFolderFollowsOnlyTrustedEntries() {
    QFETCH(Planted, planted);
    QFETCH(Planter, planter);
    QFETCH(bool, folderOfOtherUser);
    QFETCH(QString, refused);
    const SharedFolder folder;
    const std::string chosen = folder.path("cv~temp.htm");
    const std::string made = pathIn(folder.root, "made.htm");
    // Giving the folder away needs root, so an ordinary user skips the row here.
    if (folderOfOtherUser && ::chown(QFile::encodeName(folder.shared).constData(), otherUserId(),
                                     static_cast<gid_t>(-1)) != 0) {
        QSKIP(CannotBecomeOtherUserReason);
    }
    if (planter == Planter::OtherUser) {
        // Planting happens in the child so that the entry belongs to the other user from the
        // start.
        const int planting = runAsOtherUser([&] { return plant(planted, chosen, folder); });
        if (planting == CannotBecomeOtherUser) {
            QSKIP(CannotBecomeOtherUserReason);
        }
        QCOMPARE(planting, 0);
    } else {
        QCOMPARE(plant(planted, chosen, folder), 0);
    }
    const QStringList before = listing(folder.shared);
    const std::string plantedLink = linkText(QString::fromStdString(chosen));
    struct stat plantedInfo {};
    // lstat describes the entry itself. stat would follow the link and report the file behind it.
    QCOMPARE(::lstat(chosen.c_str(), &plantedInfo), 0);
    // Has to be read before the save. The private file gives 0600 and a planted file 0666, while a
    // dangling link leads to a new file, which gets 0644 under the umask set next.
    const mode_t keptMode =
        planted == Planted::DanglingLink ? 0644u : statusOf(chosen).st_mode & 0777u;
    const mode_t mask = ::umask(022);

    const Outcome status = ReplaceFileAtomically(chosen, "new page");
    ::umask(mask);

    // Holds for both outcomes: no entry is added or lost, and a link still points where it did.
    QCOMPARE(listing(folder.shared), before);
    QCOMPARE(linkText(QString::fromStdString(chosen)), plantedLink);
    if (refused.isEmpty()) {
        QVERIFY2(status.ok(), status.reason.c_str());
        QCOMPARE(contentOf(chosen), QByteArray("new page"));
        QCOMPARE(statusOf(chosen).st_mode & 0777u, keptMode);
        // Rows that are written end here; the checks below are about refusals.
        return;
    }
    const std::string expected =
        refused == "link" ? "The symbolic link \"" + chosen +
                                "\" belongs to another user in a shared folder, where only your "
                                "own links are followed"
                          : "The file \"" + chosen +
                                "\" belongs to another user in a shared folder, where only your "
                                "own files are replaced";
    QCOMPARE(status.reason, expected);
    // The private file keeps its text and made.htm does not appear, so nothing was written through
    // the link before the refusal.
    QCOMPARE(contentOf(folder.privateFile), QByteArray("private"));
    QVERIFY(!QFileInfo::exists(QString::fromStdString(made)));
    struct stat after {};
    QCOMPARE(::lstat(chosen.c_str(), &after), 0);
    QCOMPARE(after.st_uid, plantedInfo.st_uid);
    QCOMPARE(after.st_mode, plantedInfo.st_mode);
    // Only a plain file holds this text; reading a planted link would lead to the file behind it.
    if (planted == Planted::PlainFile) {
        QCOMPARE(contentOf(chosen), QByteArray("planted"));
    }
}

void TestFiles::nodeIsNeverReplaced_data() {
    QTest::addColumn<mode_t>("type");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("pipe") << mode_t(S_IFIFO) << false;
    QTest::newRow("pipe behind a link") << mode_t(S_IFIFO) << true;
    QTest::newRow("device") << mode_t(S_IFCHR) << false;
    QTest::newRow("device behind a link") << mode_t(S_IFCHR) << true;
    QTest::newRow("socket") << mode_t(S_IFSOCK) << false;
}

void TestFiles::nodeIsNeverReplaced() {
    QFETCH(mode_t, type);
    QFETCH(bool, throughLink);
    QTemporaryDir dir;
    const std::string node = pathIn(dir, "node");
    // The numbers of /dev/null, made here so that a fault replaces nothing of the system's.
    if (::mknod(node.c_str(), type | 0666, type == S_IFCHR ? ::makedev(1, 3) : 0) != 0) {
        // Making a device node needs root, while pipes and sockets do not, so an ordinary user
        // normally loses just the device rows.
        QSKIP(qPrintable("cannot make the node here: " + QString::fromLocal8Bit(reasonOf(errno))));
    }
    // The rows with a link save through index.htm, so the type check must look at what the link
    // leads to and not at the link.
    const std::string chosen = throughLink ? pathIn(dir, "index.htm") : node;
    if (throughLink) {
        QCOMPARE(::symlink(node.c_str(), chosen.c_str()), 0);
    }
    const QStringList before = listing(dir.path());

    const Outcome status = ReplaceFileAtomically(chosen, "page");

    QCOMPARE(status.reason, std::string("Not a regular file"));
    QCOMPARE(listing(dir.path()), before);
    struct stat after {};
    QCOMPARE(::lstat(node.c_str(), &after), 0);
    // Masked down to the file type, because the umask may have narrowed the permission bits that
    // mknod was given.
    QCOMPARE(after.st_mode & S_IFMT, type);
}

void TestFiles::fileThePersonMayNotWriteIsRefused_data() {
    QTest::addColumn<bool>("ownFile");
    QTest::addColumn<uint>("mode");
    QTest::newRow("own file without write permission") << true << 0444u;
    QTest::newRow("another user's file the person may read") << false << 0644u;
}

// As the user "nobody", in a folder of their own: root writes whatever the mode says.
void TestFiles::fileThePersonMayNotWriteIsRefused() {
    QFETCH(bool, ownFile);
    QFETCH(uint, mode);
    QTemporaryDir root;
    const QString site = root.filePath(QStringLiteral("site"));
    const std::string target = (site + QStringLiteral("/doc.htm")).toStdString();
    QVERIFY(QDir().mkpath(site));
    QCOMPARE(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    // The other user owns the folder and could make or rename entries in it, so a refusal can only
    // come from the permissions of the file itself.
    if (::chown(QFile::encodeName(site).constData(), otherUserId(), static_cast<gid_t>(-1)) != 0) {
        QSKIP(CannotBecomeOtherUserReason);
    }
    // Another user's file is written here by the test process. The own file has to be made in the
    // child, so that it belongs to the user who then tries to replace it.
    if (!ownFile) {
        writeFile(target, "old page");
        QCOMPARE(::chmod(target.c_str(), mode), 0);
    }
    const std::string expected = "The file \"" + target + "\" is read-only";

    const int replacing = runAsOtherUser([&] {
        if (ownFile) {
            // The mode applies to later opens only, so this descriptor can write although the new
            // file is created as 0444.
            const int file = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            const bool written = file >= 0 && ::write(file, "old page", 8) == 8;
            ::close(file);
            if (!written) {
                return 2;
            }
        }
        const Outcome status = ReplaceFileAtomically(target, "new page");
        // Only an exit code gets back to the test, so the actual reason goes to stderr. That
        // stream is unbuffered, so the text is not lost when the child ends with _exit.
        std::fputs((status.reason + '\n').c_str(), stderr);
        // 1 means an unexpected reason, while the 2 above means that the old page could not be set
        // up.
        return status.reason == expected ? 0 : 1;
    });

    if (replacing == CannotBecomeOtherUser) {
        QSKIP(CannotBecomeOtherUserReason);
    }
    QCOMPARE(replacing, 0);
    QCOMPARE(listing(site), QStringList{"doc.htm"});
    QCOMPARE(contentOf(target), QByteArray("old page"));
}

void TestFiles::someoneElsesFileIsNotHandedBack_data() {
    QTest::addColumn<bool>("asOtherUser");
    QTest::newRow("another user replacing root's file that everyone may write") << true;
    QTest::newRow("root replacing the file of a shared folder's owner") << false;
}

// The replacement belongs to whoever wrote it, with the ordinary mode: had it kept the old owner
// or mode, someone else could rewrite what the person wrote.
void TestFiles::someoneElsesFileIsNotHandedBack() {
    QFETCH(bool, asOtherUser);
    // Both rows give the folder to another user, which takes root.
    if (::geteuid() != 0) {
        QSKIP(CannotBecomeOtherUserReason);
    }
    const SharedFolder folder;
    const std::string target = folder.path("doc.htm");
    QCOMPARE(::chown(QFile::encodeName(folder.shared).constData(), otherUserId(),
                     static_cast<gid_t>(-1)),
             0);
    if (asOtherUser) {
        // The chmod takes away the sticky bit and everyone's write permission. The other user can
        // still replace entries, being the folder's owner.
        QCOMPARE(::chmod(QFile::encodeName(folder.shared).constData(), 0755), 0);
        writeFile(target, "old page");
        // 0646 lets others write while differing from the expected 0644, so a mode carried over
        // from the old file would be noticed.
        QCOMPARE(::chmod(target.c_str(), 0646), 0);
    } else {
        // Here the folder stays sticky, and the planted file belongs to the folder's owner with
        // mode 0666. Root's replacement must keep neither that owner nor that mode.
        QCOMPARE(runAsOtherUser([&] { return plant(Planted::PlainFile, target, folder); }), 0);
    }
    const auto replace = [&] {
        // Set inside the lambda because runAsOtherUser clears the umask in its child; both ways of
        // running thus expect 0666 without 022, which is 0644.
        const mode_t mask = ::umask(022);
        const bool ok = ReplaceFileAtomically(target, "new page").ok();
        ::umask(mask);
        return ok ? 0 : 1;
    };

    const int replaced = asOtherUser ? runAsOtherUser(replace) : replace();

    QCOMPARE(replaced, 0);
    QCOMPARE(contentOf(target), QByteArray("new page"));
    // The new owner is the user who saved: the other user in the first row, root with id 0 in the
    // second.
    QCOMPARE(statusOf(target).st_uid, asOtherUser ? otherUserId() : 0u);
    QCOMPARE(statusOf(target).st_mode & 0777u, 0644u);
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
        // Taken between the two pieces, when the save has begun but the target is not yet
        // replaced.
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
    // The first pipe tells the parent that the save has begun. Nothing is ever sent through the
    // second, so the child blocks there and cannot finish before it is killed.
    Pipe midway;
    Pipe never;

    const pid_t child = startChild([&] {
        ReplaceFileAtomically(target, [&](ByteSink& sink) {
            // Four parts of 8 MiB give 32 MiB handed over before the signal. The fifth part, after
            // the wait, is not reached.
            const std::string part(std::size_t(8) << 20, 'p');
            for (int count = 0; count < 4; ++count) {
                sink.take(part);
            }
            midway.signal();
            // The child holds the pipe's write end open itself, so this read does not meet an end
            // of file and return early.
            never.await();
            sink.take(part);
        });
        return 0;
    });
    QVERIFY(child > 0);
    QVERIFY2(midway.await(), "the save did not get under way");
    // SIGKILL cannot be caught, so no clean-up code runs in the child; whatever the save was
    // writing has to vanish without its help.
    QCOMPARE(::kill(child, SIGKILL), 0);

    const int status = waitFor(child);
    // Makes sure that the child died from the kill and did not end before it, which would make the
    // checks below meaningless.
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
        // The filter lasts as long as the process, so it is installed in a child and the later
        // tests are unaffected.
        if (!refuseUnnamedFiles()) {
            return CannotRefuse;
        }
        qsizetype entriesWhileWriting = 0;
        const Outcome status = ReplaceFileAtomically(target, [&](ByteSink& sink) {
            sink.take("new ");
            entriesWhileWriting = listing(dir.path()).size();
            sink.take("page");
        });
        // Two entries are the target and the temporary file with a name. With an unnamed file the
        // count would be 1, so the 2 proves that the fallback really ran.
        return status.ok() && entriesWhileWriting == 2 ? 0 : 1;
    });
    QVERIFY(child > 0);

    const int status = waitFor(child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == CannotRefuse) {
        QSKIP("this system cannot make a process refuse unnamed files (seccomp)");
    }
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(listing(dir.path()), QStringList{"index.htm"});
    QCOMPARE(contentOf(target), QByteArray("new page"));
    // The fallback has to carry the old mode over as well.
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
    // Declared after root and therefore destroyed before it, while the folder it is mounted on
    // still exists.
    std::optional<test::ScratchMount> disk;
    // Root can write to a folder whatever its permission bits say, so for root an unwritable
    // folder needs a mount that can be made read-only.
    if (fault == Fault::DiskFull || (fault == Fault::UnwritableFolder && ::geteuid() == 0)) {
        disk.emplace(folder, 64 * 1024);
        if (!disk->mounted()) {
            QSKIP(qPrintable("cannot mount a small tmpfs for this fault: " + disk->failure()));
        }
    }
    std::string target = (folder + "/index.htm").toStdString();
    const QByteArray oldBytes = "<HTML>the old page</HTML>";
    std::string newBytes = "<HTML>the new page</HTML>";
    std::string expectedReason;

    switch (fault) {
    case Fault::MissingFolder:
        writeFile(target, oldBytes);
        // Only the target moves to a folder that does not exist. The old page stays in site/,
        // where the last checks look for it.
        target = (root.path() + "/gone/index.htm").toStdString();
        expectedReason = reasonOf(ENOENT);
        break;
    case Fault::UnwritableFolder:
        writeFile(target, oldBytes);
        if (disk) {
            // Has to follow the writing of the old page, which would itself fail on a read-only
            // mount.
            QVERIFY2(disk->setReadOnly(true), "remounting the tmpfs read-only failed");
            expectedReason = reasonOf(EROFS);
        } else {
            // Read and enter permission remain, so the folder can still be listed and its page
            // read, but no entry can be made in it.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            expectedReason = reasonOf(EACCES);
        }
        break;
    case Fault::TargetIsFolder:
        // The inner folder gives the test something to find afterwards, as proof that the target
        // was not removed or emptied.
        QVERIFY(QDir().mkpath(QString::fromStdString(target) + "/inside"));
        expectedReason = reasonOf(EISDIR);
        break;
    case Fault::DiskFull:
        writeFile(target, oldBytes);
        // 1 << 20 is 1048576 bytes, sixteen times the 64 KiB asked for at the mount, so the space
        // runs out while writing.
        newBytes.assign(std::size_t(1) << 20, 'n');
        expectedReason = reasonOf(ENOSPC);
        break;
    }
    // Listed after the fault is staged, since the set-up itself adds entries.
    const QStringList before = listing(folder);

    const Outcome status = ReplaceFileAtomically(target, newBytes);

    QCOMPARE(status.reason, expectedReason);
    QCOMPARE(listing(folder), before);
    // A missing folder has to be reported and not quietly created.
    QVERIFY(!QFileInfo::exists(root.path() + "/gone"));
    if (fault == Fault::TargetIsFolder) {
        QVERIFY(QFileInfo(QString::fromStdString(target) + "/inside").isDir());
    } else {
        // Uses the original path, because target points elsewhere in the missing folder case.
        QCOMPARE(contentOf((folder + "/index.htm").toStdString()), oldBytes);
    }
    // Gives write permission back, without which an ordinary user's temporary folder could not be
    // removed with its content.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestFiles::readRefusesWhatIsNotASmallRegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::string>("expectedReason");
    // A plain open for reading would wait here for a writer that never comes, so the refusal must
    // not depend on such an open returning.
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
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    } else if (kind == "device") {
        // This device gives zero bytes without end, so it is the file's type and not its length
        // that must stop the read.
        path = "/dev/zero";
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(QString::fromStdString(path)));
    } else if (kind == "large") {
        // 11 bytes against the limit of 10 is the smallest excess;
        // readAcceptsFileOfExactlyTheLimit checks the other side of that boundary.
        writeFile(path, QByteArray(11, 'x'));
    }

    const ReadResult read = ReadWholeFile(path, 10);

    QCOMPARE(read.status.reason, expectedReason);
    QVERIFY(read.bytes.empty());
    // The missing flag sets an absent file apart from the other failures, so it must be false for
    // all of those.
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
    // Measured when the table is built. The command line stays the same while the tests run, so
    // the test reads the same number of bytes.
    const auto length = static_cast<std::size_t>(contentOf(std::string(OwnCommandLine)).size());
    // Keeps the smaller limit, length - 1, above zero.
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
    // Confirms what the test rests on: with a reported size of 0, a limit compared with that size
    // alone would let any content through, so the bytes must be counted as they arrive.
    QCOMPARE(info.st_size, 0);

    const ReadResult read = ReadWholeFile(path, limit);

    if (fits) {
        QVERIFY2(read.status.ok(), read.status.reason.c_str());
        QCOMPARE(QByteArray::fromStdString(read.bytes), contentOf(path));
    } else {
        QCOMPARE(read.status.reason,
                 "Larger than the limit of " + std::to_string(limit) + " bytes");
        // A read that went past the limit must not hand back the part it already has.
        QVERIFY(read.bytes.empty());
    }
}

void TestFiles::createFileIfMissingLeavesExistingFile() {
    QTemporaryDir dir;
    const std::string path = pathIn(dir, "browser_dir.cv");
    QVERIFY(CreateFileIfMissing(path).ok());
    QCOMPARE(QFileInfo(QString::fromStdString(path)).size(), 0);
    writeFile(path, "kept");
    // The second call meets a file with content. It must succeed and leave "kept" in place, where
    // an open that truncates would empty it.
    QVERIFY(CreateFileIfMissing(path).ok());
    QCOMPARE(contentOf(path), QByteArray("kept"));
}

void TestFiles::folderAndJoin_data() {
    QTest::addColumn<std::string>("path");
    QTest::addColumn<std::string>("folder");
    QTest::addColumn<std::string>("previewPath");

    QTest::newRow("document in a folder")
        << std::string("/web/index.htm") << std::string("/web") << std::string("/web/cv~temp.htm");
    // The folder of a document at the root is the empty text, and joining a name to it must still
    // give a leading slash.
    QTest::newRow("document at the root")
        << std::string("/index.htm") << std::string("") << std::string("/cv~temp.htm");
    QTest::newRow("blanks in the folder")
        << std::string("/my web/a b.html") << std::string("/my web")
        << std::string("/my web/cv~temp.htm");
    // The literal holds one backslash. If it counted as a separator, the folder would come out as
    // "/web/C:" or similar instead of "/web".
    QTest::newRow("backslash is part of a name here")
        << std::string("/web/C:\\x.htm") << std::string("/web") << std::string("/web/cv~temp.htm");
}

void TestFiles::folderAndJoin() {
    QFETCH(std::string, path);
    QFETCH(std::string, folder);
    QFETCH(std::string, previewPath);
    QCOMPARE(FolderOf(path), folder);
    // Chains both functions: "/web/index.htm" gives "/web", and joining the preview name gives
    // "/web/cv~temp.htm".
    QCOMPARE(JoinPath(FolderOf(path), "cv~temp.htm"), previewPath);
}

// The generated moc code follows the class for the same build reason as in any .cpp file that
// defines a Q_OBJECT class.
PAGESMITH_TEST_APPLESS_MAIN(TestFiles)
#include "test_files.moc"
