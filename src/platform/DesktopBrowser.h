#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pagesmith {

// The desktop's default web browser as freedesktop.org desktops know it: `xdg-settings get
// default-web-browser` names a desktop entry ("firefox-esr.desktop"), and the entry's Exec line
// starts the browser's program.

inline constexpr const char* FallbackBrowser = "/usr/bin/x-www-browser";

// The program the Exec key of the entry's [Desktop Entry] group starts: its first word, unquoted,
// after an `env NAME=value ...` that sets its environment; "" when there is none.
std::string DesktopEntryProgram(std::string_view entry);

// The folders desktop entries are looked for in, the first first: "applications" in
// XDG_DATA_HOME (else ~/.local/share) and in each of XDG_DATA_DIRS (else /usr/local/share and
// /usr/share). Arguments are the variables' values, nullptr when unset; relative folders count
// as unset, as the XDG base directory rules ask.
std::vector<std::string> ApplicationFolders(const char* dataHome, const char* dataDirs,
                                            const char* home);

// The full path of the program, which is either a full path or a name looked for in the folders
// of path (PATH's form); "" when it is no executable file.
std::string ProgramOnPath(std::string_view program, std::string_view path);

// The default browser's program: the one the desktop entry of the given id (xdg-settings' answer,
// "" when it gave none) starts, found in the first of folders that holds the entry and on path;
// else fallback when that is an executable file; else "".
std::string DefaultBrowserProgram(std::string_view entryId, const std::vector<std::string>& folders,
                                  std::string_view path, const std::string& fallback);

} // namespace pagesmith
