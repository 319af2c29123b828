#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace pictures {
// The built-in picture `name` at `size` logical pixels for a screen of
// `devicePixelRatio`; made once and kept. An unknown name gives a
// transparent picture of that size. A picture with words comes in the
// player's language (language()) when it has a variant in it, else in Russian.
QImage get(const QString& name, QSize size, qreal devicePixelRatio = 1.0);
// The picture as an icon with one square pixmap per side.
QIcon icon(const QString& name, std::initializer_list<int> sides);
}
