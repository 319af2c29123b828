/*
 * Paints the menu's language toggle as three pieces, "RU", " / " and "EN", centred together, with
 * the current language's half bright and the rest dim. Its screen-reader name, description and
 * tooltip come from the game's words and are set only when they change. Return and Enter click it
 * without auto-repeat; other keys go to the base button.
 */
#include "languageswitch.h"

#include "corestrings.h"
#include "fonts.h"
#include "theme.h"
#include "windowtexts.h"

#include <engine/text.h>

#include <QKeyEvent>
#include <QPainter>

LanguageSwitch::LanguageSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(fonts::courierNew());
    resize(sizeHint());
    retranslate();
}

void LanguageSwitch::retranslate()
{
    // What a screen reader hears is the whole of it: the letters on the
    // face would be spelt out.
    setText(QStringLiteral("RU / EN"));
    const QString name = shownQ(ui::menu::language);
    const QString tip = shownQ(ui::menu::languageTip);
    if (accessibleName() != name)
        setAccessibleName(name);
    if (accessibleDescription() != tip)
        setAccessibleDescription(tip);
    if (toolTip() != tip)
        setToolTip(tip);
    update();
}

void LanguageSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setFont(font());
    const QColor dim(0x8a, 0x94, 0x9c);
    // The lit half takes the focus colour while the switch is pressed or under the mouse.
    const QColor bright = isDown() || underMouse() ? QColor(QRgb(theme::focusRgb)) : QColor(Qt::white);
    const bool russian = language() == "ru";
    const QString parts[3] = {QStringLiteral("RU"), QStringLiteral(" / "), QStringLiteral("EN")};
    const QFontMetrics metrics(font());
    // Centres the whole text: a width of 73 and text 49 pixels wide start it at x = 12.
    int x = (width() - metrics.horizontalAdvance(text())) / 2;
    // Centres the glyphs vertically: height 21, ascent 11 and descent 3 give (21 + 11 − 3) / 2 =
    // 14.
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    for (int i = 0; i < 3; ++i) {
        // The separator always stays dim; any language other than "ru" lights EN.
        const bool on = (i == 0 && russian) || (i == 2 && !russian);
        painter.setPen(on ? bright : dim);
        painter.drawText(x, baseline, parts[i]);
        x += metrics.horizontalAdvance(parts[i]);
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(QRgb(theme::focusRgb)), 1, Qt::DotLine));
        // The dotted focus frame sits one pixel inside the edge.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void LanguageSwitch::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event); // Space
}
