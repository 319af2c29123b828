#pragma once

#include <engine/game.h>
#include <engine/text.h>

#include <string_view>

// What the pictures show, in words, for players who cannot see them: one or
// two short sentences each, true to the picture and to the moment of the
// story, written for the ear: they follow the place or the picture's name,
// so they do not repeat it. Where the words depend on what has happened,
// they are chosen from the game's state, row by row, like the rules.
namespace descriptions {

// What the place's picture shows now; null for no place.
const Text* ofPlace(const Game& g);

// Where the hero is, as a whole sentence: «Гракс в камере.»; null for no
// place.
const Text* whereIs(const Text* place);

// The place's name as it is said aloud ("третий этаж" for "3 этаж").
const Text* spokenPlace(const Text* place);

// The pictures that are not a place's, by their control's name: the fights,
// the two endings and the menu's title picture; null for any other. The
// defeat's words depend on where it came, so a game may be given.
const Text* ofPicture(std::string_view control, const Game* g = nullptr);

// What an ending's picture says across it: «Победа.», «Поражение.»; null for
// a picture that is no ending.
const Text* verdict(std::string_view control);

} // namespace descriptions
