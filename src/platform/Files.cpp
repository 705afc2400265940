#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagesmith {

namespace {

// Flags for every open: no terminal takes us over, no descriptor leaks into the browser, and a
// pipe or device never blocks the open itself.
constexpr int CommonOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr mode_t NewFileMode = 0666; // narrowed by the umask
constexpr int TemporaryNameAttempts = 100;
// The system's own limit on symbolic links followed in one path.
constexpr int MaxLinksFollowed = 40;
// Leaves room for the dot and the random ending within a file name's usual limit of 255 bytes.
constexpr std::size_t TemporaryNameStemLength = 200;
constexpr std::size_t RandomSuffixLength = 8;
// What a read grows by at least when a file holds more than it reported.
constexpr std::size_t MinimumReadGrowth = 65536;

Outcome failure(std::string reason) {
    return Outcome{std::move(reason)};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }
    // Closes now, so that a late write error (network or full disks) is seen.
    Outcome close() {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0 ? Outcome{} : SystemFailure(errno);
    }

private:
    int m_fd;
};

Outcome requireRegularFile(int fd, struct stat& info) {
    if (::fstat(fd, &info) != 0) {
        return SystemFailure(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return SystemFailure(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return failure("Not a regular file");
    }
    return {};
}

Outcome tooLarge(std::size_t maxBytes) {
    return failure("Larger than the limit of " + std::to_string(maxBytes) + " bytes");
}

Outcome writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return SystemFailure(errno);
        }
        if (written == 0) {
            return SystemFailure(ENOSPC);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Reads straight into bytes, sized by what the file reports and one byte more. A file that gives
// exactly its size when offered more has been read whole, so the read that would find its end is
// spared; only a file that grows, or reports no size (those of /proc), makes bytes grow.
Outcome readAll(int fd, std::size_t maxBytes, std::size_t reported, std::string& bytes) {
    std::size_t filled = 0;
    bytes.resize(std::min(reported, maxBytes) + 1);
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return SystemFailure(errno);
        }
        filled += static_cast<std::size_t>(got);
        if (filled > maxBytes) {
            return tooLarge(maxBytes);
        }
        if (got == 0 || filled == reported) {
            bytes.resize(filled);
            return {};
        }
        if (filled == bytes.size()) {
            bytes.resize(std::min(std::max(2 * filled, MinimumReadGrowth), maxBytes + 1));
        }
    }
}

std::size_t nameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string_view::npos ? 0 : separator + 1;
}

void appendRandomSuffix(std::string& name, std::mt19937& generator) {
    static constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    for (std::size_t letter = 0; letter < RandomSuffixLength; ++letter) {
        name += Letters[pick(generator)];
    }
}

// Tries hidden names made from the target's name (in its folder) with random endings until
// make(name) succeeds or fails for another reason than the name being taken; the name tried last
// is left in name.
template <typename Make>
Outcome makeWithFreeName(std::string_view targetName, std::string& name, Make make) {
    const std::string_view stem = targetName.substr(0, TemporaryNameStemLength);
    name.clear();
    name.reserve(stem.size() + 2 + RandomSuffixLength);
    name.append(1, '.').append(stem).append(1, '.');
    const std::size_t prefixLength = name.size();
    // Seeded once: seeding anew for every save cost more than the rest of the name.
    thread_local std::mt19937 generator(std::random_device{}());
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        name.resize(prefixLength);
        appendRandomSuffix(name, generator);
        if (make(name)) {
            return {};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    const int reason = errno;
    name.clear();
    return SystemFailure(reason);
}

std::string folderOf(const std::string& path) {
    const std::size_t start = nameStart(path);
    return start == 0 ? std::string(".") : path.substr(0, start);
}

// A folder where everyone may make files and the sticky bit guards each file for its owner, as
// the system's temporary folder.
bool isSharedFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// What another user plants in a shared folder is not theirs to point at or hand over; as the
// kernel's protected_symlinks and protected_regular, the folder's owner may.
bool isTrustedIn(const struct stat& entry, const struct stat& folder) {
    return !isSharedFolder(folder) || entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

// The file a save replaces, found without trusting a path twice: its folder is held open, so the
// checks, the temporary file and the rename all happen in the same folder.
struct Target {
    Descriptor folder{-1};
    struct stat folderInfo {};
    std::string name;
    std::string path;    // as it is shown: the file a symbolic link leads to
    struct stat info {}; // all zero when there is no file yet
};

Outcome openFolderOf(const std::string& path, Target& target) {
    const std::size_t start = nameStart(path);
    target.path = path;
    target.name = start == path.size() ? std::string(".") : path.substr(start);
    target.folder.reset(::open(folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!target.folder.valid() || ::fstat(target.folder.get(), &target.folderInfo) != 0) {
        return SystemFailure(errno);
    }
    return {};
}

Outcome readLink(const Target& link, std::string& destination) {
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(link.folder.get(), link.name.c_str(), text, sizeof text);
    if (length < 0) {
        return SystemFailure(errno);
    }
    if (static_cast<std::size_t>(length) == sizeof text) {
        return SystemFailure(ENAMETOOLONG);
    }
    destination.assign(text, static_cast<std::size_t>(length));
    return {};
}

// Follows the symbolic links that path names, so that a save replaces the link's target and keeps
// the link; a link another user planted in a shared folder is refused. A missing file is left
// for the write to create.
Outcome locateTarget(const std::string& path, Target& target) {
    std::string current = path;
    for (int followed = 0;; ++followed) {
        if (Outcome opened = openFolderOf(current, target); !opened.ok()) {
            return opened;
        }
        if (::fstatat(target.folder.get(), target.name.c_str(), &target.info,
                      AT_SYMLINK_NOFOLLOW) != 0) {
            target.info = {};
            return errno == ENOENT ? Outcome{} : SystemFailure(errno);
        }
        if (!S_ISLNK(target.info.st_mode)) {
            return {};
        }
        if (followed == MaxLinksFollowed) {
            return SystemFailure(ELOOP);
        }
        if (!isTrustedIn(target.info, target.folderInfo)) {
            return failure("The symbolic link " + InQuotes(current) +
                           " belongs to another user in a shared folder, where only your own "
                           "links are followed");
        }
        std::string destination;
        if (Outcome read = readLink(target, destination); !read.ok()) {
            return read;
        }
        current = destination.starts_with('/')
                      ? std::move(destination)
                      : current.substr(0, nameStart(current)).append(destination);
    }
}

bool exists(const Target& target) {
    return target.info.st_mode != 0;
}

// Only a regular file is replaced, and only one the person may write.
Outcome mayReplace(const Target& target) {
    if (!exists(target)) {
        return {};
    }
    if (S_ISDIR(target.info.st_mode)) {
        return SystemFailure(EISDIR);
    }
    if (!S_ISREG(target.info.st_mode)) {
        return failure("Not a regular file");
    }
    if (!isTrustedIn(target.info, target.folderInfo)) {
        return failure("The file " + InQuotes(target.path) +
                       " belongs to another user in a shared folder, where only your own files "
                       "are replaced");
    }
    if (::faccessat(target.folder.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES ? failure("The file " + InQuotes(target.path) + " is read-only")
                               : SystemFailure(errno);
    }
    return {};
}

// The person's own file keeps its owner and mode; so does anyone's for root, except in a shared
// folder, where a file handed back to its owner would let them rewrite what root wrote.
bool keepsOwnerAndMode(const Target& target) {
    const uid_t person = ::geteuid();
    return exists(target) &&
           (target.info.st_uid == person || (person == 0 && !isSharedFolder(target.folderInfo)));
}

// A replaced file keeps its owner, group and permission bits; the new file is changed only where
// it differs, which it mostly does not. Where the owner cannot be kept, the group alone is tried;
// the file is written all the same.
void keepOwnerAndMode(int fd, const struct stat& existing) {
    struct stat created {};
    const bool known = ::fstat(fd, &created) == 0;
    if (!known || created.st_uid != existing.st_uid || created.st_gid != existing.st_gid) {
        static_cast<void>(::fchown(fd, existing.st_uid, existing.st_gid) == 0 ||
                          ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) == 0);
    }
    if (!known || (created.st_mode & 0777) != (existing.st_mode & 0777)) {
        static_cast<void>(::fchmod(fd, existing.st_mode & 0777) == 0);
    }
}

class DescriptorSink final : public ByteSink {
public:
    explicit DescriptorSink(int fd) : m_fd(fd) {}
    bool take(std::string_view bytes) override {
        if (m_status.ok()) {
            m_status = writeAll(m_fd, bytes);
        }
        return m_status.ok();
    }
    const Outcome& status() const { return m_status; }

private:
    int m_fd;
    Outcome m_status;
};

// A new file in the target's folder that takes the target's place once complete. Where the file
// system allows, it has no name until just before that, so that nothing is left behind when the
// program dies on the way; elsewhere it is a hidden file with a random name. A file that does
// not take the target's place is removed.
class TemporaryFile {
public:
    explicit TemporaryFile(const Target& target) : m_folder(target.folder.get()) {
#ifdef O_TMPFILE
        m_file.reset(::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode));
        if (m_file.valid()) {
            return;
        }
#endif
        m_status = makeWithFreeName(target.name, m_name, [this](const std::string& name) {
            m_file.reset(::openat(m_folder, name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | CommonOpenFlags, NewFileMode));
            return m_file.valid();
        });
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!m_name.empty()) {
            ::unlinkat(m_folder, m_name.c_str(), 0);
        }
    }

    const Outcome& status() const {
        return m_status;
    }
    int descriptor() const {
        return m_file.get();
    }

    // Flushes the bytes to disk and renames the file over the target's name.
    Outcome replace(const std::string& targetName) {
        if (::fsync(m_file.get()) != 0) {
            return SystemFailure(errno);
        }
        if (m_name.empty()) {
            if (Outcome named = giveName(targetName); !named.ok()) {
                return named;
            }
        }
        if (Outcome closed = m_file.close(); !closed.ok()) {
            return closed;
        }
        if (::renameat(m_folder, m_name.c_str(), m_folder, targetName.c_str()) != 0) {
            return SystemFailure(errno);
        }
        m_name.clear();
        return {};
    }

private:
    Outcome giveName(const std::string& targetName) {
        const std::string self = "/proc/self/fd/" + std::to_string(m_file.get());
        return makeWithFreeName(targetName, m_name, [this, &self](const std::string& name) {
            return ::linkat(AT_FDCWD, self.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
    }

    int m_folder;
    Descriptor m_file{-1};
    std::string m_name; // empty while the file has no name of its own
    Outcome m_status;
};

// Makes the rename itself survive a crash; the file is in place either way.
void flushFolder(int folder) {
    Descriptor directory(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) {
        ::fsync(directory.get());
    }
}

} // namespace

ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    Descriptor file(::open(path.c_str(), O_RDONLY | CommonOpenFlags));
    if (!file.valid()) {
        result.missing = errno == ENOENT;
        result.status = SystemFailure(errno);
        return result;
    }
    struct stat info {};
    result.status = requireRegularFile(file.get(), info);
    if (result.status.ok() && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = tooLarge(maxBytes);
    }
    if (result.status.ok()) {
        result.status =
            readAll(file.get(), maxBytes, static_cast<std::size_t>(info.st_size), result.bytes);
    }
    if (!result.status.ok()) {
        result.bytes.clear();
    }
    return result;
}

Outcome ReplaceFileAtomically(const std::string& path, const ByteSource& source) {
    Target target;
    if (Outcome located = locateTarget(path, target); !located.ok()) {
        return located;
    }
    if (Outcome allowed = mayReplace(target); !allowed.ok()) {
        return allowed;
    }
    TemporaryFile temporary(target);
    if (!temporary.status().ok()) {
        return temporary.status();
    }
    if (keepsOwnerAndMode(target)) {
        keepOwnerAndMode(temporary.descriptor(), target.info);
    }
    DescriptorSink sink(temporary.descriptor());
    source(sink);
    if (!sink.status().ok()) {
        return sink.status();
    }
    if (Outcome replaced = temporary.replace(target.name); !replaced.ok()) {
        return replaced;
    }
    flushFolder(target.folder.get());
    return {};
}

Outcome ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFileAtomically(path, [bytes](ByteSink& sink) { sink.take(bytes); });
}

Outcome CreateFileIfMissing(const std::string& path) {
    Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | CommonOpenFlags, NewFileMode));
    if (!file.valid()) {
        return errno == EEXIST ? Outcome{} : SystemFailure(errno);
    }
    return file.close();
}

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

namespace {

std::size_t lastSeparator(std::string_view path) {
#ifdef _WIN32
    return path.find_last_of("/\\");
#else
    return path.find_last_of('/');
#endif
}

} // namespace

std::string FolderOf(std::string_view path) {
    const std::size_t separator = lastSeparator(path);
    return separator == std::string_view::npos ? std::string()
                                               : std::string(path.substr(0, separator));
}

std::string NameOf(std::string_view path) {
    const std::size_t separator = lastSeparator(path);
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.ends_with('/')) {
        joined += '/';
    }
    joined += name;
    return joined;
}

std::vector<std::string_view> ListEntries(std::string_view list) {
    std::vector<std::string_view> entries;
    while (!list.empty()) {
        const auto colon = list.find(':');
        entries.push_back(list.substr(0, colon));
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return entries;
}

std::string XdgUserFolder(const char* value, const char* home, std::string_view belowHome) {
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    if (home != nullptr && home[0] == '/') {
        return JoinPath(home, belowHome);
    }
    return {};
}

} // namespace pagesmith
