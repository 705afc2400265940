// The browser location file: any bytes in the file load as their Windows-1252 text, and saving
// that text writes the same bytes back, leaving nothing else in the folder.

#include "FuzzSupport.h"
#include "platform/CodePage.h"
#include "settings/BrowserLocation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace pagesmith;
using fuzz::Require;
namespace fs = std::filesystem;

// Far longer than any path, far shorter than what the file may hold.
constexpr std::size_t SurelyLoadable = 65536;

// A fresh folder for the run, in memory where the system offers it: every save is flushed to disk.
class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path shared = "/dev/shm";
        const fs::path parent = fs::is_directory(shared) ? shared : fs::temp_directory_path();
        std::string pattern = (parent / "pagesmith-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        m_path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const ScratchFolder& Scratch() {
    static const ScratchFolder folder;
    return folder;
}

// The file checks use plain system calls: the streams and folder iterators of the standard
// library cost more than the code under test.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Require(fd >= 0, "the test file can be opened");
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    Require(::close(fd) == 0 && written, "the test file can be written");
}

std::string ReadBytes(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    Require(fd >= 0, "the saved file can be opened");
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    Require(got == 0, "the saved file can be read");
    return bytes;
}

bool HoldsOnlyTheFile(const fs::path& folder) {
    DIR* listing = ::opendir(folder.c_str());
    Require(listing != nullptr, "the scratch folder can be listed");
    int entries = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            ++entries;
        }
    }
    ::closedir(listing);
    return entries == 1;
}

// An empty input stands for a first start, when the file does not exist yet.
void PutInput(const fs::path& file, std::string_view bytes) {
    if (bytes.empty()) {
        fs::remove(file);
    } else {
        WriteBytes(file, bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = Scratch().path() / BrowserLocationFileName;
    PutInput(file, bytes);

    const std::string before = "path from before";
    std::string browserPath = before;
    const Outcome loaded = LoadBrowserPath(file.string(), browserPath);
    if (!loaded.ok()) {
        Require(size > SurelyLoadable, "a short location file always loads");
        Require(browserPath == before, "a failed load keeps the path");
        return 0;
    }
    Require(browserPath == DecodeWindows1252(bytes), "the path is the file's decoded bytes");

    Require(SaveBrowserPath(file.string(), browserPath).ok(), "a loaded path can be saved");
    Require(ReadBytes(file) == bytes, "saving writes the loaded bytes back unchanged");
    Require(HoldsOnlyTheFile(Scratch().path()), "saving leaves no temporary file behind");
    return 0;
}
