/*
 * Turns the arguments into a request by dropping a leading "--", counting what remains, then
 * reading a single one as option or page.
 */
#include "platform/CommandLine.h"

#include "platform/Files.h"

namespace pagesmith {

namespace {

using Request = CommandLine::Request;

// Matches the whole argument, so "--help=x" or a lone "-" gives Wrong.
Request optionRequest(std::string_view option) {
    if (option == "--help") {
        return Request::Help;
    }
    return option == "--version" ? Request::Version : Request::Wrong;
}

} // namespace

CommandLine ReadCommandLine(std::span<const char* const> arguments,
                            std::string_view currentFolder) {
    const bool optionsEnded = !arguments.empty() && std::string_view(arguments.front()) == "--";
    const std::span<const char* const> pages = arguments.subspan(optionsEnded ? 1 : 0);
    // Counted without the leading "--": "-- a.htm" passes, "--help a.htm" is Wrong, and "--" alone
    // opens a window with no page.
    if (pages.size() > 1) {
        return {Request::Wrong, std::nullopt};
    }
    if (pages.empty()) {
        return {};
    }
    const std::string_view page = pages.front();
    // After "--", even "--help" is a page: in /home it becomes "/home/--help".
    if (!optionsEnded && page.starts_with('-')) {
        return {optionRequest(page), std::nullopt};
    }
    // Without a known working folder, the name is left as given for the system to resolve.
    return {Request::OpenWindow, page.starts_with('/') || currentFolder.empty()
                                     ? std::string(page)
                                     : JoinPath(currentFolder, page)};
}

} // namespace pagesmith
