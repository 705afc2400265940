#include "platform/qt/BrowserLocationFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pagesmith {

QString BrowserLocationFileIn(const QString& programFolder, const QString& userConfigFolder,
                              const QString& fileName) {
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(fileName);
    QDir().mkpath(userConfigFolder);
    return QDir(userConfigFolder).filePath(fileName);
}

std::string BrowserLocationFile(const char* fileName) {
    return BrowserLocationFileIn(
               QCoreApplication::applicationDirPath(),
               QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
               QString::fromLatin1(fileName))
        .toStdString();
}

} // namespace pagesmith
