#include "platform/qt/QtColorDialog.h"

#include "platform/qt/DialogParent.h"
#include "ui/Twips.h"

#include <QColorDialog>

namespace pagesmith {

std::optional<ColorValue> QtColorDialog::pick(ColorValue initial) {
    QColorDialog dialog(ui::toQColor(initial), DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ui::toColorValue(dialog.selectedColor());
}

} // namespace pagesmith
