/*
 * Asks xdg-settings for the default browser's desktop entry, then passes that name, the
 * application folders and PATH to DefaultBrowserProgram, which settles the answer. An empty name
 * stands for a query that failed in whatever way. The caller is blocked while the query runs.
 */
#include "platform/qt/QtDesktopBrowser.h"

#include <QProcess>
#include <cstdlib>
#include <utility>

namespace pagesmith {

QtDesktopBrowser::QtDesktopBrowser(QString xdgSettings, std::string fallback, int timeoutMs)
    : m_xdgSettings(std::move(xdgSettings)), m_fallback(std::move(fallback)),
      m_timeoutMs(timeoutMs) {}

std::string QtDesktopBrowser::program() {
    const char* path = std::getenv("PATH");
    return DefaultBrowserProgram(desktopEntryId(),
                                 ApplicationFolders(std::getenv("XDG_DATA_HOME"),
                                                    std::getenv("XDG_DATA_DIRS"),
                                                    std::getenv("HOME")),
                                 path != nullptr ? path : "", m_fallback);
}

std::string QtDesktopBrowser::desktopEntryId() const {
    QProcess xdgSettings;
    xdgSettings.start(m_xdgSettings, {QStringLiteral("get"), QStringLiteral("default-web-browser")},
                      QIODevice::ReadOnly);
    // Also false when it could not be started.
    if (!xdgSettings.waitForFinished(m_timeoutMs)) {
        xdgSettings.kill();
        // Lets the killed process end before the QProcess goes out of scope, which would otherwise
        // happen with the process still running.
        xdgSettings.waitForFinished();
        return {};
    }
    if (xdgSettings.exitStatus() != QProcess::NormalExit || xdgSettings.exitCode() != 0) {
        return {};
    }
    // Trimmed, because a line end would otherwise become part of the entry's name.
    return xdgSettings.readAllStandardOutput().trimmed().toStdString();
}

} // namespace pagesmith
