#pragma once

#include "platform/qt/Screen.h"
#include "ui/Centering.h"
#include "ui/FormStyle.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <utility>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pagesmith::ui {

// A fixed-size dialog that the program keeps between showings: its own buttons and Escape only
// hide it, so its texts, colours and place stay; the close box destroys it, so the next showing
// starts afresh with its initial contents.
class RetainedDialog : public QDialog {
    Q_OBJECT

public:
    RetainedDialog(const QString& name, const QString& caption, QSize sizeTwips, QWidget* parent);

    QSize sizeTwips() const { return m_sizeTwips; }
    // True once the close box has closed it; Qt deletes it at the next turn of the event loop.
    bool isDiscarded() const { return m_discarded; }

public slots:
    // Escape: hide only, like the dialog's own buttons.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

    // Controls at a place given in pixels inside container. Each gets its font and colour
    // explicitly, so a frame's caption font and colour do not spread to what stands in it.
    QLabel* addLabel(QWidget* container, const QString& name, const QString& text, QRect place,
                     const QFont& font, ColorValue color = TextColor::Black);
    QLineEdit* addTextBox(QWidget* container, const QString& name, QRect place);
    // Buttons of the dialog itself. Enter presses the default one; a hiding one only hides the
    // dialog, like Escape.
    QPushButton* addButton(const QString& name, const QString& text, QRect place,
                           std::function<void()> action);
    void addDefaultButton(const QString& name, const QString& text, QRect place,
                          std::function<void()> action);
    void addHidingButton(const QString& name, const QString& text, QRect place);
    // The font of controls that name none.
    const QFont& defaultFont() const { return m_defaultFont; }

private:
    QSize m_sizeTwips;
    QFont m_defaultFont;
    bool m_discarded = false;
};

// Owns the showing of one dialog for the main window: creates it on first use (and again after
// the close box destroyed it), centres it when it is created, and shows it modally.
template <typename Dialog> class DialogHost {
public:
    using Factory = std::function<Dialog*()>;
    using ScreenSize = std::function<QSize()>;

    explicit DialogHost(Factory factory, ScreenSize screenTwips = ScreenSizeTwips)
        : m_factory(std::move(factory)), m_screenTwips(std::move(screenTwips)) {}
    ~DialogHost() { delete m_dialog.data(); }
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // The live dialog, created and centred when there is none.
    Dialog& dialog() {
        if (m_dialog && m_dialog->isDiscarded())
            m_dialog.clear();
        if (!m_dialog) {
            m_dialog = m_factory();
            const QSize twips = m_dialog->sizeTwips();
            centerWindow(*m_dialog, twips.width(), twips.height(), m_screenTwips());
        }
        return *m_dialog;
    }

    // Shows the dialog modally; returns once its buttons, Escape or the close box put it away.
    void exec() { dialog().exec(); }

    // The same showing without waiting, for tests that drive the dialog step by step.
    Dialog& show() {
        Dialog& shown = dialog();
        shown.show();
        return shown;
    }

    // The dialog if it exists and was not closed by its close box.
    Dialog* existing() const {
        return m_dialog && !m_dialog->isDiscarded() ? m_dialog.data() : nullptr;
    }

private:
    Factory m_factory;
    ScreenSize m_screenTwips;
    QPointer<Dialog> m_dialog;
};

} // namespace pagesmith::ui
