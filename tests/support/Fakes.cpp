/*
 * Takes the place of the user and the desktop in tests: the fakes record what they are asked and
 * answer at once from values the test has set beforehand.
 */
#include "Fakes.h"

#include <utility>

namespace pagesmith::test {

namespace {

// An empty queue and a queued nullopt both come out as nullopt, but the queued one is used up.
template <typename T> std::optional<T> takeFront(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    std::optional<T> front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

void FakeFileDialog::answer(std::string path, int type) {
    answers.push_back(Choice{std::move(path), type});
}

void FakeFileDialog::cancelNext() {
    answers.push_back(std::nullopt);
}

std::optional<FileDialog::Choice> FakeFileDialog::ask() {
    ++askCount;
    // Runs before the queue is read, so the function can still add the answer to this very call.
    if (whileOpen) {
        whileOpen();
    }
    return takeFront(answers);
}

void FakeFileDialog::preselect(const Choice& choice) {
    preselected = choice;
}

bool FakeQuestion::ask(const std::string& text) {
    texts.push_back(text);
    if (whileOpen) {
        whileOpen();
    }
    if (answers.empty()) {
        return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

std::optional<ColorValue> FakeColorDialog::pick(ColorValue initial) {
    initials.push_back(initial);
    return takeFront(answers);
}

void FakeMessageBox::show(const std::string& text) {
    texts.push_back(text);
}

Outcome FakeLauncher::start(const std::string& program, const std::string& argument) {
    calls.push_back(Call{program, argument});
    // An empty failureReason yields the outcome of a successful start.
    return Outcome{failureReason};
}

std::string FakeDesktopBrowser::program() {
    ++askCount;
    return answer;
}

void FakeBusyIndicator::begin() {
    ++depth;
    ++begins;
}

void FakeBusyIndicator::end() {
    // The depth is lowered first, so onEnd already sees the state after this end.
    --depth;
    if (onEnd) {
        onEnd();
    }
}

} // namespace pagesmith::test
