#pragma once

#include <QString>
#include <string>

namespace pagesmith::test {

// Lets the test program mount a ScratchMount. Root gets a mount table of its own, so that a mount
// goes away with the program even when it crashes (where unsharing is refused, each mount stays
// visible until its test ends). Anyone else becomes root of a user namespace of its own, with its
// own mount table, where the system allows one; the program then acts as root does on its own
// files. Call it from the test's initMain(): a user namespace can only be made while the program
// has a single thread.
void allowScratchMounts();

// A small in-memory file system mounted on an existing folder for as long as the object lives,
// for faults a plain folder cannot show: a disk that fills up, a folder that even root cannot
// write. Needs root, or allowScratchMounts() first.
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
