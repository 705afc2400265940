// pagesmith-render: reads a page as JSON on standard input and writes the bytes that
// "Generate HTML Document" would write (or, with --preview, those of the preview file).
//
//   {"settings": {"Title": "...", "BackgroundColor": 12632256, ...},
//    "elements": [{"Kind": 0, "Value1": "H1 (Largest)", "Value2": "Hi", ...}, ...]}
//
// Missing members take their defaults; a recovery file is such a page too. Bad input (repeated
// members and anything after the document included) ends with status 2, a failed read or write
// with status 1, each with one short line on stderr.

#include "html/Document.h"
#include "model/PageJson.h"
#include "platform/CodePage.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace pagesmith;

constexpr int BadInput = 2;
constexpr int InputOutputFailed = 1;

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

// nullopt, after the message, when standard input cannot be read.
std::optional<std::string> readStandardInput() {
    std::string input;
    std::array<char, 65536> buffer;
    for (;;) {
        errno = 0;
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), stdin);
        input.append(buffer.data(), read);
        if (read < buffer.size()) {
            break;
        }
    }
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

class StandardOutput final : public ByteSink {
public:
    bool take(std::string_view bytes) override {
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        return BadInput;
    }
    std::optional<std::string> input = readStandardInput();
    if (!input) {
        return InputOutputFailed;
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
    if (!EncodeWindows1252Html(pageText, output) || std::fflush(stdout) != 0) {
        return fail(InputOutputFailed, "cannot write standard output");
    }
    return 0;
}
