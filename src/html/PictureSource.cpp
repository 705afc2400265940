/*
 * Turns a picture's path into the text an image's source holds, and words the messages about
 * dropped items. PictureFolder picks the folder to measure from, and SourceOfPicture compares the
 * picture with it, first by the written paths and then by where symbolic links lead. A picture
 * found inside gets a relative path, another one a file: URL, and both are percent-encoded byte by
 * byte.
 */
#include "html/PictureSource.h"

#include "model/ElementList.h"
#include "platform/Files.h"
#include "platform/Outcome.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace pagesmith {

namespace {

namespace fs = std::filesystem;

// Unreserved characters and the delimiters a path segment may hold, but for '&' (which HTML
// would read as a character reference) and ':' (which would make a relative path a scheme).
bool keptInUrl(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("-._~!$'()*+,;=@/").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

std::string percentEncoded(std::string_view path) {
    constexpr std::string_view PercentDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char byte : path) {
        // A plain char may be negative, which would spoil the shift and the index below. A space,
        // 0x20, gives the digits 2 and 0, hence %20. A '%' is encoded too, as %25, so a name
        // holding one is not decoded into another name.
        const auto c = static_cast<unsigned char>(byte);
        if (keptInUrl(c)) {
            encoded += byte;
        } else {
            encoded += '%';
            encoded += PercentDigits[c >> 4U];
            encoded += PercentDigits[c & 0xFU];
        }
    }
    return encoded;
}

// The path of file from folder when file lies within it; both are absolute.
std::optional<fs::path> pathWithin(const fs::path& folder, const fs::path& file) {
    // Works on the names alone, without asking the file system. From /site, /site/img/a.png gives
    // img/a.png, while /other/a.png gives ../other/a.png and is refused by its first part. A
    // folder named ..img passes, since whole parts are compared.
    const fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative;
}

// Where the links lead, for a picture reached through a link into the folder, or a folder given
// by a link.
std::optional<fs::path> pathWithinResolved(const fs::path& folder, const fs::path& file) {
    std::error_code failed;
    // weakly_canonical accepts a path whose last parts do not exist, and the error code turns a
    // failure into "not inside" instead of an exception.
    const fs::path realFolder = fs::weakly_canonical(folder, failed);
    if (failed) {
        return std::nullopt;
    }
    const fs::path realFile = fs::weakly_canonical(file, failed);
    if (failed) {
        return std::nullopt;
    }
    return pathWithin(realFolder, realFile);
}

} // namespace

std::string PictureFolder(std::string_view pagePath, std::string_view workingFolder) {
    if (pagePath.empty()) {
        return std::string(workingFolder);
    }
    std::string folder = FolderOf(pagePath);
    // Left empty, the folder would make SourceOfPicture treat the picture as outside.
    return folder.empty() ? std::string("/") : folder;
}

PictureSource SourceOfPicture(std::string_view picturePath, std::string_view pageFolder) {
    const fs::path file(picturePath);
    if (!pageFolder.empty()) {
        const fs::path folder(pageFolder);
        // The written path goes first, so a picture below a link inside the folder keeps the
        // link's name in its source, even when the link leads elsewhere.
        std::optional<fs::path> within = pathWithin(folder, file);
        if (!within) {
            within = pathWithinResolved(folder, file);
        }
        if (within) {
            return {percentEncoded(within->generic_string()), false};
        }
    }
    return {"file://" + percentEncoded(file.lexically_normal().generic_string()), true};
}

std::string OutsidePicturesMessage(std::size_t count, std::string_view firstPath,
                                   std::string_view pageFolder) {
    const std::string where = pageFolder.empty() ? std::string("the page's folder")
                                                 : "the page's folder " + InQuotes(pageFolder);
    if (count == 1) {
        return "The picture " + InQuotes(NameOf(firstPath)) + " is not in " + where +
               ", so the page will show it only on this computer. Put the picture beside the "
               "page (in that folder or a folder inside it) and drop it again.";
    }
    return std::to_string(count) + " pictures are not in " + where +
           ", so the page will show them only on this computer. Put the pictures beside the "
           "page (in that folder or a folder inside it) and drop them again.";
}

std::string LeftOutMessage(std::size_t count) {
    const std::string items = count == 1 ? "1 of the dropped items was"
                                         : std::to_string(count) + " of the dropped items were";
    return "A page holds at most " + std::to_string(ElementList::MaxElements) +
           " elements: " + items + " left out.";
}

std::string PageAmongItemsMessage(std::string_view path) {
    return "The page " + InQuotes(path) +
           " was left out: a page is opened, not brought in. Drop it alone, or open it with "
           "Ctrl+O.";
}

} // namespace pagesmith
