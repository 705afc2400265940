// Faults of the disk, the file system and the browser, met through the main window. Each ends in
// one message that names the path and the reason; every earlier file keeps its bytes, no browser
// starts on a preview that was not written, and the same command works once the fault is gone.

#include "TestMain.h"
#include "ui/FaultRun.h"

#include <QTest>

#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace pagesmith::test;

class FaultsTest : public QObject {
    Q_OBJECT

public:
    // Public and static because Qt Test's main macros call initMain() that way, before the
    // application object exists.
    static void initMain() { allowScratchMounts(); }

private slots:
    void cleanup();
    void faultIsReportedThenRecoveredFrom_data();
    void faultIsReportedThenRecoveredFrom();

private:
    // Holds the run of the current data row. cleanup() empties it after each row; otherwise
    // assigning the next run would construct it before the old one was destroyed, and the two
    // would overlap.
    std::unique_ptr<FaultRun> m_run;
};

// Also after a failed check: the window goes, then the mount, then the folder.
void FaultsTest::cleanup() {
    m_run.reset();
}

void FaultsTest::faultIsReportedThenRecoveredFrom_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Fault>("fault");

    // Every fault used in a row below needs a name here, since at() throws for a missing key.
    const std::map<Fault, const char*> faultNames{
        {Fault::DiskFull, "disk full"},
        {Fault::ReadOnlyMount, "read-only mount"},
        {Fault::FolderGone, "folder removed"},
        {Fault::TargetIsFolder, "name taken by a folder"},
        {Fault::BrowserNamesNoProgram, "browser names no program"},
        {Fault::BrowserNotExecutable, "browser not executable"},
        {Fault::Pipe, "pipe"},
    };
    const auto addRows = [&](Operation operation, const char* name,
                             const std::vector<Fault>& faults) {
        for (const Fault fault : faults) {
            QTest::addRow("%s: %s", name, faultNames.at(fault)) << operation << fault;
        }
    };
    const std::vector<Fault> fileFaults{Fault::DiskFull, Fault::ReadOnlyMount, Fault::FolderGone,
                                        Fault::TargetIsFolder};
    addRows(Operation::Generate, "Generate HTML Document", fileFaults);
    std::vector<Fault> previewFaults = fileFaults;
    // Preview writes a file and then starts a browser, so it takes the four file faults plus two
    // browser faults, six rows in all.
    previewFaults.insert(previewFaults.end(),
                         {Fault::BrowserNamesNoProgram, Fault::BrowserNotExecutable});
    addRows(Operation::Preview, "Preview Document", previewFaults);
    addRows(Operation::SaveChanges, "Save Changes", fileFaults);
    // Import reads a file instead of writing one, so the disk-full and read-only faults have no
    // row, and the pipe appears here alone.
    addRows(Operation::Import, "Import File",
            {Fault::FolderGone, Fault::TargetIsFolder, Fault::Pipe});
}

// Makes one attempt under the fault and a second after heal(), on the same run, so the recovery is
// tested in the window that met the failure.
void FaultsTest::faultIsReportedThenRecoveredFrom() {
    QFETCH(Operation, operation);
    QFETCH(Fault, fault);
    m_run = std::make_unique<FaultRun>(operation, fault);
    FaultRun& run = *m_run;
    if (needsScratchMount(fault)) {
        // A returned string is the reason why mounting failed; an empty optional means success. A
        // machine that forbids mounts skips the row rather than failing it.
        if (const std::optional<QString> failure = run.mountScratch()) {
            QSKIP(qPrintable("cannot mount a small tmpfs for this fault: " + *failure));
        }
    }
    run.prepare();
    // A failed check inside a helper returns from that helper alone, so the test has to ask before
    // going on with a half-prepared run.
    if (QTest::currentTestFailed()) {
        return;
    }
    run.applyFault();
    if (QTest::currentTestFailed()) {
        return;
    }

    // Taken after applyFault(), so changes made by the fault itself are not blamed on the command.
    const FileTree before = run.files();
    const QStringList workingBefore = run.workingState();
    const Attempt failed = run.attempt();

    QVERIFY2(!failed.hung, "the command hung on the pipe");
    QCOMPARE(described(run.files()), described(run.expectedAfterFailure(before)));
    // Must precede front(), which is undefined on an empty vector; a failing QCOMPARE leaves the
    // test here.
    QCOMPARE(failed.messages.size(), std::size_t{1});
    const QString message = QString::fromStdString(failed.messages.front());
    QVERIFY2(message.contains(QLatin1Char('"') + run.namedPath() + QLatin1Char('"')),
             qPrintable(message));
    QVERIFY2(message.contains(reasonOf(fault)), qPrintable(message));
    QCOMPARE(failed.starts, run.expectedStartAttempts());
    QCOMPARE(run.workingState(), workingBefore);

    // Nothing is prepared anew: the command has to succeed from the state the failure left behind,
    // without any message.
    run.heal();
    const Attempt healed = run.attempt();
    QVERIFY2(!healed.hung, "the command hung");
    QCOMPARE(healed.messages, std::vector<std::string>{});
    run.checkSucceeded(healed);
    run.checkNoTemporaryFileLeft();
    run.checkStillResponds();
}

PAGESMITH_TEST_MAIN(FaultsTest)
#include "test_faults.moc"
