#pragma once

#include <QString>
#include <string>

namespace pagesmith {

// Where the browser location is kept, and what the person is told at the first preview when the
// file beside the program was passed over ("" otherwise).
struct BrowserLocationChoice {
    std::string file;
    std::string notice;
};

// The browser location file of the given name: beside the program when the program's folder can
// hold it, is no installed program's folder, and no one else could change the file there;
// otherwise in the per-user configuration folder (created when missing). An installed program
// never writes its own folder, even where it could (as root), so removing its package leaves
// nothing there.
BrowserLocationChoice BrowserLocationFile(const char* fileName);

// The same choice for the given folders.
BrowserLocationChoice BrowserLocationFileIn(const QString& programFolder,
                                            const QString& userConfigFolder,
                                            const QString& fileName);

// Whether the folder, a canonical path, is where systems install programs: /usr, /opt, /bin,
// /sbin or a folder below them.
bool IsSystemFolder(const QString& canonicalFolder);

} // namespace pagesmith
