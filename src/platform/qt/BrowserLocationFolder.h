#pragma once

#include <QString>
#include <string>

namespace pagesmith {

// The browser location file: beside the program when the program's folder can hold it,
// otherwise in the per-user configuration folder (created when missing).
std::string BrowserLocationFile();

// The same choice for the given folders.
QString BrowserLocationFileIn(const QString& programFolder, const QString& userConfigFolder);

} // namespace pagesmith
