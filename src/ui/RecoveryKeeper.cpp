#include "ui/RecoveryKeeper.h"

#include "platform/Outcome.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <utility>

namespace pagesmith::ui {

namespace {

bool isEmptyPage(const PageView& page) {
    DocumentSettings defaults;
    SetDocumentDefaults(defaults);
    return page.Records.size() == 1 && *page.Settings == defaults;
}

std::string restoreQuestion(const SavedPage& page, std::time_t savedAt) {
    const int count = page.Elements.Count;
    const QString when =
        QLocale().toString(QDateTime::fromSecsSinceEpoch(savedAt), QLocale::ShortFormat);
    return "Restore the page you were editing when Corvane Pagesmith last closed? (" +
           std::to_string(count) + (count == 1 ? " element, " : " elements, ") +
           when.toStdString() + ")";
}

} // namespace

RecoveryKeeper::RecoveryKeeper(ProgramState& state, MessageBox& messages, QObject* parent)
    : QObject(parent), m_state(state), m_messages(messages), m_file(state.RecoveryFolder) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(WriteDelayMs);
    connect(&m_delay, &QTimer::timeout, this, [this] { enqueue(snapshot(false)); });
}

RecoveryKeeper::~RecoveryKeeper() {
    flush();
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void RecoveryKeeper::pageChanged() {
    if (!m_state.RecoveryFolder.empty() && !m_delay.isActive()) {
        m_delay.start();
    }
}

void RecoveryKeeper::pageSaved() {
    if (m_state.RecoveryFolder.empty()) {
        return;
    }
    m_delay.stop();
    enqueue(snapshot(true));
}

void RecoveryKeeper::flush() {
    if (m_delay.isActive()) {
        m_delay.stop();
        enqueue(snapshot(false));
    }
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

// Asked once the writing thread is idle: it sets the path with its first write.
std::string RecoveryKeeper::path() {
    flush();
    const std::lock_guard lock(m_mutex);
    return m_file.path();
}

// Sharing the records is the one part the window waits for. On a page so large that it takes a
// moment, changes are gathered for longer, so that it takes at most a tenth of the time.
RecoveryKeeper::Job RecoveryKeeper::snapshot(bool saved) {
    QElapsedTimer sharing;
    sharing.start();
    m_shared = ShareRecords(m_state.Elements, m_shared);
    Job job{m_shared,         m_state.Elements.Current, m_state.Settings,
            m_state.PagePath, m_state.PreviewPath,      saved};
    m_delay.setInterval(
        static_cast<int>(std::max<qint64>(WriteDelayMs, CopyingShare * sharing.elapsed())));
    return job;
}

PageView RecoveryKeeper::Job::view() const {
    PageView page{{}, current, &settings, pagePath, previewPath};
    for (const auto& record : records) {
        page.Records.push_back(record.get());
    }
    return page;
}

// A change waiting to be written is passed over by a newer one; a saved page never is, since it
// tells what the later ones are compared with.
void RecoveryKeeper::enqueue(Job job) {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_jobs.empty() && !m_jobs.back().saved) {
            m_jobs.pop_back();
        }
        m_jobs.push_back(std::move(job));
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { work(); });
        }
    }
    m_wake.notify_all();
}

void RecoveryKeeper::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
        if (m_jobs.empty()) {
            return;
        }
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        keep(job);
        lock.lock();
        m_busy = false;
        m_wake.notify_all();
    }
}

// Runs on the writing thread. The file is used by this thread alone but for adoption, which
// waits until the thread is idle.
void RecoveryKeeper::keep(const Job& job) {
    const PageView page = job.view();
    const std::uint64_t fingerprint = PageFingerprint(page);
    if (job.saved) {
        m_savedFingerprint = fingerprint;
    }
    const bool nothingToRecover = isEmptyPage(page) || m_savedFingerprint == fingerprint;
    const Outcome kept = nothingToRecover
                             ? m_file.discard()
                             : m_file.write([&page](ByteSink& sink) { WritePageJson(page, sink); });
    if (!kept.ok()) {
        reportFailure(m_file.path().empty() ? m_file.folder() : m_file.path(), kept.reason);
    }
}

// Said once a run: a folder that cannot hold the file now will mostly not later either.
void RecoveryKeeper::reportFailure(const std::string& path, const std::string& reason) {
    QMetaObject::invokeMethod(
        this,
        [this,
         message = FailureMessage("Your page could not be kept for recovery in {}", path, reason)] {
            if (!std::exchange(m_failureReported, true)) {
                m_messages.show(message);
            }
        },
        Qt::QueuedConnection);
}

void RecoveryKeeper::offerLeftPage(Question& questions,
                                   const std::function<void(SavedPage)>& restore) {
    std::optional<LeftPage> left = ClaimLeftPage(m_state.RecoveryFolder);
    if (!left) {
        return;
    }
    LeftPageText text = ReadLeftPage(*left);
    PageJsonRead read;
    if (text.status.ok()) {
        read = ReadPageJson(std::move(text.text));
    } else {
        read.failure = text.status.reason;
    }
    if (!read.page) {
        const std::string path = left->lock.pageFile();
        const std::string setAside = SetAsideLeftPage(std::move(*left));
        m_messages.show(FailureMessage("The page kept for recovery in {} could not be read", path,
                                       read.failure) +
                        "\nIt was set aside as " + setAside + ".");
        return;
    }
    if (!questions.ask(restoreQuestion(*read.page, left->savedAt))) {
        DiscardLeftPage(std::move(*left));
        return;
    }
    // Nothing is being written meanwhile: the thread is idle, and only this one gives it work.
    flush();
    {
        const std::lock_guard lock(m_mutex);
        m_file.adopt(std::move(left->lock));
    }
    restore(std::move(*read.page));
}

} // namespace pagesmith::ui
