#pragma once

#include <engine/text.h>

#include <string_view>

// What the pictures show, in words, for players who cannot see them: one or
// two short sentences each, true to the picture and to the story, written
// for the ear: they follow the place's name, so they do not repeat it.
namespace descriptions {

// The place's picture; null for no place.
const Text* ofPlace(const Text* place);

// The place's name as it is said aloud ("третий этаж" for "3 этаж").
const Text* spokenPlace(const Text* place);

// The pictures that are not a place's, by their control's name: the fights,
// the two endings and the menu's title picture; null for any other.
const Text* ofPicture(std::string_view control);

} // namespace descriptions
