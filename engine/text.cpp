/*
 * Finds the words a Text shows in the player's language and keeps that choice in two globals: the
 * chosen catalogue, which is null for the original, and a generation counter. shown()
 * binary-searches the chosen catalogue and falls back to the source when there is no match.
 * setLanguage(), languages() and startingLanguage() all walk builtInCatalogues, a list ended by an
 * entry whose language is null. fill() is independent of the catalogue and replaces %1 to %9 in a
 * pattern.
 */
#include "text.h"

#include "catalogue.h"

#include <algorithm>

namespace {

constexpr std::string_view kOriginal = "ru";

// Null for the original: the source is what the player sees.
const Catalogue* g_catalogue = nullptr;
// This counter goes up only when setLanguage() really changes the catalogue.
unsigned g_generation = 0;

// Binary search by source, then context: no table to build at start, and
// nothing to guard between threads.
const char* translated(const Catalogue& catalogue, const Text& text)
{
    // A Text with a null context is searched as if its context were the empty string.
    const std::string_view source(text.source), context(text.context ? text.context : "");
    const CatalogueEntry* begin = catalogue.entries;
    const CatalogueEntry* end = begin + catalogue.size;
    // The comparator returns true while the entry sorts before the text, comparing by source first
    // and then by context. lower_bound therefore needs the entries sorted in ascending byte order
    // on that pair. For example, ("a","x") comes before ("b",""), which comes before ("b","y").
    const CatalogueEntry* at = std::lower_bound(begin, end, text, [&](const CatalogueEntry& e, const Text&) {
        const int bySource = source.compare(e.source);
        return bySource > 0 || (bySource == 0 && context.compare(e.context) > 0);
    });
    // lower_bound only finds where the text would go, so both fields are compared again to confirm
    // a real match.
    if (at != end && source == at->source && context == at->context)
        return at->translation;
    return nullptr;
}

} // namespace

std::string_view shown(const Text& text)
{
    // The lookup is skipped for the original language and for a Text with a null source.
    if (g_catalogue && text.source)
        if (const char* words = translated(*g_catalogue, text))
            return words;
    return text.source;
}

std::string_view shown(const Text* text)
{
    return text ? shown(*text) : std::string_view();
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only %1 to %9 count as markers. %0, a % at the end of the pattern, or a number with no
        // matching argument are copied as they stand. For example, fill("%2 hits %1", {"orc",
        // "you"}) gives "you hits orc", and "%3" with two arguments stays "%3".
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = std::size_t(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool setLanguage(std::string_view code)
{
    const Catalogue* chosen = nullptr;
    if (code != kOriginal) {
        // The first catalogue whose language equals the code is chosen, and the loop stops at the
        // entry with a null language.
        for (const Catalogue* c = builtInCatalogues; c->language && !chosen; ++c)
            if (code == c->language)
                chosen = c;
        if (!chosen)
            return false;
    }
    // Choosing the current language again leaves the generation unchanged, so words already looked
    // up stay valid.
    if (chosen != g_catalogue) {
        g_catalogue = chosen;
        ++g_generation;
    }
    return true;
}

std::string_view language()
{
    return g_catalogue ? std::string_view(g_catalogue->language) : kOriginal;
}

std::vector<std::string_view> languages()
{
    std::vector<std::string_view> out{kOriginal};
    for (const Catalogue* c = builtInCatalogues; c->language; ++c)
        out.emplace_back(c->language);
    return out;
}

namespace {

// "pt_br" for "pt-BR", "pt_BR.UTF-8" and "pt_BR@euro"; empty for the C locale.
std::string normalTag(std::string_view tag)
{
    // Everything from the first '.' or '@' is cut off. Then '-' becomes '_' and ASCII capitals
    // become small letters.
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::string out;
    for (char c : tag)
        out += c == '-' ? '_' : (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    if (out == "c" || out == "posix")
        out.clear();
    return out;
}

} // namespace

std::string startingLanguage(const std::vector<std::string_view>& preferred)
{
    const std::vector<std::string_view> spoken = languages();
    auto find = [&](std::string_view wanted) -> std::string {
        for (std::string_view code : spoken)
            if (!wanted.empty() && normalTag(code) == wanted)
                return std::string(code);
        return {};
    };
    for (std::string_view tag : preferred) {
        const std::string wanted = normalTag(tag);
        std::string found = find(wanted);
        // When the full tag is not found, only the part before the first '_' is tried. For
        // example, "de-AT" becomes "de_at", and if that is not found, "de" is tried. A tag with no
        // '_' is simply searched a second time.
        if (found.empty())
            found = find(std::string_view(wanted).substr(0, wanted.find('_')));
        if (!found.empty())
            return found;
    }
    // When nothing in the preferred list matches, English is used if a catalogue for it is built
    // in, and the original otherwise.
    const std::string english = find("en");
    return english.empty() ? std::string(kOriginal) : english;
}

unsigned languageGeneration()
{
    return g_generation;
}
