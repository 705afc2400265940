/*
 * Offers one element kind for insertion in two ways: a mouse press starts a drag carrying the
 * kind, and an insert key emits chosen with it. Neither way changes the page here; the receiver of
 * the drop or signal does that.
 */
#include "ui/PaletteIcon.h"

#include "ui/AccessibleRole.h"
#include "ui/ElementDrag.h"
#include "ui/FormStyle.h"
#include "ui/ImageList1.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace pagesmith::ui {

namespace {

constexpr QSize IconSize{32, 32};

// Return is the main key, Enter the one on the keypad.
bool isInsertKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

PaletteIcon::PaletteIcon(ElementKind kind, QWidget* parent) : QLabel(parent), m_kind(kind) {
    setPixmap(ImageList1Icon(IconIndexOf(kind)).pixmap(IconSize));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    // Tab only: a press starts a drag and leaves the focus in the field being edited.
    setFocusPolicy(Qt::TabFocus);

    setAccessibleRole(*this, QAccessible::Button);
    const QString kindName = QString::fromLatin1(NodeTextOf(kind));
    setToolTip(kindName);
    setAccessibleName(kindName);
    setAccessibleDescription(QStringLiteral("Press Enter or Space to insert it after the selected "
                                            "element of the Home Page list, or drag it there."));
}

void PaletteIcon::press() {
    emit chosen(m_kind);
}

void PaletteIcon::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Has to precede exec, which returns only once the drag has ended.
    emit pressed();

    auto* mime = new QMimeData;
    // The kind travels as decimal text, which the list parses back: kind 2 is sent as "2".
    mime->setData(QString::fromLatin1(ElementKindMimeType),
                  QByteArray::number(static_cast<int>(m_kind)));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap());
    // Half of 32 x 32 puts the pointer at (16, 16), the middle of the dragged icon.
    drag->setHotSpot(QPoint(IconSize.width() / 2, IconSize.height() / 2));
    drag->exec(Qt::CopyAction);
}

void PaletteIcon::keyPressEvent(QKeyEvent* event) {
    // Repeats of a held key are passed on instead, so one long press inserts one element.
    if (isInsertKey(event->key()) && !event->isAutoRepeat()) {
        press();
    } else {
        QLabel::keyPressEvent(event);
    }
}

void PaletteIcon::paintEvent(QPaintEvent* event) {
    // The label is painted first so that the focus ring lies over the icon.
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusRing(painter, rect(), *this);
    }
}

} // namespace pagesmith::ui
