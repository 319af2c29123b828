#include "ear.h"

#include "eartable.h"

#include <engine/spaces.h>
#include <engine/text.h>
#include <engine/utf8.h>

#include <cstring>

namespace world {

namespace {

const EarTable* earOf(std::string_view language)
{
    for (const EarTable* ear = builtInEars; ear->language; ++ear)
        if (language == ear->language)
            return ear;
    return nullptr;
}

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.compare(at, prefix.size(), prefix) == 0;
}

bool fits(EarWhere where, std::string_view text, std::size_t at, std::size_t length, bool spaceFree)
{
    const bool lineStart = at == 0 || text[at - 1] == '\n';
    const std::size_t after = at + length;
    const bool lineEnd = after == text.size() || text[after] == '\n' || text[after] == '\r';
    const bool letterBefore = !lineStart && utf8::isLetterOrDigit(utf8::previous(text, at));
    std::size_t next = after;
    const bool letterAfter = !lineEnd && utf8::isLetterOrDigit(utf8::next(text, next));
    switch (where) {
    case EarWhere::Spaced:
        // A space that ends one dash does not start the next.
        return !lineEnd && spaces::isSpace(text[after]) && (lineStart || (spaceFree && spaces::isSpace(text[at - 1])));
    case EarWhere::InWord:
        return letterBefore && letterAfter;
    case EarWhere::AfterWord:
        return letterBefore;
    case EarWhere::LineEnd:
        return lineEnd;
    case EarWhere::Anywhere:
        return true;
    }
    return false;
}

std::string cleaned(const EarTable* ear, std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    if (!ear) {
        out.assign(text);
        return out;
    }
    bool spaceFree = true; // the character before is a space no dash has used
    for (std::size_t i = 0; i < text.size();) {
        const EarSound* sound = nullptr;
        for (const EarSound* row = ear->sounds; row->symbol && !sound; ++row)
            if (startsWith(text, i, row->symbol) && fits(row->where, text, i, std::strlen(row->symbol), spaceFree))
                sound = row;
        if (!sound) {
            out += text[i++];
            spaceFree = true;
            continue;
        }
        const bool lineStart = i == 0 || text[i - 1] == '\n';
        if (sound->where == EarWhere::Spaced && !lineStart && out.size() >= 2 && out.back() == ' '
            && !std::strchr(".!?,;:\n\r", out[out.size() - 2])) {
            // The pause of a dash is a comma in the space before it, unless
            // a sentence or a clause has just ended there.
            out.back() = ',';
        }
        out += sound->heard;
        i += std::strlen(sound->symbol);
        // The space after a dash belongs to it.
        spaceFree = sound->where != EarWhere::Spaced;
    }
    return out;
}

// Whole words only: a phrase inside a longer word is not that phrase.
std::string withPhrases(const EarTable* ear, std::string_view text)
{
    std::string out(text);
    if (!ear)
        return out;
    for (const EarPhrase* phrase = ear->phrases; phrase->written; ++phrase) {
        const std::string_view written(phrase->written);
        for (std::size_t at = out.find(written); at != std::string::npos; at = out.find(written, at)) {
            const std::size_t end = at + written.size();
            std::size_t next = end;
            const bool whole = (at == 0 || !utf8::isLetterOrDigit(utf8::previous(out, at)))
                && (end == out.size() || !utf8::isLetterOrDigit(utf8::next(out, next)));
            if (!whole) {
                at = end;
                continue;
            }
            out.replace(at, written.size(), phrase->heard);
            at += std::strlen(phrase->heard);
        }
    }
    return out;
}

} // namespace

std::string forTheEar(std::string_view text)
{
    return cleaned(earOf(language()), text);
}

std::string spoken(std::string_view text)
{
    const EarTable* ear = earOf(language());
    const std::string clean = cleaned(ear, withPhrases(ear, text));
    // One space between words, none before a stop or at a line's ends, and
    // one mark where the clean-up left two («, ,» of a dash after a comma).
    std::string out;
    out.reserve(clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n')
                out += ' ';
            continue;
        }
        const bool mark = c == ',' || c == '.' || c == '!' || c == '?';
        if (mark || c == '\n') {
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
        }
        if (c == ',' && !out.empty() && std::strchr(",.!?\n", out.back()))
            continue;
        if (c == '\n' && !out.empty() && out.back() == ',')
            out.back() = '.';
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n'))
        out.pop_back();
    std::size_t start = 0;
    while (start < out.size() && (out[start] == ' ' || out[start] == ',' || out[start] == '\n'))
        ++start;
    if (!out.empty() && out.back() == ',')
        out.back() = '.';
    return out.substr(start);
}

bool hasEar(std::string_view language)
{
    return earOf(language) != nullptr;
}

} // namespace world
