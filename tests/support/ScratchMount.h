#pragma once

#include <QString>
#include <string>

namespace pagesmith::test {

// Gives the calling thread, and every process it starts, a mount table of its own, so that a
// mount made by a test goes away with the test program even when it crashes. False when the
// system does not allow it (not root, or no right to unshare).
bool keepMountsPrivate();

// A small in-memory file system mounted on an existing folder for as long as the object lives,
// for faults a plain folder cannot show: a disk that fills up, a folder that even root cannot
// write. Needs root.
class ScratchMount {
public:
    ScratchMount(const QString& folder, qint64 sizeBytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return m_failure.isEmpty(); }
    // Why the mount failed.
    const QString& failure() const { return m_failure; }

    bool setReadOnly(bool readOnly);
    // Fills the file system with one file, "filler", until only freeBytes remain free (a multiple
    // of the block size); returns its path, or the empty text when that did not work.
    QString fillLeaving(qint64 freeBytes);

private:
    std::string m_folder;
    std::string m_options;
    QString m_failure;
};

} // namespace pagesmith::test
