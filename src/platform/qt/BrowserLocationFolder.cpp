#include "platform/qt/BrowserLocationFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pagesmith {

namespace {

bool isSameFolder(const QString& one, const QString& other) {
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

} // namespace

QString BrowserLocationFileIn(const QString& programFolder, const QString& userConfigFolder,
                              const QString& installFolder, const QString& fileName) {
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable() && !isSameFolder(programFolder, installFolder))
        return QDir(programFolder).filePath(fileName);
    QDir().mkpath(userConfigFolder);
    return QDir(userConfigFolder).filePath(fileName);
}

std::string BrowserLocationFile(const char* fileName, const char* installFolder) {
    return BrowserLocationFileIn(
               QCoreApplication::applicationDirPath(),
               QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
               QString::fromUtf8(installFolder), QString::fromLatin1(fileName))
        .toStdString();
}

} // namespace pagesmith
