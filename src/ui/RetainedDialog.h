#pragma once

#include "ui/FormStyle.h"

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pagesmith::ui {

// A fixed-size dialog that the program keeps between showings: its own buttons and Escape only
// hide it, so its texts, colours and place stay; the close box destroys it, so the next showing
// starts afresh with its initial contents. It is as wide as its caption needs in a title bar.
class RetainedDialog : public QDialog {
    Q_OBJECT

public:
    RetainedDialog(const QString& name, const QString& caption, QSize sizeTwips, QWidget* parent);

    // The given size, or wider where the caption needs it; the dialog is centred with it.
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

} // namespace pagesmith::ui
