/*
 * Shows modal boxes over the window that DialogParent finds; both calls return only once the box
 * is closed. The question counts as agreed to only when Yes was pressed.
 */
#include "platform/qt/QtMessageBox.h"

#include "platform/qt/DialogParent.h"

#include <QMessageBox>

namespace pagesmith {

void QtMessageBox::show(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Corvane Pagesmith"),
                    QString::fromStdString(text), QMessageBox::Ok, DialogParent());
    // Paths may hold angle brackets; they are shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtQuestion::ask(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Corvane Pagesmith"),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                    DialogParent());
    // Left to itself, Qt guesses the format and may read text with tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace pagesmith
