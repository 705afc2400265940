#include "platform/qt/QtLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace pagesmith {

Outcome QtLauncher::start(const std::string& program, const std::string& argument) {
    const QFileInfo file(QString::fromStdString(program));
    if (!file.exists()) {
        return {"The file does not exist."};
    }
    if (!file.isFile() || !file.isExecutable()) {
        return {"The file is not an executable program."};
    }
    // The absolute path, so no search of PATH can put another program in its place.
    if (!QProcess::startDetached(file.absoluteFilePath(), {QString::fromStdString(argument)})) {
        return {"The program could not be started."};
    }
    return {};
}

} // namespace pagesmith
