#pragma once

#include "color/Color.h"
#include "platform/Outcome.h"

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
        bool operator==(const Choice&) const = default;
    };
    virtual ~FileDialog() = default;
    // Shows the dialog modally; nullopt when cancelled.
    virtual std::optional<Choice> ask() = 0;
    // The next showing opens at this file and type, as if they had been chosen last. A dialog
    // that keeps no choice ignores it.
    virtual void preselect(const Choice& /*choice*/) {}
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

// A question with the buttons Yes and No, captioned "Corvane Pagesmith".
class Question {
public:
    virtual ~Question() = default;
    // True for Yes.
    virtual bool ask(const std::string& text) = 0;
};

// The web browser the desktop knows as the person's default.
class DesktopBrowser {
public:
    virtual ~DesktopBrowser() = default;
    // Its program's full path; "" when none is known.
    virtual std::string program() = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts program with exactly one argument, without waiting.
    virtual Outcome start(const std::string& program, const std::string& argument) = 0;
};

// Shows that the program is at work (a busy cursor) from begin() to end(); the pairs may nest.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
};

// Shows the busy indicator for as long as it lives, so that it ends on every way out.
class BusyWhile {
public:
    explicit BusyWhile(BusyIndicator& indicator) : m_indicator(indicator) { m_indicator.begin(); }
    ~BusyWhile() { m_indicator.end(); }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

private:
    BusyIndicator& m_indicator;
};

} // namespace pagesmith
