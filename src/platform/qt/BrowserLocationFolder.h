#pragma once

#include <QString>
#include <string>

namespace pagesmith {

// The browser location file of the given name: beside the program when the program's folder can
// hold it, otherwise in the per-user configuration folder (created when missing).
std::string BrowserLocationFile(const char* fileName);

// The same choice for the given folders.
QString BrowserLocationFileIn(const QString& programFolder, const QString& userConfigFolder,
                              const QString& fileName);

} // namespace pagesmith
