/*
 * Chooses between two places for the location file, the program's folder and the per-user
 * configuration folder. The first wins when it is a writable folder outside the system ones and
 * BrowserLocationDistrust has no objection to the file there. Otherwise the per-user folder is
 * created, and a notice is composed only if such an objection ruled the first place out.
 */
#include "platform/qt/BrowserLocationFolder.h"

#include "settings/BrowserLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace pagesmith {

namespace {

// A program in a build folder or in the person's own folders keeps the file beside it. One in a
// system folder was installed there (by its package or `cmake --install`).
bool holdsOwnFile(const QString& programFolder) {
    const QFileInfo folder(programFolder);
    return folder.isDir() && folder.isWritable() && !IsSystemFolder(folder.canonicalFilePath());
}

} // namespace

bool IsSystemFolder(const QString& canonicalFolder) {
    // The added slash makes the prefixes match whole folder names: /usr becomes /usr/ and matches,
    // /usrlocal becomes /usrlocal/ and does not.
    const QString folder = canonicalFolder + QLatin1Char('/');
    for (const char* system : {"/usr/", "/opt/", "/bin/", "/sbin/"}) {
        if (folder.startsWith(QLatin1String(system))) {
            return true;
        }
    }
    return false;
}

BrowserLocationChoice BrowserLocationFileIn(const QString& programFolder,
                                            const QString& userConfigFolder,
                                            const QString& fileName) {
    BrowserLocationChoice choice;
    std::string distrust;
    if (holdsOwnFile(programFolder)) {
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
        // choice.file still holds the path passed over, so the notice has to be made before
        // userFile replaces it.
        choice.notice = BrowserLocationPassedOver(choice.file, distrust, userFile);
    }
    choice.file = userFile;
    return choice;
}

BrowserLocationChoice BrowserLocationFile(const char* fileName) {
    return BrowserLocationFileIn(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
        QString::fromLatin1(fileName));
}

} // namespace pagesmith
