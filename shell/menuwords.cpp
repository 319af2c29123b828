#include "menuwords.h"

#include "fonts.h"

#include <QLabel>

namespace menuwords {

namespace {

// Colour set directly: a style sheet of its own would cost the menu's first
// frame a second pass of style resolution.
void setColour(QLabel* label, QColor colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

void setUpCaption(QLabel* label)
{
    label->setText(QStringLiteral("ГРАКС"));
    label->setFont(fonts::arialBlack());
    setColour(label, QColor(64, 64, 64));
    label->setAlignment(Qt::AlignCenter);
}

void setUpCredits(QLabel* label)
{
    label->setText(QStringLiteral("© 2026 Гракс · текстовое приключение"));
    QFont small = fonts::courierNew();
    small.setPointSizeF(7);
    label->setFont(small);
    setColour(label, QColor(0x8a, 0x94, 0x9c));
}

} // namespace menuwords
