// The browser location file: any bytes in the file load as their Windows-1252 text, and saving
// that text writes the same bytes back, leaving nothing else in the folder.

#include "FuzzSupport.h"
#include "platform/CodePage.h"
#include "settings/BrowserLocation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "the test file can be written");
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HoldsOnlyTheFile(const fs::path& folder) {
    const auto entries = fs::directory_iterator(folder);
    return std::distance(fs::begin(entries), fs::end(entries)) == 1;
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
    const FileStatus loaded = LoadBrowserPath(file.string(), browserPath);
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
