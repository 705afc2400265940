#include "settings/BrowserLocation.h"

#include "platform/CodePage.h"

#include <cstdio>

namespace pagesmith {

namespace {

// A path is far shorter; anything longer is not a location the user meant.
constexpr std::size_t MaxBrowserLocationBytes = 1 << 20;

std::string unrepresentableReason(char32_t character) {
    char codePoint[16];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
    return std::string("The location holds the character ") + codePoint +
           ", which the file's code page (Windows-1252) cannot store";
}

} // namespace

Outcome LoadBrowserPath(const std::string& file, std::string& browserPath) {
    // Read first: the file is there on every start but the first, and an attempt to create it
    // first cost a system call each time.
    ReadResult read = ReadWholeFile(file, MaxBrowserLocationBytes);
    if (read.missing) {
        if (Outcome created = CreateFileIfMissing(file); !created.ok()) {
            return created;
        }
        read = ReadWholeFile(file, MaxBrowserLocationBytes);
    }
    if (read.status.ok()) {
        browserPath = DecodeWindows1252(read.bytes);
    }
    return read.status;
}

Outcome SaveBrowserPath(const std::string& file, const std::string& browserPath) {
    const std::optional<std::string> bytes = EncodeWindows1252Strict(browserPath);
    if (!bytes) {
        return Outcome{unrepresentableReason(*FirstUnrepresentableCharacter(browserPath))};
    }
    return ReplaceFileAtomically(file, *bytes);
}

} // namespace pagesmith
