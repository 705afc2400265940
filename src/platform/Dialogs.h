#pragma once

#include "color/Color.h"

#include <optional>
#include <string>

namespace pagesmith {

// What the commands need of the outside world. The windows fill these with Qt; tests with fakes.

// A file dialog object that keeps the last chosen name and type between showings. Its filter
// list and default extension are fixed when it is made.
class FileDialog {
public:
    struct Choice {
        std::string path; // full path, UTF-8
        int type = 1;     // 1-based index into the filter list
    };
    virtual ~FileDialog() = default;
    // Shows the dialog modally; nullopt when cancelled.
    virtual std::optional<Choice> ask() = 0;
};

class ColorDialog {
public:
    virtual ~ColorDialog() = default;
    // Opens with initial selected; nullopt when cancelled.
    virtual std::optional<ColorValue> pick(ColorValue initial) = 0;
};

// An OK-only message box captioned "Corvane Pagesmith".
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& text) = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts program with exactly one argument, without waiting; the reason when it fails.
    virtual std::optional<std::string> start(const std::string& program,
                                             const std::string& argument) = 0;
};

} // namespace pagesmith
