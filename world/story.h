#pragma once

#include <QString>

namespace story {
// The opening text of a new game: eight paragraphs, the story running from
// the bottom line up, joined by CR LF.
QString prologue();
}
