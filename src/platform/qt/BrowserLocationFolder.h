#pragma once

#include <QString>
#include <string>

namespace pagesmith {

// The browser location file of the given name: beside the program when the program's folder can
// hold it and is not the folder the program is installed in, otherwise in the per-user
// configuration folder (created when missing). An installed program never writes its own folder,
// even where it could (as root), so removing its package leaves nothing there.
std::string BrowserLocationFile(const char* fileName, const char* installFolder);

// The same choice for the given folders.
QString BrowserLocationFileIn(const QString& programFolder, const QString& userConfigFolder,
                              const QString& installFolder, const QString& fileName);

} // namespace pagesmith
