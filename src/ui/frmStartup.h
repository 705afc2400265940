#pragma once

#include "model/ProgramState.h"
#include "ui/Services.h"
#include "ui/frmMain.h"

#include <QTimer>
#include <QWidget>
#include <memory>

namespace pagesmith::ui {

// The splash window. It stays above its owner, the main window, and hands over to it: when its
// timer fires, when its picture or version label is clicked, or when it is closed otherwise,
// it closes and the owner is shown, once.
class frmStartup : public QWidget {
    Q_OBJECT

public:
    static constexpr int WidthTwips = 3855;
    static constexpr int HeightTwips = 3240;
    static constexpr int DefaultIntervalMs = 10000;

    frmStartup(QWidget& owner, int intervalMs = DefaultIntervalMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape, Enter or Space closes the splash, as a click does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPictures();

    QWidget& m_owner;
    QTimer* m_timer1 = nullptr;
    bool m_handedOver = false;
};

// Starts the program's windows: the main window is made hidden and loads itself, then the
// splash is centred and shown above it.
std::unique_ptr<frmMain> StartProgram(ProgramState& state, const Services& services,
                                      WorkingDirectory workingDirectory,
                                      int splashIntervalMs = frmStartup::DefaultIntervalMs);

} // namespace pagesmith::ui
