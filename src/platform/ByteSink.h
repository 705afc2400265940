#pragma once

#include <string>
#include <string_view>

namespace pagesmith {

// Takes bytes piece by piece, in order: a file being written, a text being collected.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // False when the bytes could not be taken; whoever writes stops then.
    virtual bool take(std::string_view bytes) = 0;
};

// Appends the bytes to a string.
class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& out) : m_out(out) {}
    bool take(std::string_view bytes) override {
        m_out.append(bytes);
        return true;
    }

private:
    std::string& m_out;
};

} // namespace pagesmith
