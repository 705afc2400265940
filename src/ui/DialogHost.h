#pragma once

#include "platform/qt/Screen.h"
#include "ui/CenterWindow.h"

#include <QPointer>
#include <QSize>
#include <functional>
#include <utility>

namespace pagesmith::ui {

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
        if (m_dialog && m_dialog->isDiscarded()) {
            m_dialog.clear();
        }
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
