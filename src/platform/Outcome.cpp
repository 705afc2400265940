#include "platform/Outcome.h"

#include <cstring>

namespace pagesmith {

Outcome SystemFailure(int error) {
    return Outcome{std::strerror(error)};
}

std::string FailureMessage(FailureSentence sentence, std::string_view path,
                           std::string_view reason) {
    std::string message(sentence.beforePath());
    message.append("\"").append(path).append("\"");
    message.append(sentence.afterPath()).append(".\n").append(reason);
    return message;
}

} // namespace pagesmith
