#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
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

// The words of `text` in the player's language (UTF-8); empty for no text.
// The view stays valid for the life of the program. A text a catalogue
// lacks is shown in the Russian.
std::string_view shown(const Text& text);
std::string_view shown(const Text* text);

// The player's language: "ru", the original and the default, or one of the
// catalogues built in (po/LANG.po). Setting one that is not built in is
// refused and changes nothing.
bool setLanguage(std::string_view code);
std::string_view language();
// "ru" first, then every built-in catalogue's language.
std::vector<std::string_view> languages();
// The language to start in, one rule for every front end: the first of
// `preferred` (most wanted first: tags as browsers give them, "de-AT", or
// locales as the desktop names them, "pt_BR.UTF-8") that the game speaks,
// the tag itself or else its language part; when it speaks none of them,
// English, or the original where there is no English.
std::string startingLanguage(const std::vector<std::string_view>& preferred);

// Counts the changes of language, so that whoever keeps words already
// looked up knows they are stale.
unsigned languageGeneration();

// `pattern` with %1, %2, … replaced by the arguments in that order; a
// language may put them anywhere in its sentence.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);
