#pragma once

#include <QFont>

namespace fonts {
// The game's text face, 8.25 pt; a metric twin stands in where the original
// face is missing.
QFont courierNew(bool bold = false);
// The menu caption face, 15.75 pt.
QFont arialBlack();
// The text face as a style sheet fragment: a widget under a style sheet
// takes its font from the sheet, not from setFont().
QString courierNewCss(bool bold = false);
}
