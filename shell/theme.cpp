/*
 * Fills a style sheet's @names with a fixed palette and builds the tooltip, menu and scroll bar
 * rules that windows share. styled() swaps each name across the whole sheet in table order, and
 * windowStyle() passes its own rules through it, so every colour is written only in the one table.
 */
#include "theme.h"

#include <QColor>

namespace theme {

// The table is built once, on the first call, and a name missing from it stays in the sheet as
// written. Only the focus colour comes from focusRgb, turned into "#rrggbb" text by
// QColor::name().
QString styled(QString sheet)
{
    // Longer names first, so that no name is the start of one put in earlier.
    static const std::pair<QLatin1String, QString> palette[] = {
        {QLatin1String("@handleHot"), QStringLiteral("#55626f")},
        {QLatin1String("@scrollText"), QStringLiteral("#8a949c")},
        {QLatin1String("@handle"), QStringLiteral("#3a444e")},
        {QLatin1String("@groove"), QStringLiteral("#1a2129")},
        {QLatin1String("@select"), QStringLiteral("#1f5f6b")},
        {QLatin1String("@panel"), QStringLiteral("#0b0f14")},
        {QLatin1String("@focus"), QColor(QRgb(focusRgb)).name()},
        {QLatin1String("@text"), QStringLiteral("#e8eef2")},
        {QLatin1String("@edge"), QStringLiteral("#5a6672")},
        {QLatin1String("@dim"), QStringLiteral("#2c333a")},
    };
    // Had "@handle" come before "@handleHot", the latter would become the handle's colour followed
    // by "Hot".
    for (const auto& [name, colour] : palette)
        sheet.replace(name, colour);
    return sheet;
}

QString windowStyle()
{
    // The bar's 12px top and bottom margins hold the sub-line and add-line buttons, each 12px high
    // and placed by the margin origin, so the handle moves only between them.
    return styled(QStringLiteral(
        "QToolTip { background: @panel; color: @text; border: 1px solid @focus; padding: 1px 2px;"
        "  font-family: \"Courier New\"; font-size: 8.25pt; font-weight: normal; }"
        "QMenu { background: @panel; color: @text; border: 1px solid @edge; padding: 2px 0;"
        "  font-family: \"Courier New\"; font-size: 8.25pt; font-weight: normal; }"
        "QMenu::item { padding: 3px 16px 3px 16px; background: transparent; }"
        "QMenu::item:selected { background: @select; color: white; }"
        "QMenu::item:disabled { color: @edge; }"
        "QMenu::separator { height: 1px; background: @dim; margin: 3px 6px; }"
        // The whole bar is ours: a groove, a handle and both arrow buttons;
        // ArrowScrollBar draws the arrows in the bar's colour.
        "QScrollBar:vertical { background: @panel; color: @scrollText; width: 12px; margin: 12px 0 12px 0; border: none; }"
        "QScrollBar::handle:vertical { background: @handle; min-height: 20px; margin: 0 1px; }"
        "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed { background: @handleHot; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar::sub-line:vertical { subcontrol-origin: margin; subcontrol-position: top;"
        "  height: 12px; background: @groove; border: none; }"
        "QScrollBar::add-line:vertical { subcontrol-origin: margin; subcontrol-position: bottom;"
        "  height: 12px; background: @groove; border: none; }"
        "QScrollBar::sub-line:vertical:pressed, QScrollBar::add-line:vertical:pressed { background: @select; }"
        "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { background: none; border: none; }"));
}

} // namespace theme
