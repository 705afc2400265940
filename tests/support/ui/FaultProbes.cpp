/*
 * Observes what a fault does: the state of a folder tree, the programs started and whether a pipe
 * read hung. Snapshots are plain maps, so two of them can be compared and then printed through
 * described(). The watchdog runs its own thread, which shares m_stopped and m_fired with stop()
 * under m_mutex.
 */
#include "FaultProbes.h"

#include "TestFiles.h"

#include <QCryptographicHash>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace pagesmith::test {

namespace {

constexpr qsizetype LongestShownContent = 80;
constexpr std::chrono::milliseconds WatchdogRetry{100};

} // namespace

FileTree snapshotOf(const QString& folder) {
    namespace fs = std::filesystem;
    const fs::path root = folder.toStdString();
    FileTree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const QString name =
            QString::fromStdString(entry.path().lexically_relative(root).generic_string());
        // The status is that of a link itself, not of its target, so links are listed as special
        // files.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_regular_file(status)) {
            tree[name] = contentOf(entry.path().string());
        } else {
            tree[name] = fs::is_directory(status) ? "<folder>" : "<special file>";
        }
    }
    return tree;
}

QStringList described(const FileTree& tree) {
    QStringList lines;
    for (const auto& [name, bytes] : tree) {
        // Content of 80 bytes is shown whole; 81 bytes become a length and a hash that still tell
        // two contents apart.
        const QByteArray shown =
            bytes.size() <= LongestShownContent
                ? bytes
                : QByteArray::number(bytes.size()) + " bytes, md5 " +
                      QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
        lines << name + QStringLiteral(": ") + QString::fromLatin1(shown);
    }
    return lines;
}

Outcome RecordingLauncher::start(const std::string& program, const std::string& argument) {
    // Recorded before the start, so that a failed one counts too.
    calls.push_back({program, argument});
    return m_launcher.start(program, argument);
}

PipeWatchdog::PipeWatchdog(std::string path, std::chrono::milliseconds limit) {
    m_thread = std::thread([this, path = std::move(path), limit] { watch(path, limit); });
}

PipeWatchdog::~PipeWatchdog() {
    stop();
}

bool PipeWatchdog::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    // The flag is set under the lock, so the watching thread cannot miss this wake-up. Joining
    // before m_fired is read makes its value final.
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_fired;
}

void PipeWatchdog::watch(const std::string& path, std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    const auto stopped = [this] { return m_stopped; };
    if (m_wake.wait_for(lock, limit, stopped)) {
        return;
    }
    m_fired = true;
    // A non-blocking open for writing fails while the pipe has no reader, so it is tried again
    // every 100 ms. A reader that comes late is released as well.
    do {
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            ::close(writer);
        }
    } while (!m_wake.wait_for(lock, WatchdogRetry, stopped));
}

} // namespace pagesmith::test
