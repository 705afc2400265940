#pragma once

#include "model/PageJson.h"
#include "model/ProgramState.h"
#include "platform/Dialogs.h"
#include "settings/RecoveryFile.h"

#include <QObject>
#include <QTimer>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pagesmith::ui {

// Keeps the page being edited in this program's recovery file, so that a close, a crash or a
// kill loses at most the last moment of work. A change is written within WriteDelayMs (longer
// on pages that take long to copy), on a thread of its own; changes that come meanwhile are
// written together. A page that is empty, or
// is what was last saved or opened, has nothing to recover: its file goes.
//
// With no recovery folder in the state it keeps nothing.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int WriteDelayMs = 500;
    // Changes are gathered for at least this many times as long as copying the page took.
    static constexpr int CopyingShare = 10;

    RecoveryKeeper(ProgramState& state, MessageBox& messages, QObject* parent);
    // Writes what is still to be written, then ends the thread.
    ~RecoveryKeeper() override;
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // The page has changed.
    void pageChanged();
    // The page as it stands is in its file now: generated, or just opened.
    void pageSaved();
    // Offers the page a program left behind, if any: a question, and on Yes restore() takes the
    // page and its file becomes this program's own. A file that cannot be read is set aside with
    // a message.
    void offerLeftPage(Question& questions, const std::function<void(SavedPage)>& restore);
    // Writes what is due now and waits until the file is as the page is.
    void flush();
    // The recovery file once what is due is written; "" while none was written or taken up.
    std::string path();

private:
    // The page as it stood, for the writing thread.
    struct Job {
        SharedRecords records; // record 0, then the elements
        std::int16_t current = 0;
        DocumentSettings settings;
        std::string pagePath;
        std::string previewPath;
        bool saved = false;

        PageView view() const;
    };

    void enqueue(Job job);
    Job snapshot(bool saved);
    void work();
    void keep(const Job& job);
    void reportFailure(const std::string& path, const std::string& reason);

    ProgramState& m_state;
    MessageBox& m_messages;
    QTimer m_delay;
    // The records as last handed to the writing thread.
    SharedRecords m_shared;
    bool m_failureReported = false;

    // Shared with the writing thread.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    RecoveryFile m_file;

    // The writing thread's own.
    std::optional<std::uint64_t> m_savedFingerprint;

    std::thread m_worker; // started with the first job
};

} // namespace pagesmith::ui
