#include "platform/DesktopBrowser.h"

#include "platform/Files.h"

#include <filesystem>
#include <optional>

#include <unistd.h>

namespace pagesmith {

namespace {

// Desktop entries are a few kilobytes; this only bounds what a broken one could make us read.
constexpr std::size_t MaxDesktopEntryBytes = 1 << 20;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The value of the Exec key in the [Desktop Entry] group, as it is written.
std::optional<std::string_view> execValue(std::string_view entry) {
    bool inMainGroup = false;
    while (!entry.empty()) {
        const auto end = entry.find('\n');
        const std::string_view line = trimmed(entry.substr(0, end));
        entry = end == std::string_view::npos ? std::string_view() : entry.substr(end + 1);
        if (line.starts_with('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (inMainGroup && equals != std::string_view::npos &&
            trimmed(line.substr(0, equals)) == "Exec") {
            return trimmed(line.substr(equals + 1));
        }
    }
    return std::nullopt;
}

// The character a string value's escape (\s, \n, \t, \r, \\) stands for; 0 for any other.
char escapedCharacter(char escape) {
    switch (escape) {
    case 's':
        return ' ';
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}

// A string value with its escapes undone. Any other backslash stays for the Exec line's quoting
// to read (\" inside quotes).
std::string unescapedValue(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char escaped =
            value[i] == '\\' && i + 1 < value.size() ? escapedCharacter(value[i + 1]) : 0;
        if (escaped != 0) {
            text += escaped;
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

// The Exec line's words: blanks part them, except inside double quotes, where a backslash takes
// the next character as it is.
std::vector<std::string> execWords(std::string_view line) {
    std::vector<std::string> words;
    std::optional<std::string> word;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (word) {
                words.push_back(std::move(*word));
                word.reset();
            }
            continue;
        }
        if (!word) {
            word.emplace();
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted && c == '\\' && i + 1 < line.size()) {
            *word += line[++i];
        } else {
            *word += c;
        }
    }
    if (word) {
        words.push_back(std::move(*word));
    }
    return words;
}

bool isExecutableFile(const std::string& path) {
    std::error_code unknown;
    return std::filesystem::is_regular_file(path, unknown) && ::access(path.c_str(), X_OK) == 0;
}

// The folder when it is a full path, else nothing.
void addFolder(std::vector<std::string>& folders, std::string_view folder) {
    if (folder.starts_with('/')) {
        folders.push_back(JoinPath(folder, "applications"));
    }
}

// An id as xdg-settings gives it, never a path that leads out of the folders.
bool isDesktopEntryId(std::string_view id) {
    return id.ends_with(".desktop") && !id.starts_with('.') &&
           id.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The text of the entry of that id in the first folder that holds one; nothing when none does or
// that one cannot be read.
std::optional<std::string> desktopEntry(std::string_view id,
                                        const std::vector<std::string>& folders) {
    if (!isDesktopEntryId(id)) {
        return std::nullopt;
    }
    for (const std::string& folder : folders) {
        ReadResult entry = ReadWholeFile(JoinPath(folder, id), MaxDesktopEntryBytes);
        if (!entry.missing) {
            return entry.status.ok() ? std::optional(std::move(entry.bytes)) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::string DesktopEntryProgram(std::string_view entry) {
    const std::optional<std::string_view> value = execValue(entry);
    if (!value) {
        return {};
    }
    const std::vector<std::string> words = execWords(unescapedValue(*value));
    auto program = words.begin();
    if (program != words.end() && *program == "env") {
        ++program;
        while (program != words.end() && program->find('=') != std::string::npos) {
            ++program;
        }
    }
    if (program == words.end() || program->starts_with('%')) {
        return {};
    }
    return *program;
}

std::vector<std::string> ApplicationFolders(const char* dataHome, const char* dataDirs,
                                            const char* home) {
    std::vector<std::string> folders;
    addFolder(folders, XdgUserFolder(dataHome, home, ".local/share"));
    const std::string_view dirs = dataDirs != nullptr && *dataDirs != '\0'
                                      ? std::string_view(dataDirs)
                                      : std::string_view("/usr/local/share:/usr/share");
    for (const std::string_view folder : ListEntries(dirs)) {
        addFolder(folders, folder);
    }
    return folders;
}

std::string ProgramOnPath(std::string_view program, std::string_view path) {
    if (program.find('/') != std::string_view::npos) {
        const std::string full(program);
        return program.starts_with('/') && isExecutableFile(full) ? full : std::string();
    }
    if (program.empty()) {
        return {};
    }
    for (const std::string_view folder : ListEntries(path)) {
        // An empty or relative folder is the working folder's: never a browser's.
        if (!folder.starts_with('/')) {
            continue;
        }
        std::string candidate = JoinPath(folder, program);
        if (isExecutableFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::string DefaultBrowserProgram(std::string_view entryId, const std::vector<std::string>& folders,
                                  std::string_view path, const std::string& fallback) {
    if (const std::optional<std::string> entry = desktopEntry(entryId, folders)) {
        std::string program = ProgramOnPath(DesktopEntryProgram(*entry), path);
        if (!program.empty()) {
            return program;
        }
    }
    return isExecutableFile(fallback) ? fallback : std::string();
}

} // namespace pagesmith
