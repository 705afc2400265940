#pragma once

#include "model/ProgramState.h"
#include "ui/PreviewEngine.h"
#include "ui/Services.h"
#include "ui/frmMain.h"

#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace pagesmith::ui {

// The live preview: the whole document "Generate HTML Document" would write now, drawn by a
// browser engine, following every change of the page. A page whose document may exceed
// FollowLimitBytes is shown anew only when asked (F5 or "Update"). Closing the window hides it;
// it keeps its size and place for the person.
class frmLivePreview : public QWidget {
    Q_OBJECT

public:
    static constexpr std::size_t FollowLimitBytes = std::size_t{8} << 20;

    frmLivePreview(ProgramState& state, const Services& services, WorkingDirectory workingDirectory,
                   PreviewEngine& engine, const QWidget& mainWindow);
    ~frmLivePreview() override;
    frmLivePreview(const frmLivePreview&) = delete;
    frmLivePreview& operator=(const frmLivePreview&) = delete;

    // The page has changed: shown at once unless too large, or once the window is shown.
    void pageChanged();
    // Shows the page as it is now, whatever its size.
    void showPage();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showCaption();
    bool followsChanges() const;
    std::string folder() const;
    void openLink(const QUrl& address);
    void keepPlacement();
    void restorePlacement(const QWidget& mainWindow);

    ProgramState& m_state;
    Services m_services;
    WorkingDirectory m_workingDirectory;
    std::unique_ptr<PreviewView> m_view;
    QWidget* m_notice = nullptr;
    QTimer m_soon;
    std::string m_document;
    // The page changed since it was last shown.
    bool m_due = true;
};

} // namespace pagesmith::ui
