#include "platform/Files.h"

#include <cerrno>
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
// Leaves room for the dot and the random ending within a file name's usual limit of 255 bytes.
constexpr std::size_t TemporaryNameStemLength = 200;

FileStatus failure(int error) {
    return FileStatus{std::strerror(error)};
}
FileStatus failure(std::string reason) {
    return FileStatus{std::move(reason)};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now, so that a late write error (network or full disks) is seen.
    FileStatus close() {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0 ? FileStatus{} : failure(errno);
    }

private:
    int m_fd;
};

FileStatus requireRegularFile(int fd, struct stat& info) {
    if (::fstat(fd, &info) != 0)
        return failure(errno);
    if (S_ISDIR(info.st_mode))
        return failure(EISDIR);
    if (!S_ISREG(info.st_mode))
        return failure("Not a regular file");
    return {};
}

FileStatus tooLarge(std::size_t maxBytes) {
    return failure("Larger than the limit of " + std::to_string(maxBytes) + " bytes");
}

FileStatus writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return failure(errno);
        if (written == 0)
            return failure(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

FileStatus readAll(int fd, std::size_t maxBytes, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(errno);
        if (got == 0)
            return {};
        const auto count = static_cast<std::size_t>(got);
        if (count > maxBytes - bytes.size())
            return tooLarge(maxBytes);
        bytes.append(buffer, count);
    }
}

std::size_t nameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string_view::npos ? 0 : separator + 1;
}

std::string randomSuffix(std::mt19937& generator) {
    static constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::string suffix(8, ' ');
    for (char& letter : suffix)
        letter = Letters[pick(generator)];
    return suffix;
}

// Creates a new, hidden file beside path; its name is returned in temporaryPath.
int createTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    const std::size_t start = nameStart(path);
    const std::string prefix =
        path.substr(0, start) + "." + path.substr(start, TemporaryNameStemLength) + ".";
    std::random_device seed;
    std::mt19937 generator(seed());
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        temporaryPath = prefix + randomSuffix(generator);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | CommonOpenFlags,
                              NewFileMode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

FileStatus writeDurably(Descriptor& file, std::string_view bytes) {
    if (FileStatus written = writeAll(file.get(), bytes); !written.ok())
        return written;
    if (::fsync(file.get()) != 0)
        return failure(errno);
    return file.close();
}

// Makes the rename itself survive a crash; the file is in place either way.
void flushFolderOf(const std::string& path) {
    const std::size_t start = nameStart(path);
    const std::string folder = start == 0 ? "." : path.substr(0, start);
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid())
        ::fsync(directory.get());
}

} // namespace

ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    Descriptor file(::open(path.c_str(), O_RDONLY | CommonOpenFlags));
    if (!file.valid()) {
        result.status = failure(errno);
        return result;
    }
    struct stat info {};
    result.status = requireRegularFile(file.get(), info);
    if (result.status.ok() && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        result.status = tooLarge(maxBytes);
    if (result.status.ok()) {
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
        result.status = readAll(file.get(), maxBytes, result.bytes);
    }
    if (!result.status.ok())
        result.bytes.clear();
    return result;
}

FileStatus ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    std::string temporaryPath;
    Descriptor file(createTemporaryBeside(path, temporaryPath));
    if (!file.valid())
        return failure(errno);
    FileStatus status = writeDurably(file, bytes);
    if (status.ok() && ::rename(temporaryPath.c_str(), path.c_str()) != 0)
        status = failure(errno);
    if (!status.ok()) {
        ::unlink(temporaryPath.c_str());
        return status;
    }
    flushFolderOf(path);
    return {};
}

FileStatus CreateFileIfMissing(const std::string& path) {
    Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | CommonOpenFlags, NewFileMode));
    if (!file.valid())
        return errno == EEXIST ? FileStatus{} : failure(errno);
    return file.close();
}

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

std::string FolderOf(std::string_view path) {
#ifdef _WIN32
    const std::size_t separator = path.find_last_of("/\\");
#else
    const std::size_t separator = path.find_last_of('/');
#endif
    return separator == std::string_view::npos ? std::string()
                                               : std::string(path.substr(0, separator));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.ends_with('/'))
        joined += '/';
    joined += name;
    return joined;
}

} // namespace pagesmith
