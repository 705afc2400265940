#pragma once

// The program's main window for a window benchmark: offscreen unless QT_QPA_PLATFORM names
// another platform, over a fresh state, with every dialog cancelled and nothing launched, so
// that the benchmark touches no file.

#include "model/ProgramState.h"
#include "ui/Services.h"
#include "ui/frmMain.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <optional>
#include <string>

namespace pagesmith::bench {

// Call before the QApplication is made.
inline void preferOffscreen() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// A line of /proc/self/status in bytes, such as "VmHWM".
inline double StatusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() * 1024;
        }
    }
    return 0;
}

struct NoDialogs : FileDialog,
                   ColorDialog,
                   MessageBox,
                   Launcher,
                   BusyIndicator,
                   Question,
                   DesktopBrowser {
    std::optional<Choice> ask() override { return std::nullopt; }
    bool ask(const std::string&) override { return false; }
    std::optional<ColorValue> pick(ColorValue) override { return std::nullopt; }
    void show(const std::string&) override {}
    Outcome start(const std::string&, const std::string&) override { return {"not started"}; }
    std::string program() override { return {}; }
    void begin() override {}
    void end() override {}
};

struct MainWindowBench {
    NoDialogs none;
    ui::Services services{none, none, none, none, none, none, none, none, none, none, none, none};
    ProgramState state;
    ui::frmMain window{state, services, [] { return std::string("/nonexistent"); }};
};

} // namespace pagesmith::bench
