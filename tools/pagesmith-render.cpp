// pagesmith-render: reads a page as JSON on standard input and writes the bytes that
// "Generate HTML Document" would write (or, with --preview, those of the preview file).
//
//   {"settings": {"Title": "...", "BackgroundColor": 12632256, ...},
//    "elements": [{"Kind": 0, "Value1": "H1 (Largest)", "Value2": "Hi", ...}, ...]}
//
// Missing members take their defaults; a recovery file is such a page too. Bad input (repeated
// members, anything after the document, nesting deeper than 64 levels and input over 2 GiB
// included) ends with status 2, a failed read or write with status 1, each with one short line on
// stderr and nothing left on stdout where it can be taken back (a file; a pipe keeps what it was
// given before a failed write).

#include "html/Document.h"
#include "model/PageJson.h"
#include "platform/CodePage.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace pagesmith;

constexpr int BadInput = 2;
constexpr int InputOutputFailed = 1;

// Above the JSON of the largest pages the program makes (100 paragraphs of 16 MiB, under 1.8 GB),
// so that memory stays bounded (about four times the input).
constexpr std::size_t MostInputBytes = std::size_t(2) << 30;

struct Options {
    bool preview = false;
};

int fail(int status, std::string_view message) {
    std::cerr << "pagesmith-render: " << message << '\n';
    return status;
}

// nullopt, after the message, for an option it does not know.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--preview") {
            fail(BadInput, "unknown option " + QuotedForMessage(argument) +
                               " (usage: pagesmith-render [--preview] < page.json)");
            return std::nullopt;
        }
        options.preview = true;
    }
    return options;
}

int inputTooLarge() {
    return fail(BadInput, "input larger than " + std::to_string(MostInputBytes >> 30) + " GiB");
}

// A file as input is measured before it is read.
bool isLargeInputFile() {
    struct stat info {};
    return ::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uintmax_t>(info.st_size) > MostInputBytes;
}

// nullopt, after the message, when standard input cannot be read or is too large; the status to
// end with in status.
std::optional<std::string> readStandardInput(int& status) {
    status = BadInput;
    if (isLargeInputFile()) {
        inputTooLarge();
        return std::nullopt;
    }
    std::string input;
    std::array<char, 65536> buffer;
    for (;;) {
        errno = 0;
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), stdin);
        input.append(buffer.data(), read);
        if (input.size() > MostInputBytes) {
            inputTooLarge();
            return std::nullopt;
        }
        if (read < buffer.size()) {
            break;
        }
    }
    status = InputOutputFailed;
    if (std::ferror(stdin)) {
        fail(InputOutputFailed, std::string("cannot read standard input: ") + std::strerror(errno));
        return std::nullopt;
    }
    return input;
}

// The text the program holds in PageText: the whole document, or the fragments alone.
std::string renderPage(const SavedPage& page, const Options& options) {
    std::string pageText;
    if (options.preview) {
        RenderFragments(page.Elements, pageText);
    } else {
        AssembleDocument(page.Elements, page.Settings, pageText);
    }
    return pageText;
}

// Standard output written straight, with no buffer that could still be written after a failure.
// Where it is a file, a failed write takes back what was written, as far as the system lets it.
class StandardOutput final : public ByteSink {
public:
    StandardOutput() {
        struct stat info {};
        if (::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
            m_start = ::lseek(STDOUT_FILENO, 0, SEEK_END);
        }
    }
    bool take(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written == 0) {
                errno = ENOSPC;
            }
            if (written <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    void takeBack() const {
        if (m_start >= 0) {
            static_cast<void>(::ftruncate(STDOUT_FILENO, m_start) == 0);
        }
    }

private:
    off_t m_start = -1; // where the document starts in a file; -1 elsewhere
};

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        return BadInput;
    }
    int readFailure = 0;
    std::optional<std::string> input = readStandardInput(readFailure);
    if (!input) {
        return readFailure;
    }
    // The input is gone once it is parsed, before the page is assembled.
    PageJsonRead read = ReadPageJson(std::move(*input));
    if (!read.page) {
        return fail(BadInput, read.failure);
    }
    const std::string pageText = renderPage(*read.page, *options);
    read.page.reset();
    // Encoded on the way out, as the program writes its files.
    StandardOutput output;
    if (!EncodeWindows1252Html(pageText, output)) {
        const int reason = errno;
        output.takeBack();
        return fail(InputOutputFailed,
                    std::string("cannot write standard output: ") + std::strerror(reason));
    }
    return 0;
}
