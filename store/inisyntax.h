#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of an INI settings file as QSettings reads and writes it, quirks
// included, rather than any INI grammar: other programs read the same file
// with QSettings, and a line must mean the same to them and to us. Names and
// values come out in UTF-16, as QSettings has them (a "\x" escape gives one
// UTF-16 unit, group names sort by units).
namespace ini {

constexpr std::size_t npos = std::string_view::npos;

// One logical line: [start, end) without its line break. A quoted part or a
// backslash carries a line over a break; ';' at the start makes a comment
// (not listed), later and outside quotes it ends the line.
struct Line
{
    std::size_t start;
    std::size_t end;
    std::size_t equals; // npos: no '=' outside quotes
};

// The logical lines of a whole file, a byte order mark at its start skipped.
std::vector<Line> lines(std::string_view data);

// The text without the spaces QSettings trims from a name or a value.
std::string_view trimmed(std::string_view text);

// True for the spaces trimmed() takes off.
bool isSpace(char c);

// A section name or key as written, already trimmed: UTF-8, in which "%XX"
// and "%UXXXX" give one UTF-16 unit and '\' stands for '/'. A '%' that
// starts no such escape is itself.
std::u16string unescapedKey(std::string_view raw);

// The group a header line ("[...") opens, as QSettings names it: up to the
// first ']' or, with none, the whole line; "General" is the top level ("")
// and every other name ends in '/'.
std::u16string sectionName(std::string_view line);

// The text after a key's '=' when it holds one string; nullopt for a list (a
// comma outside quotes) and for anything but a string: "@ByteArray(...)", a
// serialized "@Variant(...)", a well-formed "@Rect(...)" and the like.
std::optional<std::u16string> stringValue(std::string_view raw);

// A string as QSettings writes it after a key's '=', so that either reads it
// back; nullopt for control characters that have no short escape, and for
// what is not UTF-8.
std::optional<std::string> encodedString(std::string_view utf8);

// The end of the physical line holding `pos`, past its line break.
std::size_t pastLineBreak(std::string_view data, std::size_t pos);

} // namespace ini
