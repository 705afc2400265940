/*
 * Keeps the edited page in a file that survives the program, and lets a later start take it over.
 * Ownership rests on flock: the first write picks a random stem and locks its lock file, and later
 * writes replace the page file beside it under the same lock. At a start, ClaimLeftPage goes
 * through the folder newest first and returns the first page whose lock it gets. The claim then
 * moves on by value into adopt, DiscardLeftPage or SetAsideLeftPage, so one RecoveryLock at a time
 * answers for a page file. ShareRecords and PageFingerprint work on page contents in memory and
 * touch no file.
 */
#include "settings/RecoveryFile.h"

#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagesmith {

namespace {

constexpr std::string_view FolderName = "pagesmith";
constexpr std::string_view StemStart = "page-";
constexpr std::string_view PageEnding = ".json";
constexpr std::string_view LockEnding = ".lock";
constexpr std::string_view SetAsideEnding = ".unreadable";
constexpr int NameAttempts = 100;
constexpr std::size_t RandomLetters = 6;
constexpr int SetAsideAttempts = 1000;
// A page file holds the page's texts and little else: a page file's bound with room for escapes.
constexpr std::size_t MaxRecoveryBytes = std::size_t{1} << 30;

constexpr int LockOpenFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;

// Swaps the ending: "page-Ab12Cd.json" gives "page-Ab12Cd.lock". The name must end in PageEnding,
// since its last five characters are cut off unchecked.
std::string lockFileOf(std::string_view pageFile) {
    return std::string(pageFile.substr(0, pageFile.size() - PageEnding.size())).append(LockEnding);
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Locks the lock file at path, creating it when missing; -1 when another program holds it or
// it cannot be had. A lock file removed between the open and the lock is no lock.
int lockAt(const std::string& path, int extraFlags) {
    const int fd = ::open(path.c_str(), LockOpenFlags | extraFlags, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat held {};
    struct stat named {};
    // The lock belongs to the opened file, not to its name. Comparing inode and device shows
    // whether the path still leads to that file; otherwise two programs could each hold a lock for
    // one page, one of them on a file already removed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
        ::lstat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string randomStem(std::mt19937& generator) {
    static constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Both bounds are inclusive, hence the minus one: indexes 0 to 61 for 62 letters.
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::string stem(StemStart);
    for (std::size_t letter = 0; letter < RandomLetters; ++letter) {
        stem += Letters[pick(generator)];
    }
    return stem;
}

Outcome makePrivateFolder(const std::string& folder) {
    std::error_code error;
    // True only when the folder was newly made, so the permissions of a folder that already stood
    // are left as they are.
    if (std::filesystem::create_directories(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    if (error) {
        return Outcome{error.message()};
    }
    return {};
}

struct PageEntry {
    std::string path;
    std::time_t savedAt = 0;
};

// The length test asks for at least one character between start and ending: "page-.json", ten
// characters, is turned down. Lock files and files set aside fail on their ending.
bool isPageFileName(std::string_view name) {
    return name.starts_with(StemStart) && name.ends_with(PageEnding) &&
           name.size() > StemStart.size() + PageEnding.size();
}

// The page files of the folder (regular files only), newest first.
std::vector<PageEntry> pageFilesIn(const std::string& folder) {
    std::vector<PageEntry> pages;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return pages;
    }
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (!isPageFileName(name)) {
            continue;
        }
        std::string path = JoinPath(folder, name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            pages.push_back({std::move(path), info.st_mtime});
        }
    }
    ::closedir(directory);
    // Equal times fall back to the path, so the order does not depend on how the directory lists
    // its entries.
    std::sort(pages.begin(), pages.end(), [](const PageEntry& a, const PageEntry& b) {
        return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.path < b.path;
    });
    return pages;
}

// The old hash enters each step, so the order in which values are mixed matters. std::hash
// promises equal results only within one run of a program, so the outcome is not for storing.
template <typename Value> void mix(std::uint64_t& hash, const Value& value) {
    // The combining step of boost's hash_combine, widened to 64 bits.
    hash ^= std::hash<Value>{}(value) + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
}

} // namespace

// An empty state folder is passed on unjoined, because takeLock and ClaimLeftPage test for the
// empty string.
std::string RecoveryFolder(const char* xdgStateHome, const char* home) {
    const std::string stateHome = XdgUserFolder(xdgStateHome, home, ".local/state");
    return stateHome.empty() ? stateHome : JoinPath(stateHome, FolderName);
}

RecoveryLock::RecoveryLock(RecoveryLock&& other) noexcept
    : m_pageFile(std::move(other.m_pageFile)), m_fd(std::exchange(other.m_fd, -1)) {}

RecoveryLock& RecoveryLock::operator=(RecoveryLock&& other) noexcept {
    if (this != &other) {
        // Has to come before the path is overwritten: release derives the name of the lock file to
        // remove from m_pageFile.
        release();
        m_pageFile = std::move(other.m_pageFile);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

RecoveryLock::~RecoveryLock() {
    release();
}

// The lock file goes first: whoever opens it after that makes a new one, which locks at once.
void RecoveryLock::release() {
    // A default-made or moved-from lock holds -1 and removes nothing, so a claim handed on leaves
    // its lock file in place.
    if (m_fd < 0) {
        return;
    }
    ::unlink(lockFileOf(m_pageFile).c_str());
    ::close(std::exchange(m_fd, -1));
}

RecoveryFile::RecoveryFile(std::string folder) : m_folder(std::move(folder)) {}

// A stem of its own: a lock file made new, beside which no page file stands (a program that
// closed left its page file without a lock file).
Outcome RecoveryFile::takeLock() {
    if (m_folder.empty()) {
        return Outcome{"No folder for it is known: neither XDG_STATE_HOME nor HOME is set"};
    }
    if (Outcome made = makePrivateFolder(m_folder); !made.ok()) {
        return made;
    }
    // Seeded once for each thread, then carried on from call to call.
    thread_local std::mt19937 generator(std::random_device{}());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string stem = JoinPath(m_folder, randomStem(generator));
        const std::string lockFile = stem + std::string(LockEnding);
        // O_EXCL makes the open fail with EEXIST when the lock file already stands, so a stem in
        // use is passed over for another.
        const int fd = lockAt(lockFile, O_EXCL);
        if (fd < 0 && errno != EEXIST && errno != EWOULDBLOCK) {
            return SystemFailure(errno);
        }
        if (fd < 0) {
            continue;
        }
        // Owned before the page file is looked for: if one stands there, the destructor removes
        // the new lock file and the loop tries another stem.
        RecoveryLock lock(stem + std::string(PageEnding), fd);
        if (!exists(lock.pageFile())) {
            m_lock = std::move(lock);
            return {};
        }
    }
    return SystemFailure(EEXIST);
}

Outcome RecoveryFile::write(const ByteSource& source) {
    if (!m_lock.held()) {
        if (Outcome locked = takeLock(); !locked.ok()) {
            return locked;
        }
    }
    Outcome written = ReplaceFileAtomically(m_lock.pageFile(), source);
    // Once true, a failed write does not clear it: a page file from an earlier write may still
    // stand, and discard has to remove it.
    m_written = m_written || written.ok();
    return written;
}

Outcome RecoveryFile::write(std::string_view pageJson) {
    return write([pageJson](ByteSink& sink) { sink.take(pageJson); });
}

// A file already gone counts as removed. The lock is kept, so the next write uses the same name
// again; after a failure m_written stays true and a further call tries again.
Outcome RecoveryFile::discard() {
    if (!m_written) {
        return {};
    }
    if (::unlink(m_lock.pageFile().c_str()) != 0 && errno != ENOENT) {
        return SystemFailure(errno);
    }
    m_written = false;
    return {};
}

void RecoveryFile::adopt(RecoveryLock lock) {
    // Must run while m_lock still names the old page file. The assignment after it then removes
    // the old lock file and closes its descriptor.
    static_cast<void>(discard());
    m_lock = std::move(lock);
    m_written = true;
}

std::optional<LeftPage> ClaimLeftPage(const std::string& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    for (PageEntry& page : pageFilesIn(folder)) {
        // Without O_EXCL a missing lock file is made, so a page left without one can be claimed
        // too. A page this program holds is skipped like another's, since flock also refuses a
        // second open within one process.
        const int fd = lockAt(lockFileOf(page.path), 0);
        if (fd < 0) {
            continue;
        }
        RecoveryLock lock(std::move(page.path), fd);
        // Its program may have discarded it just before it ended.
        if (exists(lock.pageFile())) {
            return LeftPage{std::move(lock), page.savedAt};
        }
    }
    return std::nullopt;
}

LeftPageText ReadLeftPage(const LeftPage& page) {
    ReadResult read = ReadWholeFile(page.lock.pageFile(), MaxRecoveryBytes);
    return {std::move(read.bytes), std::move(read.status)};
}

// The page file goes while the lock is still held; destroying the parameter afterwards removes the
// lock file.
void DiscardLeftPage(LeftPage page) {
    ::unlink(page.lock.pageFile().c_str());
}

// A hard link under the new name first: unlike a rename, it never replaces a file set aside
// before.
std::string SetAsideLeftPage(LeftPage page) {
    const std::string& from = page.lock.pageFile();
    for (int attempt = 1; attempt <= SetAsideAttempts; ++attempt) {
        std::string to = from + std::string(SetAsideEnding);
        if (attempt > 1) {
            to += "-" + std::to_string(attempt);
        }
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return to;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return from;
}

SharedRecords ShareRecords(const ElementList& list, const SharedRecords& before) {
    SharedRecords shared(static_cast<std::size_t>(list.Count) + 1);
    for (std::size_t index = 0; index < shared.size(); ++index) {
        const ElementRecord& live = list.Items[index];
        // For index 0, index - 1 wraps to the largest size_t and fails the bounds test. With A, B,
        // C before and A, X, B, C now, X is copied, while B at 2 and C at 3 are found one place
        // down.
        for (const std::size_t place : {index, index - 1, index + 1}) {
            if (place < before.size() && *before[place] == live) {
                shared[index] = before[place];
                break;
            }
        }
        if (!shared[index]) {
            shared[index] = std::make_shared<const ElementRecord>(live);
        }
    }
    return shared;
}

std::uint64_t PageFingerprint(const PageView& page) {
    std::uint64_t hash = 0;
    mix(hash, page.Records.size());
    // Starts at 1, so a change in record 0 alone does not alter the fingerprint. Equal pages give
    // equal values, but different pages may also meet in one value.
    for (std::size_t position = 1; position < page.Records.size(); ++position) {
        const ElementRecord& record = *page.Records[position];
        mix(hash, static_cast<int>(record.Kind));
        for (const auto slot : ValueSlots) {
            mix(hash, std::string_view(record.*slot));
        }
    }
    const DocumentSettings& settings = *page.Settings;
    for (const std::string* text : {&settings.Title, &settings.MetaName, &settings.MetaContent,
                                    &settings.MetaUrl, &settings.MetaHttpEquiv}) {
        mix(hash, std::string_view(*text));
    }
    for (const ColorValue color :
         {settings.BackgroundColor, settings.TextColor, settings.UnvisitedLinkColor,
          settings.VisitedLinkColor, settings.ClickedLinkColor}) {
        mix(hash, color);
    }
    return hash;
}

} // namespace pagesmith
