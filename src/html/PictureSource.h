#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pagesmith {

// The folder a page's pictures are found from: the folder of the page's file once it has one,
// else the working folder ("" when neither is known).
std::string PictureFolder(std::string_view pagePath, std::string_view workingFolder);

// What an image's source holds for a picture file (a full path).
struct PictureSource {
    std::string source;
    // The picture lies outside the page's folder: the source is its file: URL, which shows only
    // on this computer.
    bool outside = false;
};

// Inside the folder (or a folder within it, also when reached through a symbolic link), the path
// from the folder with forward slashes; outside it, the absolute file: URL. Either way every
// character a URL cannot hold as it stands is percent-encoded, a space as %20.
PictureSource SourceOfPicture(std::string_view picturePath, std::string_view pageFolder);

// Told once per drop when some of its pictures lie outside the page's folder; firstPath is the
// first of them.
std::string OutsidePicturesMessage(std::size_t count, std::string_view firstPath,
                                   std::string_view pageFolder);

// Told when a drop brought more than a page holds.
std::string LeftOutMessage(std::size_t count);

// Told when a page file came among other items, or was pasted, where it is not brought in.
std::string PageAmongItemsMessage(std::string_view path);

} // namespace pagesmith
