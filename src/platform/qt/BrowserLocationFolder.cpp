#include "platform/qt/BrowserLocationFolder.h"

#include "settings/BrowserLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace pagesmith {

namespace {

bool isSameFolder(const QString& one, const QString& other) {
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

} // namespace

BrowserLocationChoice BrowserLocationFileIn(const QString& programFolder,
                                            const QString& userConfigFolder,
                                            const QString& installFolder, const QString& fileName) {
    const QFileInfo folder(programFolder);
    BrowserLocationChoice choice;
    std::string distrust;
    if (folder.isDir() && folder.isWritable() && !isSameFolder(programFolder, installFolder)) {
        choice.file = QFile::encodeName(QDir(programFolder).filePath(fileName)).toStdString();
        distrust = BrowserLocationDistrust(choice.file);
        if (distrust.empty()) {
            return choice;
        }
    }
    QDir().mkpath(userConfigFolder);
    const std::string userFile =
        QFile::encodeName(QDir(userConfigFolder).filePath(fileName)).toStdString();
    if (!distrust.empty()) {
        choice.notice = BrowserLocationPassedOver(choice.file, distrust, userFile);
    }
    choice.file = userFile;
    return choice;
}

BrowserLocationChoice BrowserLocationFile(const char* fileName, const char* installFolder) {
    return BrowserLocationFileIn(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
        QString::fromUtf8(installFolder), QString::fromLatin1(fileName));
}

} // namespace pagesmith
