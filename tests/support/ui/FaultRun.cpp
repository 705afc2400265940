/*
 * Runs one operation of the main window against one fault and checks the files, the messages, the
 * browser starts and the page that result. The constructor makes the folders; a scratch mount,
 * where the fault needs one, comes next, and only then prepare(), which writes the earlier files
 * and builds the page by clicks in the real window. After that applyFault(), attempt() and heal()
 * can follow one another, all working on the file that target() gives for the operation. The
 * QtTest macros in the helpers record a failure and return from that helper, so later steps still
 * run.
 */
#include "FaultRun.h"

#include "TestFiles.h"
#include "WindowProbes.h"
#include "model/ElementKinds.h"
#include "platform/CodePage.h"
#include "ui/PageListView.h"
#include "ui/panels/LongLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace pagesmith::test {

namespace {

// Big enough for the document and the preview together, which share one folder and each hold the
// long paragraph: 38 characters 300 times, 11,400 bytes.
constexpr qint64 ScratchSize = 64 * 1024;
// One block stays free on the full disk, so the new file stops part-way, not at its first byte.
constexpr qint64 FreeWhenFull = 4096;
// Each is several blocks long, so it cannot fit into what the full disk leaves.
const QString LongParagraph =
    QStringLiteral("A paragraph too long for a full disk. ").repeated(300);
// 17 characters and 8 times 750 more make 6,017 bytes, more than the 4,096 left on the full disk.
// No such program has to exist, since this location is saved and compared but not started.
const QString NewLocation =
    QStringLiteral("/opt/web browser/") + QStringLiteral("browser-").repeated(750);
// The "\r\n" is deliberate: the paragraph box must show it as a single line break, which the check
// after an import compares.
const QByteArray ImportedBytes = "Imported text\r\nsecond line";
constexpr std::chrono::seconds HangLimit{10};
// The browser script runs on its own; a loaded machine may be slow to start it.
constexpr int BrowserStartLimitMs = 30'000;

// These two faults strike the configured program instead of the operation's own file, so the named
// path, the expected starts and the expected files all differ for them.
bool isBrowserFault(Fault fault) {
    return fault == Fault::BrowserNamesNoProgram || fault == Fault::BrowserNotExecutable;
}

// Pages are compared as Windows-1252 bytes, not as text, so a wrong encoding on disk fails the
// check too.
QByteArray encoded(const std::string& pageText) {
    return QByteArray::fromStdString(EncodeWindows1252Html(pageText));
}

// Copies the items from index first to the end. With 2 messages before an attempt and 3 after it,
// first is 2 and one message comes back; first equal to the size gives an empty vector, and a
// larger one is not allowed.
template <typename Item>
std::vector<Item> itemsFrom(const std::vector<Item>& items, std::size_t first) {
    return {items.begin() + static_cast<std::ptrdiff_t>(first), items.end()};
}

} // namespace

bool needsScratchMount(Fault fault) {
    return fault == Fault::DiskFull || fault == Fault::ReadOnlyMount;
}

// For the first four faults the text comes from the system's own error description, so it follows
// the platform's wording; the others are fixed texts. A new fault without a case here yields an
// empty reason.
QString reasonOf(Fault fault) {
    switch (fault) {
    case Fault::DiskFull:
        return QString::fromLocal8Bit(std::strerror(ENOSPC));
    case Fault::ReadOnlyMount:
        return QString::fromLocal8Bit(std::strerror(EROFS));
    case Fault::FolderGone:
        return QString::fromLocal8Bit(std::strerror(ENOENT));
    case Fault::TargetIsFolder:
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    case Fault::BrowserNamesNoProgram:
        return QStringLiteral("The file does not exist.");
    case Fault::BrowserNotExecutable:
        return QStringLiteral("The file is not an executable program.");
    case Fault::Pipe:
        return QStringLiteral("Not a regular file");
    }
    return {};
}

// The path members are initialised from m_root before this body runs, which works because m_root
// is declared ahead of them in the class.
FaultRun::FaultRun(Operation operation, Fault fault) : m_operation(operation), m_fault(fault) {
    for (const char* folder : {"bin", "work", "program", "site", "texts"}) {
        QDir(m_root.path()).mkpath(QLatin1String(folder));
    }
}

// Generate and Preview have their files in the same folder, so a fault that strikes the folder of
// one also takes the other's file.
QString FaultRun::target() const {
    switch (m_operation) {
    case Operation::Generate:
        return m_document;
    case Operation::Preview:
        return m_preview;
    case Operation::SaveChanges:
        return m_browserFile;
    case Operation::Import:
        return m_note;
    }
    return {};
}

// Call it before prepare(): files written to the folder earlier would be hidden beneath the mount.
// An empty optional means success.
std::optional<QString> FaultRun::mountScratch() {
    m_mount.emplace(QFileInfo(target()).path(), ScratchSize);
    if (!m_mount->mounted()) {
        return m_mount->failure();
    }
    return std::nullopt;
}

// The closing check shows that building the page without a fault raises no message.
void FaultRun::prepare() {
    writeEarlierFiles();
    openWindow();
    buildPage();
    lengthenParagraph();
    QCOMPARE(m_fakes.messages.texts, std::vector<std::string>{});
}

void FaultRun::writeEarlierFiles() {
    // The script appends its first argument as a line to "started" in its own folder, where
    // startedOn() reads it back.
    const QByteArray browser =
        "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/started\"\n";
    writeFile(m_browser, browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The same script without a request for execute permission, so permission is all that sets it
    // apart from the working browser.
    writeFile(m_notAProgram, browser);
    writeFile(m_browserFile, m_browser.toUtf8());
    writeFile(m_note, ImportedBytes);
}

// The launcher is the one real service here. The state, the fakes and the launcher are declared
// before m_window, so the window is destroyed while they still exist.
void FaultRun::openWindow() {
    m_state.BrowserFile = m_browserFile.toStdString();
    const ui::Services services{m_fakes.saveDocument,
                                m_fakes.panelColor,
                                m_fakes.locateBrowser,
                                m_fakes.importText,
                                m_fakes.configureBrowser,
                                m_fakes.documentColor,
                                m_fakes.messages,
                                m_launcher,
                                m_fakes.busy,
                                m_fakes.openPage,
                                m_fakes.questions,
                                m_fakes.desktopBrowser};
    m_window =
        std::make_unique<ui::frmMain>(m_state, services, [this] { return m_work.toStdString(); });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// A paragraph and a heading, saved as the document, then previewed in the browser.
void FaultRun::buildPage() {
    // The order of the drops matters: the paragraph becomes element 1 and the heading element 2,
    // which the later clicks and checks rely on.
    drop(ElementKind::Paragraph);
    paragraphBox().setPlainText(QStringLiteral("Old paragraph"));
    drop(ElementKind::Heading);
    // The fake dialog's answer has to be set before the click, because the dialog is asked during
    // it. The name has no extension; type 1 makes the file index.htm.
    m_fakes.saveDocument.answer(path("site/index").toStdString(), 1);
    click(QStringLiteral("Command1"));
    QVERIFY(contentOf(m_document).contains("<P>Old paragraph"));
    click(QStringLiteral("Command2"));
    QTRY_COMPARE_WITH_TIMEOUT(startedOn(), QStringList{m_preview}, BrowserStartLimitMs);
    QVERIFY(contentOf(m_preview).contains("<P>Old paragraph"));
}

// Selecting another element stores the paragraph; selecting it again shows it.
void FaultRun::lengthenParagraph() {
    // The files on disk keep "Old paragraph" while the page now holds the long one, so a later
    // save that succeeds can be told from one that left the old file alone.
    clickNode(1);
    paragraphBox().setPlainText(LongParagraph);
    clickNode(2);
    clickNode(1);
    QCOMPARE(m_state.Elements.Items[1].*kind::Paragraph::Text, LongParagraph.toStdString());
    QVERIFY(paragraphBox().isVisible());
}

// The list takes what a palette icon carries (the drag itself is exercised elsewhere).
void FaultRun::drop(ElementKind kind) {
    emit m_window->treeView2().elementDropped(kind);
}

void FaultRun::click(const QString& button) {
    clickThroughWindowSystem(ownControl(*m_window, button));
}

// Positions count from 1 and list rows from 0, so position 1 is row 0.
void FaultRun::clickNode(int position) {
    ui::PageListView& list = m_window->treeView2();
    QListWidgetItem* node = list.item(position - 1);
    QVERIFY(node != nullptr);
    clickThroughWindowSystem(*list.viewport(), list.visualItemRect(node).center());
}

QPlainTextEdit& FaultRun::paragraphBox() const {
    return control<QPlainTextEdit>(m_window->frame4(), QStringLiteral("Text2"));
}

// No notes file means that the browser has not run yet. Each start ends its line with "\n", and
// skipping empty parts keeps one start from counting as two entries.
QStringList FaultRun::startedOn() const {
    QFile notes(path("bin/started"));
    if (!notes.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(notes.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Needs prepare() first, since the browser faults are set through the window, and a mounted
// scratch file system for the first two cases.
void FaultRun::applyFault() {
    switch (m_fault) {
    case Fault::DiskFull:
        m_filler = m_mount->fillLeaving(FreeWhenFull);
        QVERIFY2(!m_filler.isEmpty(), "filling the small file system failed");
        break;
    case Fault::ReadOnlyMount:
        QVERIFY2(m_mount->setReadOnly(true), "remounting the small file system read-only failed");
        break;
    case Fault::FolderGone:
        QVERIFY(QDir(QFileInfo(target()).path()).removeRecursively());
        break;
    case Fault::TargetIsFolder:
        // The result is not checked here because a file left in place would make the mkpath()
        // below fail. The file put inside shows in a snapshot whether the folder's content
        // survived.
        QFile::remove(target());
        QVERIFY(QDir().mkpath(target() + QStringLiteral("/inside")));
        writeFile(target() + QStringLiteral("/inside/kept.txt"), "kept");
        break;
    case Fault::BrowserNamesNoProgram:
        configureBrowser(m_missingProgram);
        break;
    case Fault::BrowserNotExecutable:
        configureBrowser(m_notAProgram);
        break;
    case Fault::Pipe:
        // mkfifo() fails when the path already exists, so the regular file has to go first.
        QVERIFY(QFile::remove(m_note));
        QCOMPARE(::mkfifo(QFile::encodeName(m_note).constData(), 0600), 0);
        break;
    }
}

// Undoes the fault but does not bring back a document, preview or location file that it removed;
// the next attempt has to write those anew.
void FaultRun::heal() {
    switch (m_fault) {
    case Fault::DiskFull:
        QVERIFY(QFile::remove(m_filler));
        break;
    case Fault::ReadOnlyMount:
        QVERIFY(m_mount->setReadOnly(false));
        break;
    case Fault::FolderGone:
        QVERIFY(QDir().mkpath(QFileInfo(target()).path()));
        break;
    case Fault::TargetIsFolder:
        QVERIFY(QDir(target()).removeRecursively());
        break;
    case Fault::BrowserNamesNoProgram:
    case Fault::BrowserNotExecutable:
        configureBrowser(m_browser);
        break;
    case Fault::Pipe:
        QVERIFY(QFile::remove(m_note));
        break;
    }
    // An import reads its file instead of writing it, so after a removed folder, a folder in its
    // place or a pipe, the file must be supplied again.
    if (m_operation == Operation::Import && !QFileInfo(m_note).isFile()) {
        writeFile(m_note, ImportedBytes);
    }
}

// Counts taken beforehand cut off what earlier steps left in the fakes and the launcher, so the
// outcome holds this attempt's messages and starts alone.
Attempt FaultRun::attempt() {
    const std::size_t messagesBefore = m_fakes.messages.texts.size();
    const std::size_t startsBefore = m_launcher.calls.size();
    Attempt outcome;
    switch (m_operation) {
    case Operation::Generate:
        m_fakes.saveDocument.answer(path("site/index").toStdString(), 1);
        click(QStringLiteral("Command1"));
        break;
    case Operation::Preview:
        click(QStringLiteral("Command2"));
        break;
    case Operation::SaveChanges:
        outcome.configure = saveLocation(NewLocation);
        break;
    case Operation::Import:
        outcome.hung = importNote();
        break;
    }
    outcome.messages = itemsFrom(m_fakes.messages.texts, messagesBefore);
    outcome.starts = itemsFrom(m_launcher.calls, startsBefore);
    return outcome;
}

// Types the location into "Configure" and presses "Save Changes". A dialog that a failed save
// leaves open is cancelled, as a person would once the message has been read.
ConfigureVisit FaultRun::saveLocation(const QString& location) {
    // Shared, since the dialog handler outlives this call when no dialog ever comes.
    const auto seen = std::make_shared<ConfigureVisit>();
    // The handler must be in place before the click, which does not return while the modal dialog
    // is open. If no dialog comes, both flags stay false.
    onNextModalDialog([seen, location](QWidget& dialog) {
        seen->shown = dialog.objectName() == QStringLiteral("frmConfigure");
        control<QLineEdit>(dialog, QStringLiteral("Text1")).setText(location);
        QTest::mouseClick(&control<QPushButton>(dialog, QStringLiteral("Command1")),
                          Qt::LeftButton);
        seen->leftOpen = dialog.isVisible();
        if (dialog.isVisible()) {
            QTest::mouseClick(&control<QPushButton>(dialog, QStringLiteral("Command2")),
                              Qt::LeftButton);
        }
    });
    click(QStringLiteral("Command5"));
    return *seen;
}

// Sets the browser through "Configure", where saving works.
void FaultRun::configureBrowser(const QString& location) {
    const std::size_t messagesBefore = m_fakes.messages.texts.size();
    const ConfigureVisit visit = saveLocation(location);
    QVERIFY(visit.shown && !visit.leftOpen);
    QCOMPARE(m_fakes.messages.texts.size(), messagesBefore);
}

// The watchdog starts before the click because a blocked read would keep the click from returning.
// True means that the limit ran out first.
bool FaultRun::importNote() {
    PipeWatchdog watchdog(m_note.toStdString(), HangLimit);
    m_fakes.importText.answer(m_note.toStdString());
    click(QStringLiteral("Command9"));
    return watchdog.stop();
}

// Take the earlier snapshot after applyFault(), since configuring a browser rewrites the location
// file, and call this after the attempt, whose page text it encodes.
FileTree FaultRun::expectedAfterFailure(FileTree before) const {
    // The browser is started once the preview is written: only the start failed.
    if (isBrowserFault(m_fault)) {
        before[relative(m_preview)] = encoded(m_state.PageText);
    }
    return before;
}

QString FaultRun::namedPath() const {
    if (m_fault == Fault::BrowserNamesNoProgram) {
        return m_missingProgram;
    }
    if (m_fault == Fault::BrowserNotExecutable) {
        return m_notAProgram;
    }
    return target();
}

// With a browser fault the launcher is still asked once and fails; with the other faults it must
// not be asked at all.
std::vector<FakeLauncher::Call> FaultRun::expectedStartAttempts() const {
    if (!isBrowserFault(m_fault)) {
        return {};
    }
    return {{namedPath().toStdString(), m_preview.toStdString()}};
}

// Each value carries a label, so a failed comparison of two lists shows which part changed.
QStringList FaultRun::workingState() const {
    const ui::PageListView& list = m_window->treeView2();
    return {QStringLiteral("paragraph box: ") + ui::TextOfPieces(*paragraphBox().document()),
            QStringLiteral("paragraph: ") +
                QString::fromStdString(m_state.Elements.Items[1].*kind::Paragraph::Text),
            QStringLiteral("nodes: ") + QString::number(list.count()),
            QStringLiteral("current: ") + QString::number(m_state.Elements.Current),
            QStringLiteral("browser: ") + QString::fromStdString(m_state.BrowserPath)};
}

void FaultRun::checkSucceeded(const Attempt& outcome) {
    switch (m_operation) {
    case Operation::Generate:
        QCOMPARE(contentOf(m_document), encoded(m_state.PageText));
        QVERIFY(contentOf(m_document).contains(LongParagraph.toLatin1()));
        break;
    case Operation::Preview:
        QCOMPARE(contentOf(m_preview), encoded(m_state.PageText));
        QVERIFY(contentOf(m_preview).contains(LongParagraph.toLatin1()));
        QCOMPARE(outcome.starts, (std::vector<FakeLauncher::Call>{
                                     {m_browser.toStdString(), m_preview.toStdString()}}));
        // The notes add up over the whole run: one line from buildPage() and one from this
        // attempt. The check therefore fits the first successful preview after prepare() only.
        QTRY_COMPARE_WITH_TIMEOUT(startedOn(), QStringList({m_preview, m_preview}),
                                  BrowserStartLimitMs);
        break;
    case Operation::SaveChanges:
        QVERIFY(outcome.configure.shown);
        QVERIFY(!outcome.configure.leftOpen);
        QCOMPARE(contentOf(m_browserFile), NewLocation.toLatin1());
        QCOMPARE(QString::fromStdString(m_state.BrowserPath), NewLocation);
        break;
    case Operation::Import:
        QCOMPARE(ui::TextOfPieces(*paragraphBox().document()),
                 QStringLiteral("Imported text\nsecond line"));
        break;
    }
}

void FaultRun::checkNoTemporaryFileLeft() const {
    for (const auto& entry : files()) {
        QVERIFY2(!QFileInfo(entry.first).fileName().startsWith(QLatin1Char('.')),
                 qPrintable(entry.first));
    }
}

// An element can be inserted, which stores the paragraph as its box shows it, and the page is
// saved again, through clicks that a modal dialog left open would block.
void FaultRun::checkStillResponds() {
    // The box separates lines with "\n" but the written page with "\r\n", so the text is converted
    // before it is looked for in the file.
    QString shown = ui::TextOfPieces(*paragraphBox().document());
    shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const int nodes = m_window->treeView2().count();
    // This adds an element to the page for good, so compare workingState() before calling this.
    drop(ElementKind::Table);
    QCOMPARE(m_window->treeView2().count(), nodes + 1);
    QCOMPARE(int{m_state.Elements.Count}, nodes + 1);

    // No operation has its file in the working directory, so this save can succeed while the fault
    // is still in place.
    const QString again = m_work + QStringLiteral("/again");
    m_fakes.saveDocument.answer(again.toStdString(), 1);
    const std::size_t messagesBefore = m_fakes.messages.texts.size();
    click(QStringLiteral("Command1"));
    const QByteArray written = contentOf(again + QStringLiteral(".htm"));
    QCOMPARE(written, encoded(m_state.PageText));
    QVERIFY(written.contains("<P>" + shown.toLatin1() + "\r\n"));
    QCOMPARE(m_fakes.messages.texts.size(), messagesBefore);
}

} // namespace pagesmith::test
