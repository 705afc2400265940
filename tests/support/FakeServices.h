/*
 * Bundles the fake dialogs and services so that a test can prepare answers and afterwards inspect
 * what was asked.
 */
#pragma once

#include "Fakes.h"
#include "ui/Services.h"

namespace pagesmith::test {

// One fake per service; services() hands the windows references to them.
struct FakeServices {
    FakeFileDialog saveDocument;
    FakeColorDialog panelColor;
    FakeFileDialog locateBrowser;
    FakeFileDialog importText;
    FakeFileDialog configureBrowser;
    FakeColorDialog documentColor;
    FakeMessageBox messages;
    FakeLauncher launcher;
    FakeBusyIndicator busy;
    FakeFileDialog openPage;
    FakeQuestion questions;
    FakeDesktopBrowser desktopBrowser;

    // The result refers to the members, so this object must outlive it. Several neighbours share a
    // type, so a swapped pair here would still compile.
    pagesmith::ui::Services services() {
        return pagesmith::ui::Services{
            saveDocument, panelColor, locateBrowser, importText, configureBrowser, documentColor,
            messages,     launcher,   busy,          openPage,   questions,        desktopBrowser};
    }
};

} // namespace pagesmith::test
