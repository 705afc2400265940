#pragma once

#include "platform/DesktopBrowser.h"
#include "platform/Dialogs.h"

#include <QString>
#include <string>

namespace pagesmith {

// The desktop's default browser: the program of the desktop entry `xdg-settings get
// default-web-browser` names, else the fallback where it exists. xdg-settings is started without
// a shell and given up after timeoutMs; whatever goes wrong counts as no answer.
class QtDesktopBrowser : public DesktopBrowser {
public:
    // xdgSettings is looked for on PATH unless it is a path.
    explicit QtDesktopBrowser(QString xdgSettings = QStringLiteral("xdg-settings"),
                              std::string fallback = FallbackBrowser, int timeoutMs = 3000);

    std::string program() override;

private:
    std::string desktopEntryId() const;

    QString m_xdgSettings;
    std::string m_fallback;
    int m_timeoutMs;
};

} // namespace pagesmith
