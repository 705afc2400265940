#pragma once

#include "model/ElementList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace pagesmith::ui {

// One thing a drag or the clipboard carries, in the order given.
struct DroppedItem {
    enum class Type { File, Link, Text };
    Type type = Type::Text;
    // File: the path's bytes; Link: the address; Text: the text (UTF-8).
    std::string value;
    // Link: the title the drag gives it, "" when none.
    std::string title;
};

// The one page file a drag carries: a single local .htm or .html file.
std::optional<std::string> DroppedPage(const QMimeData* data);

// Local files, web links (http, https, mailto; their titles from a browser's text/x-moz-url)
// or, when the data carries neither, its plain text.
std::vector<DroppedItem> DroppedItems(const QMimeData& data);

// The first picture file a drag carries, and the first web link's address.
std::optional<std::string> DroppedPicture(const QMimeData& data);
std::optional<std::string> DroppedLink(const QMimeData& data);

// The elements the items become, at most room of them, and what the person is to be told.
struct DroppedElements {
    std::vector<ElementRecord> records;
    std::vector<std::string> messages;
};
// Pictures become images with their sources from pageFolder, other files paragraphs of their
// text, links hypertext links, texts paragraphs.
DroppedElements ElementsOf(const std::vector<DroppedItem>& items, std::size_t room,
                           const std::string& pageFolder);

// A dropped picture's source and, where they are empty, its width and height in the record.
// True when the picture lies outside pageFolder.
bool FillPicture(ElementRecord& record, const std::string& path, const std::string& pageFolder);

} // namespace pagesmith::ui
