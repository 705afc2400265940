#pragma once

#include "model/PageJson.h"
#include "platform/Outcome.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pagesmith {

// The page being edited is kept in a recovery file of the per-user state folder, so that a
// close, a crash or a kill loses nothing. Each running program has a file of its own,
// "page-XXXXXX.json", and holds a lock on "page-XXXXXX.lock" beside it for as long as it runs:
// a page file whose lock nobody holds is one a program left behind.

// $XDG_STATE_HOME/pagesmith, else $HOME/.local/state/pagesmith (the values are given, unset as
// null); "" when neither names an absolute folder.
std::string RecoveryFolder(const char* xdgStateHome, const char* home);

// A lock on a page file's lock file, held while the object lives.
class RecoveryLock {
public:
    RecoveryLock() = default;
    RecoveryLock(std::string pageFile, int lockFd)
        : m_pageFile(std::move(pageFile)), m_fd(lockFd) {}
    RecoveryLock(RecoveryLock&& other) noexcept;
    RecoveryLock& operator=(RecoveryLock&& other) noexcept;
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;
    // Removes the lock file, then lets go of the lock: the page file, if any, is then free to be
    // taken up by the next program that starts.
    ~RecoveryLock();

    bool held() const { return m_fd >= 0; }
    const std::string& pageFile() const { return m_pageFile; }

private:
    void release();

    std::string m_pageFile;
    int m_fd = -1;
};

// This program's own recovery file. Made without touching the disk; the first write makes the
// folder (private to the person) and takes the lock.
class RecoveryFile {
public:
    explicit RecoveryFile(std::string folder);

    // Replaces the page file with the text (atomically).
    Outcome write(std::string_view pageJson);
    // Removes the page file: there is nothing to recover.
    Outcome discard();
    // Takes up a page file left behind, claimed by lock, as this program's own from now on, in
    // place of the one this program wrote.
    void adopt(RecoveryLock lock);

    const std::string& folder() const { return m_folder; }
    // The page file; "" before the first write or adoption.
    const std::string& path() const { return m_lock.pageFile(); }

private:
    Outcome takeLock();

    std::string m_folder;
    RecoveryLock m_lock;
    bool m_written = false;
};

// A page file a program left behind, claimed: no other program takes it while this lives.
struct LeftPage {
    RecoveryLock lock;
    std::time_t savedAt = 0; // when it was last written
};

// The newest page file of the folder whose program no longer runs, claimed; nullopt when there
// is none.
std::optional<LeftPage> ClaimLeftPage(const std::string& folder);

// The claimed page file's text, read whole; bounded like a page file.
struct LeftPageText {
    std::string text;
    Outcome status;
};
LeftPageText ReadLeftPage(const LeftPage& page);

// Removes a claimed page file, and its lock file.
void DiscardLeftPage(LeftPage page);

// Renames a page file that cannot be read (damaged, foreign, or of a later version) so that no
// start offers it again, and gives its new path.
std::string SetAsideLeftPage(LeftPage page);

// Records 0..Count of a page, each shared with the thread that writes them.
using SharedRecords = std::vector<std::shared_ptr<const ElementRecord>>;

// The list's records 0..Count, shared: a record that is as it stands in before, at its place or
// one place up or down (as after an insertion, a deletion or a move), is shared again rather
// than copied, so that only what changed is copied.
SharedRecords ShareRecords(const ElementList& list, const SharedRecords& before);

// A quick check whether two pages are alike: their elements and their settings.
std::uint64_t PageFingerprint(const PageView& page);

} // namespace pagesmith
