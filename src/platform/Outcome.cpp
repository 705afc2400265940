/*
 * Builds the words for failures: an error number becomes the system's own text, and a failure
 * sentence is copied around its {} with the quoted path in the gap.
 */
#include "platform/Outcome.h"

#include <cstring>

namespace pagesmith {

Outcome SystemFailure(int error) {
    return Outcome{std::strerror(error)};
}

std::string InQuotes(std::string_view path) {
    return std::string("\"").append(path).append("\"");
}

std::string FailureMessage(FailureSentence sentence, std::string_view path,
                           std::string_view reason) {
    std::string message(sentence.beforePath());
    message.append(InQuotes(path));
    message.append(sentence.afterPath()).append(".\n").append(reason);
    return message;
}

} // namespace pagesmith
