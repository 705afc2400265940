// The browser location file: any bytes in the file load as their Windows-1252 text, and saving
// that text writes the same bytes back, leaving nothing else in the folder.

#include "FuzzSupport.h"
#include "settings/BrowserLocation.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace pagesmith;
using fuzz::Require;
namespace fs = std::filesystem;

// Far longer than any path, far shorter than what the file may hold.
constexpr std::size_t SurelyLoadable = 65536;

// Folders are named by their process, so that a run stopped before its end (libFuzzer leaves
// without destructors) leaves one the next run can recognise and remove.
constexpr std::string_view FolderPrefix = "pagesmith-fuzz-process-";

bool IsRunning(pid_t process) {
    return ::kill(process, 0) == 0 || errno == EPERM;
}

// The folders of processes that are gone, in parent.
void RemoveAbandonedFolders(const fs::path& parent) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(FolderPrefix)) {
            continue;
        }
        const std::string_view number = std::string_view(name).substr(FolderPrefix.size());
        pid_t process = 0;
        const auto [end, failed] =
            std::from_chars(number.data(), number.data() + number.size(), process);
        if (failed == std::errc() && end == number.data() + number.size() && process > 0 &&
            !IsRunning(process)) {
            fs::remove_all(entry.path(), error);
        }
    }
}

// The process's own folder, in memory where the system offers it: every save is flushed to disk.
// It stays open, so that listing it takes two system calls.
class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path shared = "/dev/shm";
        const fs::path parent = fs::is_directory(shared) ? shared : fs::temp_directory_path();
        RemoveAbandonedFolders(parent);
        m_path = parent / (std::string(FolderPrefix) + std::to_string(::getpid()));
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
        Require(::mkdir(m_path.c_str(), 0700) == 0, "a scratch folder can be made");
        m_folder = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        Require(m_folder >= 0, "the scratch folder can be opened");
        m_file = (m_path / BrowserLocationFileName).string();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        ::close(m_folder);
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const std::string& file() const { return m_file; }

    // The folder is read in one go: its entries fill the listing as far as they fit, so a listing
    // with room left for an entry of the longest name holds them all, and a full one holds more
    // than one file.
    bool holdsOnlyTheFile() {
        alignas(dirent64) static char listing[8192];
        Require(::lseek(m_folder, 0, SEEK_SET) == 0, "the scratch folder can be read again");
        const ssize_t length = ::getdents64(m_folder, listing, sizeof listing);
        Require(length >= 0, "the scratch folder can be read");
        if (static_cast<std::size_t>(length) > sizeof listing - sizeof(dirent64)) {
            return false;
        }
        int entries = 0;
        for (ssize_t offset = 0; offset < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(listing + offset);
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                ++entries;
            }
            offset += entry->d_reclen;
        }
        return entries == 1;
    }

private:
    fs::path m_path;
    std::string m_file;
    int m_folder = -1;
};

ScratchFolder& Scratch() {
    static ScratchFolder folder;
    return folder;
}

// The file checks use plain system calls: the streams and folder iterators of the standard
// library cost more than the code under test.
void WriteBytes(const std::string& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Require(fd >= 0, "the test file can be opened");
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    Require(::close(fd) == 0 && written, "the test file can be written");
}

// One read of one byte more than expected: a regular file that gives fewer bytes than asked for
// has no more, so the read that would give none is spared.
bool HoldsExactly(const std::string& file, std::string_view bytes) {
    static std::string contents;
    contents.resize(bytes.size() + 1);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    Require(fd >= 0, "the saved file can be opened");
    const ssize_t got = ::read(fd, contents.data(), contents.size());
    ::close(fd);
    Require(got >= 0, "the saved file can be read");
    return std::string_view(contents.data(), static_cast<std::size_t>(got)) == bytes;
}

// An empty input stands for a first start, when the file does not exist yet.
void PutInput(const std::string& file, std::string_view bytes) {
    if (bytes.empty()) {
        ::unlink(file.c_str());
    } else {
        WriteBytes(file, bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ScratchFolder& scratch = Scratch();
    const std::string& file = scratch.file();
    PutInput(file, bytes);

    const std::string before = "earlier path"; // short enough to need no memory of its own
    std::string browserPath = before;
    const Outcome loaded = LoadBrowserPath(file, browserPath);
    if (!loaded.ok()) {
        Require(size > SurelyLoadable, "a short location file always loads");
        Require(browserPath == before, "a failed load keeps the path");
        return 0;
    }
    // The path is the file's decoded text: saving it writes the same bytes, and the strict
    // encoding gives every character a byte of its own (code_page checks the decoding itself).
    Require(SaveBrowserPath(file, browserPath).ok(), "a loaded path can be saved");
    Require(HoldsExactly(file, bytes), "saving writes the loaded bytes back unchanged");
    Require(scratch.holdsOnlyTheFile(), "saving leaves no temporary file behind");
    return 0;
}
