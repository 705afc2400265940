#pragma once

#include "model/ProgramState.h"
#include "ui/RetainedDialog.h"
#include "ui/Services.h"

class QLineEdit;
class QShowEvent;

namespace pagesmith::ui {

// "Configure": shows the browser location held in memory for editing and saves it to the browser
// location file. Every showing starts from the location in memory, so an unsaved edit is gone.
class frmConfigure : public RetainedDialog {
    Q_OBJECT

public:
    static constexpr QSize SizeTwips{6690, 1515};

    frmConfigure(ProgramState& state, const Services& services, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pickBrowser();
    void saveAndHide();

    ProgramState& m_state;
    FileDialog& m_browserDialog;
    MessageBox& m_messages;
    QLineEdit* m_location = nullptr;
};

} // namespace pagesmith::ui
