#pragma once

#include "html/ReadPage.h"
#include "model/ProgramState.h"
#include "platform/Dialogs.h"

#include <string>

namespace pagesmith {

inline constexpr const char* PreviewFileName = "cv~temp.htm";

// "Generate HTML Document": assembles the document into PageText, asks for the file in
// saveDialog ("HTML Documents (*.htm)|*.htm|Unix HTML (*.html)|*.html"), points PreviewPath into
// its folder and replaces the file. A failed write ends in a message. True when the document was
// written; PagePath is then its path. The document is assembled
// on another thread while saveDialog is up: until ask() returns, nothing may change Elements or
// Settings or read PageText. Once the dialog has returned, busy shows while the document is
// finished and written.
bool GenerateDocument(ProgramState& state, FileDialog& saveDialog, MessageBox& messages,
                      BusyIndicator& busy);

// "Preview Document": re-reads the browser location, asks for the browser once when none is
// known (browserDialog opens at the desktop's default browser), writes the element fragments to
// the preview file and starts the browser on it. An empty workingDirectory is unknown: a first
// preview then ends in the failure message.
void PreviewDocument(ProgramState& state, FileDialog& browserDialog, DesktopBrowser& desktopBrowser,
                     MessageBox& messages, Launcher& launcher, BusyIndicator& busy,
                     const std::string& workingDirectory);

// Starts the browser of the browser location file on address, a link's web address. No browser
// known, or one that cannot be started, ends in a message.
void OpenInBrowser(ProgramState& state, Launcher& launcher, MessageBox& messages,
                   const std::string& address);

// "Save Changes" of Configure: location becomes BrowserPath once the browser location file holds
// it. "" then; otherwise the message that names the file and the reason, and BrowserPath and the
// file are as they were.
std::string SaveBrowserLocation(ProgramState& state, const std::string& location);

// A text file read for "Import File": its text, or a message that names the path and the reason.
struct ImportedText {
    std::string text;
    std::string failure;
};
// Reads a regular file of at most 16 MiB whole: well-formed UTF-8 as UTF-8, anything else as
// the code page.
ImportedText ImportTextFile(const std::string& path);

// A page file read for opening: the page, or a message that names the path and the reason.
struct PageFile {
    ReadPageResult page;
    std::string failure;
};
// busy shows while a file of more than 1 MiB is read.
PageFile ReadPageFile(const std::string& path, BusyIndicator& busy);

// Makes the page read from path (a full path) the one being edited: its elements with element 1
// current, its settings, the preview beside it, and saveDialog at its name and type.
void TakeOpenedPage(ProgramState& state, ReadPageResult page, const std::string& path,
                    FileDialog& saveDialog);
// The save dialog's next showing offers the page's own file, of its type.
void PreselectPage(FileDialog& saveDialog, const std::string& path);

} // namespace pagesmith
