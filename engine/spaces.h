#pragma once

#include <string_view>

// White space as C's isspace() knows it in the "C" locale, whatever the
// program's locale: the space, tab, line ends, form feed and vertical tab.
namespace spaces {

constexpr bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text without the white space around it.
constexpr std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace spaces
