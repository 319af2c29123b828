#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

// A word or a passage that the player sees or hears, as the rules name it.
// The rules compare Texts by identity, never by their letters; what the
// player gets is looked up through shown(), the one way from a Text to the
// words of the player's language. The context tells apart words spelt alike
// in Russian ("камера" is the cell and the corridor's camera); the source is
// the Russian, the original every translation is made from.
struct Text
{
    const char* context;
    const char* source;
};

// Paragraphs in the order they happen, the way a reader reads a story. The
// log shows each reply upwards, so it reverses them once, as it writes.
using Passage = std::vector<std::reference_wrapper<const Text>>;

// A passage kept as an array of paragraphs, in the order they happen.
template <std::size_t N>
Passage passage(const Text (&paragraphs)[N])
{
    return Passage(std::begin(paragraphs), std::end(paragraphs));
}

// The words of `text` in the player's language; empty for no text.
QString shown(const Text& text);
QString shown(const Text* text);
