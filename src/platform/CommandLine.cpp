#include "platform/CommandLine.h"

#include "platform/Files.h"

namespace pagesmith {

CommandLine ReadCommandLine(std::span<const char* const> arguments,
                            std::string_view currentFolder) {
    const bool optionsEnded = !arguments.empty() && std::string_view(arguments.front()) == "--";
    const std::span<const char* const> pages = arguments.subspan(optionsEnded ? 1 : 0);
    CommandLine read;
    read.valid = pages.size() <= 1 && (optionsEnded || pages.empty() ||
                                       !std::string_view(pages.front()).starts_with('-'));
    if (!read.valid || pages.empty()) {
        return read;
    }
    const std::string_view page = pages.front();
    // Without a known working folder, the name is left as given for the system to resolve.
    read.page = page.starts_with('/') || currentFolder.empty() ? std::string(page)
                                                               : JoinPath(currentFolder, page);
    return read;
}

} // namespace pagesmith
