#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementList.h"

#include <string>

namespace pagesmith {

// Everything the program works on during a run. main() creates one; tests create their own.
struct ProgramState {
    ElementList Elements;
    DocumentSettings Settings;
    std::string BrowserPath;    // UTF-8; empty when no browser is known
    std::string PreviewPath;    // empty until a save or the first preview
    std::string PagePath;       // the page's file, opened or last saved; empty until then
    std::string PageText;       // the last generated document or preview text (UTF-8)
    std::string BrowserFile;    // where the browser location is kept
    std::string RecoveryFolder; // where the page is kept for recovery; empty: it is not kept
    // Told at the next preview: why the browser location file beside the program was passed over.
    std::string BrowserFileNotice;
};

} // namespace pagesmith
