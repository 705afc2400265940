#pragma once

#include "platform/ByteSink.h"
#include "platform/Outcome.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pagesmith {

struct ReadResult {
    std::string bytes;
    Outcome status;
    bool missing = false; // the file does not exist
};

// Reads the whole file. A file that is not regular, or longer than maxBytes, is refused.
ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Writes a file's bytes into the sink it is given, in order, and stops when the sink refuses.
using ByteSource = std::function<void(ByteSink&)>;

// Replaces the file with the bytes of source: written to a temporary file in the same folder,
// flushed and renamed over the target. On failure the old file is untouched and no temporary
// file remains; where the file system allows an unnamed temporary file, not even a program
// killed on the way leaves one. A symbolic link is kept and its target replaced. Refused, with
// nothing written: a link or a regular file of another user in a shared folder (sticky and
// writable by everyone) unless it is the folder owner's, a target that is not a regular file, and
// a file the person may not write. The person's own file keeps its permission bits, owner and
// group; root keeps them for anyone's file outside shared folders.
Outcome ReplaceFileAtomically(const std::string& path, const ByteSource& source);
Outcome ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Creates the file empty when it does not exist; an existing file is left as it is.
Outcome CreateFileIfMissing(const std::string& path);

// The current working directory; "" when it cannot be known, as when it has been removed.
std::string CurrentFolder();

// The folder of a path: everything before its last separator ("" when there is none).
std::string FolderOf(std::string_view path);
// The name of a path: everything after its last separator (all of it when there is none).
std::string NameOf(std::string_view path);
// folder + separator + name.
std::string JoinPath(std::string_view folder, std::string_view name);
// The entries of a colon-separated list such as PATH or XDG_DATA_DIRS, empty ones included.
std::vector<std::string_view> ListEntries(std::string_view list);
// A per-user folder of the XDG base directory rules: the variable's value when it is an absolute
// path, else the folder belowHome in home; "" when home is not absolute either.
std::string XdgUserFolder(const char* value, const char* home, std::string_view belowHome);

} // namespace pagesmith
