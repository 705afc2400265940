#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pagesmith::test {

// Answers from a queue of prepared choices; an empty queue answers "cancelled".
class FakeFileDialog : public FileDialog {
public:
    std::deque<std::optional<Choice>> answers;
    int askCount = 0;

    // What preselect was last given.
    std::optional<Choice> preselected;
    // When set, runs while the dialog is up, before it answers: what a person or the program
    // could do meanwhile.
    std::function<void()> whileOpen;

    void answer(std::string path, int type = 1);
    void cancelNext();
    std::optional<Choice> ask() override;
    void preselect(const Choice& choice) override;
};

// Answers from a queue (an empty queue answers No) and records every question.
class FakeQuestion : public Question {
public:
    std::deque<bool> answers;
    std::vector<std::string> texts;
    // When set, runs while the question is up, before it is answered.
    std::function<void()> whileOpen;

    bool ask(const std::string& text) override;
};

// Answers from a queue of prepared colours (nullopt: cancelled; empty queue: cancelled) and
// records the colour each showing was opened with.
class FakeColorDialog : public ColorDialog {
public:
    std::deque<std::optional<ColorValue>> answers;
    std::vector<ColorValue> initials;

    std::optional<ColorValue> pick(ColorValue initial) override;
};

// Records every text shown.
class FakeMessageBox : public MessageBox {
public:
    std::vector<std::string> texts;

    void show(const std::string& text) override;
};

// Records every start; fails with failureReason when it is not empty.
class FakeLauncher : public Launcher {
public:
    struct Call {
        std::string program;
        std::string argument;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::string failureReason;

    Outcome start(const std::string& program, const std::string& argument) override;
};

// Names the given program ("" for none) and counts how often it was asked.
class FakeDesktopBrowser : public DesktopBrowser {
public:
    std::string answer;
    int askCount = 0;

    std::string program() override;
};

// Counts how deep the busy indicator is; onEnd, when set, runs at every end.
class FakeBusyIndicator : public BusyIndicator {
public:
    int depth = 0;
    int begins = 0;
    std::function<void()> onEnd;

    void begin() override;
    void end() override;
};

} // namespace pagesmith::test
