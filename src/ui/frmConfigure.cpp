/*
 * Edits the browser location through one text box. Each showing that the program starts copies the
 * location from the state into the box. Typing or a pick in the file dialog changes the box alone,
 * and only Save Changes passes its text to SaveBrowserLocation. Cancel just hides the dialog, as
 * the next showing overwrites what was typed.
 */
#include "ui/frmConfigure.h"

#include "html/Commands.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace pagesmith::ui {

frmConfigure::frmConfigure(ProgramState& state, const Services& services, QWidget* parent)
    : RetainedDialog(QStringLiteral("frmConfigure"), QStringLiteral("Configure"), SizeTwips,
                     parent),
      m_state(state), m_browserDialog(services.configureBrowser), m_messages(services.messages) {
    QLabel* label =
        addLabel(this, QStringLiteral("Label1"), QStringLiteral("Default web browser directory:"),
                 twipsRect(180, 180, 4335, 255), defaultFont());
    m_location = addTextBox(this, QStringLiteral("Text1"), twipsRect(180, 420, 6015, 285));
    label->setBuddy(m_location);

    QPushButton* browse = addButton(QStringLiteral("Command3"), QStringLiteral("<<"),
                                    twipsRect(6240, 420, 375, 255), [this] { pickBrowser(); });
    // Without a name of its own the button would be read out by its caption, "<<".
    browse->setAccessibleName(QStringLiteral("Choose the browser program"));
    browse->setAccessibleDescription(
        QStringLiteral("Chooses the web browser program in a file dialog."));
    addDefaultButton(QStringLiteral("Command1"), QStringLiteral("Save Changes"),
                     twipsRect(240, 840, 1215, 375), [this] { saveAndHide(); });
    addHidingButton(QStringLiteral("Command2"), QStringLiteral("Cancel"),
                    twipsRect(1620, 840, 1215, 375));
}

void frmConfigure::showEvent(QShowEvent* event) {
    RetainedDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising;
    // refilling the box then would wipe an edit in progress.
    if (!event->spontaneous()) {
        m_location->setText(QString::fromStdString(m_state.BrowserPath));
    }
}

void frmConfigure::pickBrowser() {
    // No choice leaves the box as it was.
    if (const std::optional<FileDialog::Choice> choice = m_browserDialog.ask()) {
        m_location->setText(QString::fromStdString(choice->path));
    }
}

// The location is taken only once the file holds it: after a failed save the file, the location
// in memory and the text typed here all stay, so the user can correct it or cancel.
void frmConfigure::saveAndHide() {
    // An empty string means the save succeeded; other text is the message to show.
    const std::string failure = SaveBrowserLocation(m_state, m_location->text().toStdString());
    if (!failure.empty()) {
        m_messages.show(failure);
        return;
    }
    hide();
}

} // namespace pagesmith::ui
