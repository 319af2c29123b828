#pragma once

// Words for the ear. A screen reader's speech server names many symbols
// aloud at its usual punctuation level («дефис», «длинное тире», "left
// quote"); each language has a table of them and what the ear gets
// instead, po/LANG.ear. The screen keeps the written text.

#include <string>
#include <string_view>

namespace world {

// The text in the player's language with every symbol its table lists made
// a pause, a space or a stop. It keeps its length in UTF-16 units, so a
// front end's offsets into the written text (the log read line by line)
// hold in it too.
std::string forTheEar(std::string_view text);

// What is said aloud of the text, outside any review by position: the same
// clean-up, with the language's spoken forms of a few written ones (a
// number read digit by digit, a year inflected, a misspelt word said
// right), and no doubled spaces or space before a stop.
std::string spoken(std::string_view text);

// True when the player's language has its table; a language without one is
// said as written.
bool hasEar(std::string_view language);

} // namespace world
