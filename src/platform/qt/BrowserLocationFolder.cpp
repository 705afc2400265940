#include "platform/qt/BrowserLocationFolder.h"

#include "settings/BrowserLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pagesmith {

QString BrowserLocationFileIn(const QString& programFolder, const QString& userConfigFolder) {
    const QString name = QString::fromLatin1(BrowserLocationFileName);
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(name);
    QDir().mkpath(userConfigFolder);
    return QDir(userConfigFolder).filePath(name);
}

std::string BrowserLocationFile() {
    return BrowserLocationFileIn(
               QCoreApplication::applicationDirPath(),
               QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .toStdString();
}

} // namespace pagesmith
