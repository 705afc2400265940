#pragma once

#include <QSize>
#include <QWidget>

namespace pagesmith::ui {

// Places the window, whose outer size is given in twips, at the centre of a screen of the given
// size in twips (left first, then top).
void centerWindow(QWidget& window, int widthTwips, int heightTwips, QSize screenTwips);

} // namespace pagesmith::ui
