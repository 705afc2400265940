#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pagesmith {

// The program's command line: one optional argument, a page to open, or one of the options
// --help and --version alone. "--" ends the options, so that a page whose name starts with "-"
// can be given after it.
struct CommandLine {
    enum class Request { OpenWindow, Help, Version, Wrong };
    Request request = Request::OpenWindow;
    std::optional<std::string> page; // a full path, the bytes the system gave
};

inline constexpr const char* CommandLineUsage = "Usage: pagesmith [[--] PAGE.htm]\n"
                                                "       pagesmith --help | --version\n";

// Reads the arguments after the program's name; a relative page is taken in currentFolder.
CommandLine ReadCommandLine(std::span<const char* const> arguments, std::string_view currentFolder);

} // namespace pagesmith
