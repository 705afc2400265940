#pragma once

#include "platform/Files.h"

#include <string>

namespace pagesmith {

// The browser location file holds the browser program's path as Windows-1252 bytes, nothing
// else; an empty file means no browser is known. The file's path is the first argument.

inline constexpr const char* BrowserLocationFileName = "browser_dir.cv";

// Sets browserPath to the whole content; creates the file empty when missing. On failure
// browserPath keeps its value.
Outcome LoadBrowserPath(const std::string& file, std::string& browserPath);
// Makes the file hold exactly browserPath (atomic replace). Refused, with the file untouched,
// when the path holds a character outside the code page. "Save Changes" of Configure and the
// answer to the preview's browser prompt both store the location this way.
Outcome SaveBrowserPath(const std::string& file, const std::string& browserPath);

// Why the location file cannot be trusted to name the program a preview runs: someone else could
// write it or swap it (it or its folder belongs to another user than the person and root, or may
// be written by its group or others; a sticky folder guards the person's file). "" when it is
// trusted or not there; a symbolic link's own folder and its target's are both checked.
std::string BrowserLocationDistrust(const std::string& file);

// What the person is told at the first preview when file was passed over for userFile.
std::string BrowserLocationPassedOver(const std::string& file, const std::string& distrust,
                                      const std::string& userFile);

} // namespace pagesmith
