#pragma once

#include <optional>
#include <string>

namespace pagesmith {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Whether the image reader knows the file as a picture, by its contents or by its name's
// ending; path holds the bytes of the file's name.
bool IsPictureFile(const std::string& path);
// The picture's size in pixels, read from its header without decoding it; nullopt when the file
// does not tell it.
std::optional<PictureSize> PictureSizeOf(const std::string& path);

} // namespace pagesmith
