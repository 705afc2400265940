#include "model/ProgramState.h"
#include "platform/Files.h"
#include "platform/qt/BrowserLocationFolder.h"
#include "platform/qt/QtBusyCursor.h"
#include "platform/qt/QtColorDialog.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtLauncher.h"
#include "platform/qt/QtMessageBox.h"
#include "settings/BrowserLocation.h"
#include "ui/ImageList1.h"
#include "ui/Services.h"
#include "ui/frmStartup.h"

#include <QApplication>

using pagesmith::QtFileDialog;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Pagesmith"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pagesmith"));
    QApplication::setWindowIcon(pagesmith::ui::ProgramIcon());

    QtFileDialog saveDocument(
        QtFileDialog::Mode::Save,
        QStringLiteral("HTML Documents (*.htm)|*.htm|Unix HTML (*.html)|*.html"), QString());
    pagesmith::QtColorDialog panelColor;
    const auto locateBrowser = pagesmith::MakeBrowserProgramDialog();
    QtFileDialog importText(QtFileDialog::Mode::Open,
                            QStringLiteral("Text Files (*.txt)|*.txt|HTML Documents (*.htm)|*.htm"),
                            QStringLiteral(".txt"));
    const auto configureBrowser = pagesmith::MakeBrowserProgramDialog();
    pagesmith::QtColorDialog documentColor;
    pagesmith::QtMessageBox messages;
    pagesmith::QtLauncher launcher;
    pagesmith::QtBusyCursor busy;
    const pagesmith::ui::Services services{saveDocument, panelColor,        *locateBrowser,
                                           importText,   *configureBrowser, documentColor,
                                           messages,     launcher,          busy};

    pagesmith::ProgramState state;
    state.BrowserFile = pagesmith::BrowserLocationFile(pagesmith::BrowserLocationFileName,
                                                       PAGESMITH_INSTALL_BINDIR);

    const auto mainWindow = pagesmith::ui::StartProgram(state, services, pagesmith::CurrentFolder);
    return QApplication::exec();
}
