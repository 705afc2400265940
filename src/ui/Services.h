#pragma once

#include "platform/Dialogs.h"

namespace pagesmith::ui {

// The dialogs and the launcher the windows use. main() fills it with the Qt implementations,
// tests with fakes. Every object lives for the whole run.
struct Services {
    FileDialog& saveDocument;     // frmMain CommonDialog1: the generated document
    ColorDialog& panelColor;      // frmMain CommonDialog2: heading and paragraph colours
    FileDialog& locateBrowser;    // frmMain CommonDialog3: the browser before a preview
    FileDialog& importText;       // frmMain CommonDialog4: "Import File"
    FileDialog& configureBrowser; // frmConfigure CommonDialog1: "<<"
    ColorDialog& documentColor;   // frmDocProperties CommonDialog1: the five page colours
    MessageBox& messages;
    Launcher& launcher;
    // The busy cursor while a page is assembled and written.
    BusyIndicator& busy;
    FileDialog& openPage; // frmMain, Ctrl+O: a page to open
    Question& questions;
    // The browser the preview's question offers first.
    DesktopBrowser& desktopBrowser;
};

} // namespace pagesmith::ui
