#pragma once

#include "FakeServices.h"
#include "FaultProbes.h"
#include "ScratchMount.h"
#include "model/ProgramState.h"
#include "ui/frmMain.h"

#include <QDir>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace pagesmith::test {

// The commands a fault can strike, and the faults.
enum class Operation { Generate, Preview, SaveChanges, Import };
enum class Fault {
    DiskFull,
    ReadOnlyMount,
    FolderGone,
    TargetIsFolder,
    BrowserNamesNoProgram,
    BrowserNotExecutable,
    Pipe,
};

// Whether the fault needs the small file system of a ScratchMount.
bool needsScratchMount(Fault fault);
// The reason the message must give for the fault.
QString reasonOf(Fault fault);

// What a showing of "Configure" came to.
struct ConfigureVisit {
    bool shown = false;
    bool leftOpen = false; // by a failed "Save Changes", then cancelled
};

// What one attempt of the operation showed.
struct Attempt {
    std::vector<std::string> messages;
    std::vector<FakeLauncher::Call> starts;
    ConfigureVisit configure;
    bool hung = false;
};

// The main window of a run in a fresh folder, with fakes for the dialogs and the real launcher:
//   bin/      the browser, a script that notes each file it is started on in bin/started, and a
//             copy of it that may not be run
//   work/     the working directory
//   program/  the browser location file
//   site/     the saved document and the preview beside it
//   texts/    the file to import
// The fault strikes the file the operation writes or reads, or its folder.
class FaultRun {
public:
    FaultRun(Operation operation, Fault fault);

    // Mounts the small file system on the folder of the operation's file; the reason on failure.
    std::optional<QString> mountScratch();
    // The earlier files: a document, a preview the browser was started on, the browser location,
    // a file to import; then the page grows longer than a full disk can take.
    void prepare();
    void applyFault();
    void heal();
    Attempt attempt();

    FileTree files() const { return snapshotOf(m_root.path()); }
    FileTree expectedAfterFailure(FileTree before) const;
    // The path the message must name.
    QString namedPath() const;
    std::vector<FakeLauncher::Call> expectedStartAttempts() const;
    // What a failure must not change in the program: the page and the browser in use.
    QStringList workingState() const;
    void checkSucceeded(const Attempt& outcome);
    void checkNoTemporaryFileLeft() const;
    void checkStillResponds();

private:
    QString path(const char* relative) const { return m_root.filePath(QLatin1String(relative)); }
    QString target() const;
    QString relative(const QString& file) const {
        return QDir(m_root.path()).relativeFilePath(file);
    }
    void writeEarlierFiles();
    void openWindow();
    void buildPage();
    void lengthenParagraph();
    void drop(ElementKind kind);
    void click(const QString& button);
    void clickNode(int position);
    QPlainTextEdit& paragraphBox() const;
    QStringList startedOn() const;
    ConfigureVisit saveLocation(const QString& location);
    void configureBrowser(const QString& location);
    bool importNote();

    const Operation m_operation;
    const Fault m_fault;
    QTemporaryDir m_root;
    const QString m_browser = path("bin/browser");
    const QString m_notAProgram = path("bin/not a program");
    const QString m_missingProgram = path("bin/no such browser");
    const QString m_work = path("work");
    const QString m_browserFile = path("program/browser_dir.cv");
    const QString m_document = path("site/index.htm");
    const QString m_preview = path("site/cv~temp.htm");
    const QString m_note = path("texts/note.txt");
    std::optional<ScratchMount> m_mount;
    QString m_filler;
    ProgramState m_state;
    FakeServices m_fakes;
    RecordingLauncher m_launcher;
    std::unique_ptr<ui::frmMain> m_window;
};

} // namespace pagesmith::test

Q_DECLARE_METATYPE(pagesmith::test::Operation)
Q_DECLARE_METATYPE(pagesmith::test::Fault)
