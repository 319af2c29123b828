#pragma once

// The browser page's own words: what it says while the core is on its way,
// and when the core cannot come at all. Like the windows' words they go
// through shown(), and the build writes them into the page for every
// language, since a page whose core did not load has no core to ask.

#include <engine/text.h>

namespace page {

// «новая игра» pressed before the core is ready: it starts by itself once
// the core is.
inline constexpr Text starting{"page", "Игра запускается…"};
// The core is taking longer than a moment, and nothing was pressed yet.
inline constexpr Text loading{"page", "Игра загружается…"};

// Why the game cannot start, and what to do, one line each.
inline constexpr Text cannotLoad{"page",
    "Игра не может начаться: браузер не получил её файлы. Проверьте связь и обновите страницу."};
inline constexpr Text fromDisk{"page",
    "Игра не может начаться со страницы, открытой с диска: браузер не даёт ей загрузить ядро. "
    "Откройте папку сайта через веб-сервер."};
inline constexpr Text noWebAssembly{"page",
    "Игра не может начаться: этот браузер не выполняет WebAssembly. "
    "Откройте её в другом браузере или включите WebAssembly."};

} // namespace page
