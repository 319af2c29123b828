#pragma once

#include <engine/text.h>

namespace story {
// The opening text of a new game: eight paragraphs, in the order they
// happen.
Passage prologue();
}
