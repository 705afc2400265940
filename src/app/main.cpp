#include "model/ProgramState.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/qt/BrowserLocationFolder.h"
#include "platform/qt/QtBusyCursor.h"
#include "platform/qt/QtColorDialog.h"
#include "platform/qt/QtDesktopBrowser.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtLauncher.h"
#include "platform/qt/QtMessageBox.h"
#include "settings/BrowserLocation.h"
#include "settings/RecoveryFile.h"
#include "ui/ImageList1.h"
#include "ui/Services.h"
#include "ui/frmStartup.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using pagesmith::QtFileDialog;
using Request = pagesmith::CommandLine::Request;

namespace {

// Answers the requests that open no window, and gives the program's exit status for them.
std::optional<int> answerWithoutWindow(Request request) {
    switch (request) {
    case Request::Help:
        std::fputs(pagesmith::CommandLineUsage, stdout);
        return 0;
    case Request::Version:
        std::fputs("Corvane Pagesmith " PAGESMITH_VERSION "\n", stdout);
        return 0;
    case Request::Wrong:
        std::fputs(pagesmith::CommandLineUsage, stderr);
        return 2;
    // The one listed request without an exit status: it leaves the switch and yields nullopt,
    // which tells main to carry on.
    case Request::OpenWindow:
        break;
    }
    return std::nullopt;
}

// The dialogs, the message box and the launcher the windows reach through their interfaces, for
// the whole run.
struct QtServices {
    QtFileDialog saveDocument{
        QtFileDialog::Mode::Save,
        QStringLiteral("HTML Documents (*.htm)|*.htm|Unix HTML (*.html)|*.html"), QString()};
    pagesmith::QtColorDialog panelColor;
    std::unique_ptr<QtFileDialog> locateBrowser = pagesmith::MakeBrowserProgramDialog();
    QtFileDialog importText{QtFileDialog::Mode::Open,
                            QStringLiteral("Text Files (*.txt)|*.txt|HTML Documents (*.htm)|*.htm"),
                            QStringLiteral(".txt")};
    std::unique_ptr<QtFileDialog> configureBrowser = pagesmith::MakeBrowserProgramDialog();
    pagesmith::QtColorDialog documentColor;
    pagesmith::QtMessageBox messages;
    pagesmith::QtLauncher launcher;
    pagesmith::QtBusyCursor busy;
    QtFileDialog openPage{QtFileDialog::Mode::Open,
                          QStringLiteral("HTML Documents (*.htm *.html)|*.htm *.html|"
                                         "All Files (*)|*"),
                          QString()};
    pagesmith::QtQuestion questions;
    pagesmith::QtDesktopBrowser desktopBrowser;

    pagesmith::ui::Services services() {
        return {saveDocument,  panelColor,    *locateBrowser, importText, *configureBrowser,
                documentColor, messages,      launcher,       busy,       openPage,
                questions,     desktopBrowser};
    }
};

// Where the browser location and the recovery file are kept, before any window opens.
pagesmith::ProgramState startingState() {
    pagesmith::ProgramState state;
    pagesmith::BrowserLocationChoice browserFile =
        pagesmith::BrowserLocationFile(pagesmith::BrowserLocationFileName);
    state.BrowserFile = std::move(browserFile.file);
    state.BrowserFileNotice = std::move(browserFile.notice);
    state.RecoveryFolder =
        pagesmith::RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    return state;
}

} // namespace

int main(int argc, char* argv[]) {
    // --help and --version need no display, so they are answered before Qt starts. Whether the
    // rest is right is known only once Qt has taken its own options (-platform ...) out. The
    // arguments are the bytes themselves, as a name need not be UTF-8.
    const Request asGiven = pagesmith::ReadCommandLine({argv + 1, argv + argc}, {}).request;
    if (asGiven == Request::Help || asGiven == Request::Version) {
        return *answerWithoutWindow(asGiven);
    }
    QApplication app(argc, argv);
    const pagesmith::CommandLine arguments =
        pagesmith::ReadCommandLine({argv + 1, argv + argc}, pagesmith::CurrentFolder());
    if (const std::optional<int> status = answerWithoutWindow(arguments.request)) {
        return *status;
    }

    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Pagesmith"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pagesmith"));
    QApplication::setWindowIcon(pagesmith::ui::ProgramIcon());

    QtServices qt;
    pagesmith::ProgramState state = startingState();
    const auto mainWindow =
        pagesmith::ui::StartProgram(state, qt.services(), pagesmith::CurrentFolder);
    if (arguments.page) {
        mainWindow->openPageWhenShown(*arguments.page);
    }
    return QApplication::exec();
}
