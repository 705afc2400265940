#include "ui/PaletteIcon.h"

#include "ui/ElementDrag.h"
#include "ui/ImageList1.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace pagesmith::ui {

namespace {

constexpr QSize IconSize{32, 32};

} // namespace

PaletteIcon::PaletteIcon(ElementKind kind, QWidget* parent) : QLabel(parent), m_kind(kind) {
    setPixmap(ImageList1Icon(IconIndexOf(kind)).pixmap(IconSize));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
}

void PaletteIcon::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();

    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(ElementKindMimeType),
                  QByteArray::number(static_cast<int>(m_kind)));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap());
    drag->setHotSpot(QPoint(IconSize.width() / 2, IconSize.height() / 2));
    drag->exec(Qt::CopyAction);
}

} // namespace pagesmith::ui
