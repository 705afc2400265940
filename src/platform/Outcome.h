#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pagesmith {

// How an operation on the outside world ended, a file written or read, a program started: an
// empty reason is success; otherwise what went wrong, in words.
struct Outcome {
    std::string reason;
    bool ok() const { return reason.empty(); }
};

// The outcome of a call to the system that failed with the error number (an errno value).
Outcome SystemFailure(int error);

// What failed, as a sentence with {} where the path stands. A sentence that does not name the
// path exactly once does not compile.
class FailureSentence {
public:
    // Implicit, so that a sentence is written where it is used.
    consteval FailureSentence(const char* text) // NOLINT(google-explicit-constructor)
        : m_text(text), m_path(m_text.find(PathMark)) {
        if (m_path == std::string_view::npos ||
            m_text.find(PathMark, m_path + PathMark.size()) != std::string_view::npos) {
            throw "a failure sentence names its path once, as {}";
        }
    }
    std::string_view beforePath() const { return m_text.substr(0, m_path); }
    std::string_view afterPath() const { return m_text.substr(m_path + PathMark.size()); }

private:
    static constexpr std::string_view PathMark = "{}";
    std::string_view m_text;
    std::size_t m_path;
};

// The path in double quotes, as the messages name it.
std::string InQuotes(std::string_view path);

// The message that tells of a failure: the sentence with the path in quotes, then the reason on
// a line of its own. ("The page {} could not be opened", "/a.htm", "Permission denied") gives
// "The page \"/a.htm\" could not be opened.\nPermission denied".
std::string FailureMessage(FailureSentence sentence, std::string_view path,
                           std::string_view reason);

} // namespace pagesmith
