#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pagesmith {

// The outcome of a file operation: empty error means success; otherwise the OS reason in words.
struct FileStatus {
    std::string error;
    bool ok() const { return error.empty(); }
};

struct ReadResult {
    std::string bytes;
    FileStatus status;
};

// Reads the whole file. A file that is not regular, or longer than maxBytes, is refused.
ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Replaces the file with bytes: written to a temporary file in the same folder, flushed and
// renamed over the target. On failure the old file is untouched and no temporary file remains.
FileStatus ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Creates the file empty when it does not exist; an existing file is left as it is.
FileStatus CreateFileIfMissing(const std::string& path);

// The current working directory; "" when it cannot be known, as when it has been removed.
std::string CurrentFolder();

// The folder of a path: everything before its last separator ("" when there is none).
std::string FolderOf(std::string_view path);
// folder + separator + name.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace pagesmith
