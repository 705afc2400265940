#include "html/Commands.h"

#include "html/Document.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Outcome.h"
#include "settings/BrowserLocation.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace pagesmith {

namespace {

constexpr int HtmType = 1;
constexpr int HtmlType = 2;
constexpr FailureSentence PreviewFailure = "The preview could not be written to {}";

std::string withExtensionOfType(const std::string& path, int type) {
    if (type == HtmType) {
        return StripHtmlExtension(path) + ".htm";
    }
    if (type == HtmlType) {
        return StripHtmlExtension(path) + ".html";
    }
    return path;
}

// Below this a document is assembled in about the time a thread takes to start (measured: 0.1
// to 0.6 ms to start one on a loaded machine).
constexpr std::size_t AssembleMeanwhileFrom = std::size_t(1) << 20;

// Anything larger is no paragraph, and a pipe or device is no file: both are refused.
constexpr std::size_t MaxImportBytes = 16 * 1024 * 1024;

// Reading a page larger than this takes long enough to be noticed.
constexpr std::uintmax_t BusyReadingFrom = std::uintmax_t(1) << 20;

// Assembles the document into PageText on a thread of its own, so that the save dialog comes
// at once; until it is finished the page must not change and PageText must not be read. A small
// document, or one where no thread can be had, is assembled here and now.
std::jthread assembleMeanwhile(ProgramState& state) {
    if (DocumentSizeBound(state.Elements, state.Settings) >= AssembleMeanwhileFrom) {
        try {
            return std::jthread(
                [&state] { AssembleDocument(state.Elements, state.Settings, state.PageText); });
        } catch (const std::system_error&) {
            // Assembled here below.
        }
    }
    AssembleDocument(state.Elements, state.Settings, state.PageText);
    return {};
}

void finish(std::jthread& assembling) {
    if (assembling.joinable()) {
        assembling.join();
    }
}

// Writes the page as the code page's bytes, encoded on the way to the file. The busy cursor
// shows while it writes (and while pending, when given, finishes the page text first) and is
// gone before a failure is reported with the path and the reason.
bool writePage(const std::string& path, const std::string& pageText, FailureSentence failure,
               MessageBox& messages, BusyIndicator& busy, std::jthread pending = {}) {
    Outcome status;
    {
        const BusyWhile writing(busy);
        finish(pending);
        status = ReplaceFileAtomically(
            path, [&pageText](ByteSink& sink) { EncodeWindows1252Html(pageText, sink); });
    }
    if (!status.ok()) {
        messages.show(FailureMessage(failure, path, status.reason));
    }
    return status.ok();
}

// The preview goes beside the saved document or into the working folder. Without either (the
// working folder was removed) it is refused: no other folder is guessed.
bool choosePreviewPath(ProgramState& state, const std::string& workingDirectory,
                       MessageBox& messages) {
    if (!state.PreviewPath.empty()) {
        return true;
    }
    if (workingDirectory.empty()) {
        messages.show(FailureMessage(
            PreviewFailure, PreviewFileName,
            "The working folder cannot be found; it may have been removed. Generate the document "
            "first, and the preview goes beside it."));
        return false;
    }
    state.PreviewPath = JoinPath(workingDirectory, PreviewFileName);
    return true;
}

// Asks for the browser program and keeps the answer; false when the user cancels. The dialog
// opens at the desktop's default browser, so that Enter confirms it.
bool locateBrowser(ProgramState& state, FileDialog& browserDialog, DesktopBrowser& desktopBrowser,
                   MessageBox& messages) {
    messages.show("Please locate your default web browser's executable file.");
    if (std::string program = desktopBrowser.program(); !program.empty()) {
        browserDialog.preselect({std::move(program), 1});
    }
    const std::optional<FileDialog::Choice> choice = browserDialog.ask();
    if (!choice) {
        return false;
    }
    // Replaced whole, not written over the start: a file that could not be read may be longer
    // than the answer. The chosen browser still serves this preview when it cannot be kept.
    const std::string failure = SaveBrowserLocation(state, choice->path);
    state.BrowserPath = choice->path;
    if (!failure.empty()) {
        messages.show(failure);
    }
    return true;
}

void startBrowser(const ProgramState& state, Launcher& launcher, MessageBox& messages,
                  const std::string& argument) {
    const Outcome started = launcher.start(state.BrowserPath, argument);
    if (!started.ok()) {
        messages.show(FailureMessage("The web browser {} could not be started", state.BrowserPath,
                                     started.reason + "\nSet its location under \"Configure\"."));
    }
}

} // namespace

void OpenInBrowser(ProgramState& state, Launcher& launcher, MessageBox& messages,
                   const std::string& address) {
    LoadBrowserPath(state.BrowserFile, state.BrowserPath);
    if (state.BrowserPath.empty()) {
        messages.show("No web browser is set to open " + address +
                      " in.\nSet its location under \"Configure\".");
        return;
    }
    startBrowser(state, launcher, messages, address);
}

bool GenerateDocument(ProgramState& state, FileDialog& saveDialog, MessageBox& messages,
                      BusyIndicator& busy) {
    std::jthread assembling = assembleMeanwhile(state);
    const std::optional<FileDialog::Choice> choice = saveDialog.ask();
    if (!choice) {
        const BusyWhile finishing(busy);
        finish(assembling);
        return false;
    }
    state.PreviewPath = JoinPath(FolderOf(choice->path), PreviewFileName);
    std::string path = withExtensionOfType(choice->path, choice->type);
    if (!writePage(path, state.PageText, "The document could not be saved as {}", messages, busy,
                   std::move(assembling))) {
        return false;
    }
    state.PagePath = std::move(path);
    return true;
}

std::string SaveBrowserLocation(ProgramState& state, const std::string& location) {
    const Outcome status = SaveBrowserPath(state.BrowserFile, location);
    if (!status.ok()) {
        return FailureMessage("The browser location could not be saved in {}", state.BrowserFile,
                              status.reason);
    }
    state.BrowserPath = location;
    return {};
}

ImportedText ImportTextFile(const std::string& path) {
    const ReadResult read = ReadWholeFile(path, MaxImportBytes);
    if (!read.status.ok()) {
        return {{}, FailureMessage("The file {} could not be imported", path, read.status.reason)};
    }
    return {DecodeTextFile(read.bytes), {}};
}

PageFile ReadPageFile(const std::string& path, BusyIndicator& busy) {
    PageFile file;
    std::error_code unknownSize;
    const std::uintmax_t size = std::filesystem::file_size(path, unknownSize);
    std::optional<BusyWhile> reading;
    if (!unknownSize && size > BusyReadingFrom) {
        reading.emplace(busy);
    }
    const ReadResult read = ReadWholeFile(path, MaxPageFileBytes);
    std::string reason = read.status.reason;
    if (read.status.ok()) {
        file.page = ReadPage(read.bytes);
        reason = RefusalText(file.page.Refusal);
    }
    if (!reason.empty()) {
        file.failure = FailureMessage("The page {} could not be opened", path, reason);
    }
    return file;
}

void TakeOpenedPage(ProgramState& state, ReadPageResult page, const std::string& path,
                    FileDialog& saveDialog) {
    state.Elements = std::move(page.Elements);
    state.Settings = std::move(page.Settings);
    state.PreviewPath = JoinPath(FolderOf(path), PreviewFileName);
    state.PagePath = path;
    PreselectPage(saveDialog, path);
}

void PreselectPage(FileDialog& saveDialog, const std::string& path) {
    saveDialog.preselect({path, path.ends_with(".html") ? HtmlType : HtmType});
}

void PreviewDocument(ProgramState& state, FileDialog& browserDialog, DesktopBrowser& desktopBrowser,
                     MessageBox& messages, Launcher& launcher, BusyIndicator& busy,
                     const std::string& workingDirectory) {
    if (!state.BrowserFileNotice.empty()) {
        messages.show(std::exchange(state.BrowserFileNotice, {}));
    }
    // When the file cannot be read, the location held in memory stays in use.
    LoadBrowserPath(state.BrowserFile, state.BrowserPath);
    if (state.BrowserPath.empty() &&
        !locateBrowser(state, browserDialog, desktopBrowser, messages)) {
        return;
    }
    {
        const BusyWhile rendering(busy);
        RenderFragments(state.Elements, state.PageText);
    }
    if (choosePreviewPath(state, workingDirectory, messages) &&
        writePage(state.PreviewPath, state.PageText, PreviewFailure, messages, busy)) {
        startBrowser(state, launcher, messages, state.PreviewPath);
    }
}

} // namespace pagesmith
