/*
 * Runs a modal colour dialog that starts at the given colour; nullopt tells a cancelled dialog
 * from one accepted with the colour unchanged.
 */
#include "platform/qt/QtColorDialog.h"

#include "platform/qt/DialogParent.h"
#include "platform/qt/QtColor.h"

#include <QColorDialog>

namespace pagesmith {

std::optional<ColorValue> QtColorDialog::pick(ColorValue initial) {
    QColorDialog dialog(toQColor(initial), DialogParent());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return toColorValue(dialog.selectedColor());
}

} // namespace pagesmith
