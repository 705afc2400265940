#pragma once

#include "Fakes.h"
#include "platform/qt/QtLauncher.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pagesmith::test {

// Every entry below a folder by its relative path: a file's bytes, or what else the entry is
// ("<folder>", "<special file>"; pipes are not opened).
using FileTree = std::map<QString, QByteArray>;
FileTree snapshotOf(const QString& folder);
// One line per entry, so that a failed comparison shows the entry that differs.
QStringList described(const FileTree& tree);

// The real launcher, with a record of what it was asked to start.
class RecordingLauncher : public Launcher {
public:
    std::vector<FakeLauncher::Call> calls;

    Outcome start(const std::string& program, const std::string& argument) override;

private:
    QtLauncher m_launcher;
};

// A read of a pipe that no one writes would block the window for good. Once the limit has passed,
// the watchdog opens and closes the pipe's writing end, which ends a blocked open or read, and
// notes that it had to: a hang fails the test instead of stopping it.
class PipeWatchdog {
public:
    PipeWatchdog(std::string path, std::chrono::milliseconds limit);
    ~PipeWatchdog();
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    // Ends the watch; true when the limit passed before.
    bool stop();

private:
    void watch(const std::string& path, std::chrono::milliseconds limit);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    bool m_fired = false;
    std::thread m_thread;
};

} // namespace pagesmith::test
