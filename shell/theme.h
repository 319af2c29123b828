#pragma once

#include <QString>

// The look that every window shares: dark tooltips and menus, a focus
// frame on whatever holds the keyboard, and a fully drawn scroll bar.
namespace theme {

// Accent of the focus frames, drawn or styled.
inline constexpr unsigned focusRgb = 0x5fd7e6;

// A style sheet with the palette's names (@panel, @text, @edge, @focus,
// @dim, @select, @groove, @handle, @handleHot, @scrollText) put in,
// so each colour is written once.
QString styled(QString sheet);

// Style sheet rules for tooltips, menus and scroll bars; each window puts
// them at the head of its own sheet, so the tooltips and the context menus
// of its controls follow them.
QString windowStyle();

} // namespace theme
