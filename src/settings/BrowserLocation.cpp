/*
 * Loads and saves the browser program's path, and judges whether other users could change the file
 * that holds it. Loading creates a missing file and decodes the bytes; saving encodes strictly
 * before it replaces anything. The judgement looks at owner and write permission of the folder,
 * then of the file, then of the target's folder if the file is a symbolic link, and returns the
 * first objection in words.
 */
#include "settings/BrowserLocation.h"

#include "platform/CodePage.h"
#include "platform/Outcome.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace pagesmith {

namespace {

// A path is far shorter; anything longer is not a location the user meant.
constexpr std::size_t MaxBrowserLocationBytes = 1 << 20;

std::string unrepresentableReason(char32_t character) {
    char codePoint[16];
    // At least four digits: 0x416 gives U+0416. A 32-bit value needs at most eight, so with U+ and
    // the closing null the text fits the buffer.
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
    return std::string("The location holds the character ") + codePoint +
           ", which the file's code page (Windows-1252) cannot store";
}

bool isTrustedOwner(uid_t owner) {
    return owner == 0 || owner == ::geteuid();
}

bool othersMayWrite(const struct stat& info) {
    return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Called once a check has failed. The owner is tested first, so the words about other users'
// changes are used only where root or this user is the owner.
std::string distrustOf(const char* what, const std::string& path, const struct stat& info) {
    if (!isTrustedOwner(info.st_uid)) {
        return std::string(what) + InQuotes(path) + " belongs to another user";
    }
    return std::string(what) + InQuotes(path) + " may be changed by other users";
}

std::string folderDistrust(const std::string& file) {
    std::string folder = FolderOf(file);
    if (folder.empty()) {
        // FolderOf gives "" for both "/name" and "name"; the first lies in the root folder, the
        // second in the working directory.
        folder = file.starts_with('/') ? "/" : ".";
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return {};
    }
    // In a sticky folder an entry can be renamed or removed only by its owner, the folder's owner
    // or root. So a root-owned folder of mode 1777 raises no objection, while one of mode 0777
    // does.
    const bool guarded = (info.st_mode & S_ISVTX) != 0;
    if (isTrustedOwner(info.st_uid) && (guarded || !othersMayWrite(info))) {
        return {};
    }
    return distrustOf("The folder ", folder, info);
}

// The file a symbolic link leads to; "" when there is none.
std::string realPathOf(const std::string& file) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(file.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string();
}

} // namespace

std::string BrowserLocationDistrust(const std::string& file) {
    if (std::string distrust = folderDistrust(file); !distrust.empty()) {
        return distrust;
    }
    struct stat link {};
    struct stat info {};
    // lstat describes the link itself, stat the file it leads to. The owner and mode tested below
    // are the target's; link serves only to tell whether there is a link.
    if (::lstat(file.c_str(), &link) != 0 || ::stat(file.c_str(), &info) != 0) {
        return {};
    }
    if (!isTrustedOwner(info.st_uid) || othersMayWrite(info)) {
        return distrustOf("The file ", file, info);
    }
    // Whoever can write to the target's folder could swap the target without touching the link, so
    // that folder is judged as well.
    return S_ISLNK(link.st_mode) ? folderDistrust(realPathOf(file)) : std::string();
}

std::string BrowserLocationPassedOver(const std::string& file, const std::string& distrust,
                                      const std::string& userFile) {
    return FailureMessage("The browser location in {} is not used", file,
                          distrust + ". The location is kept in " + InQuotes(userFile) +
                              " instead.");
}

Outcome LoadBrowserPath(const std::string& file, std::string& browserPath) {
    // Read first: the file is there on every start but the first, and an attempt to create it
    // first cost a system call each time.
    ReadResult read = ReadWholeFile(file, MaxBrowserLocationBytes);
    if (read.missing) {
        if (Outcome created = CreateFileIfMissing(file); !created.ok()) {
            return created;
        }
        // Another process may have made and filled the file since the first read; creating leaves
        // such a file alone, and the second read picks up its content.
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
        // Relies on the search finding a character whenever the strict encoding gives none.
        return Outcome{unrepresentableReason(*FirstUnrepresentableCharacter(browserPath))};
    }
    return ReplaceFileAtomically(file, *bytes);
}

} // namespace pagesmith
