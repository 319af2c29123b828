/*
 * Reads and writes the text of a QSettings INI file in the shapes QSettings gives it. lines()
 * splits a whole file into logical lines, keeping where each starts and ends and where its first
 * unquoted '=' is. sectionName() names the group a header opens, unescapedKey() decodes a key, and
 * stringValue() decodes the text after '=', handing the result to typedValue() to tell a string
 * from the typed "@...(...)" forms. encodedString() goes the other way, writing a value so that
 * stringValue() reads the same text back, and pastLineBreak() gives the offset past a physical
 * line's break.
 */
#include "inisyntax.h"

#include <engine/spaces.h>

#include "utf16.h"

#include <algorithm>

namespace ini {
namespace {

using Size = std::size_t;

// The spaces that start a line; a key, a section name or a value is trimmed
// of more (isSpace).
bool isLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool startsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lower)
{
    // `lower` must already be lowercase: only `text` is folded, and only ASCII A to Z, so
    // "General" matches "general" but not the other way round.
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
           });
}

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int digitValue(char16_t c, int base)
{
    // 99 is above any base, so a character that is no digit at all falls to -1 along with digits
    // too large for `base`.
    int d = 99;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

// A hex number as QString::toUShort(ok, 16) reads it: ASCII only, spaces
// around it, a '+' and a "0x" before it allowed, at most 0xffff.
std::optional<char16_t> hexUnit(std::u16string_view text)
{
    // Qt hands the digits on as a C string: a NUL ends them.
    text = text.substr(0, text.find(u'\0'));
    auto space = [](char16_t c) { return c < 0x80 && isSpace(char(c)); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == u'+')
        text.remove_prefix(1);
    // Only with a digit after it: "0x" alone keeps both characters, and its 'x' then fails as a
    // digit.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text.remove_prefix(2);
    if (text.empty())
        return std::nullopt;
    unsigned value = 0;
    for (const char16_t c : text) {
        const int d = digitValue(c, 16);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + unsigned(d);
        // Checked after each digit, so `value` never grows past 20 bits and cannot wrap; "10000"
        // fails at its fifth digit.
        if (value > 0xffff)
            return std::nullopt;
    }
    return char16_t(value);
}

Size count(std::u16string_view text, char16_t c)
{
    return Size(std::count(text.begin(), text.end(), c));
}

// A string's text as QSettings turns it into a value; nullopt for anything
// but a string: "@ByteArray(...)", a well-formed "@Rect(...)", "@Invalid()"
// and the like. "@Variant(...)" and "@DateTime(...)" are never decoded: they
// declare their own sizes, and no save is written that way.
std::optional<std::u16string> typedValue(const std::u16string& text)
{
    // Text that does not start with '@' is a plain string as it stands.
    if (!startsWith(text, u"@"))
        return text;
    // "@Rect(1 2 3 4)": the arguments QSettings counts, one per space and
    // one for the closing bracket.
    auto arguments = [&](Size open) {
        const std::u16string_view rest = std::u16string_view(text).substr(open + 1);
        return count(rest, u' ') + count(rest, u')');
    };
    // A typed form needs its closing bracket; "@Rect(1 2 3 4" is a string, kept whole.
    if (text.back() == u')') {
        if (startsWith(text, u"@ByteArray("))
            return std::nullopt;
        if (startsWith(text, u"@String("))
            return text.substr(8, text.size() - 9);
        if (startsWith(text, u"@Variant(") || startsWith(text, u"@DateTime("))
            return std::nullopt;
        if (startsWith(text, u"@Rect(")) {
            // "@Rect(1 2 3 4)" counts three spaces and one ')', four in all, and is a rectangle;
            // "@Rect(1 2 3)" counts three and stays a string as written.
            if (arguments(5) == 4)
                return std::nullopt;
        } else if (startsWith(text, u"@Size(")) {
            if (arguments(5) == 2)
                return std::nullopt;
        } else if (startsWith(text, u"@Point(")) {
            if (arguments(6) == 2)
                return std::nullopt;
        } else if (text == u"@Invalid()") {
            return std::nullopt;
        }
    }
    // "@@" stands for one literal '@', so "@@x" gives "@x"; any other '@' text, such as "@foo",
    // comes back unchanged.
    return startsWith(text, u"@@") ? text.substr(1) : text;
}

} // namespace

bool isSpace(char c)
{
    return spaces::isSpace(c);
}

std::string_view trimmed(std::string_view text)
{
    return spaces::trimmed(text);
}

std::vector<Line> lines(std::string_view data)
{
    std::vector<Line> found;
    const Size n = data.size();
    Size pos = data.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;
    while (pos < n) {
        // Blank lines and leading spaces are passed over, so no line starts with a space and an
        // empty line yields no entry.
        while (pos < n && isLineSpace(data[pos]))
            ++pos;
        if (pos == n)
            break;
        // A comment runs to the end of its physical line; a backslash or quote in it carries
        // nothing over.
        if (data[pos] == ';') {
            while (pos < n && data[pos] != '\n' && data[pos] != '\r')
                ++pos;
            continue;
        }
        Line line{pos, pos, npos};
        bool inQuotes = false;
        Size i = pos;
        while (i < n) {
            const char c = data[i];
            // Inside quotes neither a line break nor ';' ends the line, so a quoted value can span
            // several physical lines.
            if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
                break;
            ++i;
            // `i` has already moved past '=', hence i - 1; only the first unquoted '=' counts, so
            // "a=b=c" splits into key "a" and value "b=c".
            if (c == '=' && !inQuotes && line.equals == npos) {
                line.equals = i - 1;
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == '\\' && i < n) {
                const char next = data[i++];
                if (i < n && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                    ++i;
            }
        }
        line.end = i;
        found.push_back(line);
        pos = i;
    }
    return found;
}

std::u16string unescapedKey(std::string_view raw)
{
    const std::u16string key = utf16::fromUtf8(raw, true);
    std::u16string out;
    Size i = 0;
    while (i < key.size()) {
        const char16_t c = key[i];
        // Only an uppercase 'U' makes the wide form; "%u0041" keeps its '%' as text, since "u0" is
        // no hex.
        if (c == u'%' && i + 1 < key.size()) {
            const bool wide = key[i + 1] == u'U';
            const Size first = i + (wide ? 2 : 1);
            const Size digits = wide ? 4 : 2;
            // The digits go through hexUnit, quirks included: "%41" and "%U0041" both give 'A',
            // and "%+A" gives unit 0x0A once the '+' is stripped. With too few characters left,
            // '%' stays and the scan resumes right after it.
            const std::optional<char16_t> code = first + digits <= key.size()
                ? hexUnit(std::u16string_view(key).substr(first, digits))
                : std::nullopt;
            if (code) {
                out += *code;
                i = first + digits;
                continue;
            }
        }
        // A backslash outside an escape becomes the group separator '/'.
        out += c == u'\\' ? u'/' : c;
        ++i;
    }
    return out;
}

std::u16string sectionName(std::string_view line)
{
    const Size close = line.find(']');
    // Without ']' everything after '[' is the name; "[a]b" stops at ']' and drops the "b".
    const std::string_view name = trimmed(close == npos ? line.substr(1) : line.substr(1, close - 1));
    if (equalsIgnoringCase(name, "general"))
        return std::u16string();
    // "%General" loses its '%' and becomes an ordinary group, its case kept: "[%general]" gives
    // "general/". The byte-by-byte copy holds because the match above admits only ASCII.
    if (equalsIgnoringCase(name, "%general"))
        return std::u16string(name.begin() + 1, name.end()) + u'/';
    // Other names decode like keys, so "[a\b]" gives "a/b/".
    return unescapedKey(name) + u'/';
}

// Escapes: the C ones, "\x" and octal with as many digits as follow (kept
// to 16 bits), a backslash before a line break carries the value on, and
// any other escaped character is dropped. Unquoted spaces at the end are
// cut, back to the last escape; with a quote anywhere, none are.
std::optional<std::u16string> stringValue(std::string_view raw)
{
    std::u16string out;
    // Stateful: a UTF-8 sequence cut by an escape goes on after it.
    utf16::Utf8Decoder utf8;
    bool inQuotes = false;
    bool quoted = false;
    Size keep = 0;
    Size i = 0;
    // Only space and tab are skipped here, not the wider set isSpace() takes.
    auto skipSpaces = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
    };
    skipSpaces();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i == raw.size())
                return typedValue(out); // a lone backslash at the end cuts nothing
            const char e = raw[i++];
            // Pairs of the letter after the backslash and the character it gives; the loop steps
            // two at a time.
            static const char simple[] = "a\ab\bf\fn\nr\rt\tv\v\"\"\?\?''\\\\";
            const char* found = nullptr;
            for (const char* s = simple; *s; s += 2)
                if (*s == e)
                    found = s;
            // An octal digit starts an octal escape and counts as its first digit; 'x' starts a
            // hex one.
            const int base = e == 'x' ? 16 : digitValue(char16_t(e), 8) >= 0 ? 8 : 0;
            if (found) {
                out += char16_t(found[1]);
            } else if (base != 0
                       && (base == 8 || (i < raw.size() && digitValue(char16_t(raw[i]), 16) >= 0))) {
                // Hex needs at least one digit after 'x', octal already has one. Every following
                // digit of the base is taken, wrapping at 16 bits: "\101" runs 1, 8, 65, that is
                // 'A', and "\x41" gives 'A' too.
                char16_t code = base == 8 ? char16_t(e - '0') : 0;
                while (i < raw.size() && digitValue(char16_t(raw[i]), base) >= 0)
                    code = char16_t(code * base + digitValue(char16_t(raw[i++]), base));
                out += code;
                if (i == raw.size())
                    return typedValue(out);
            } else if (e == 'x' && i == raw.size()) {
                // "\x" at the very end closes the value; "\x" before a non-digit drops the 'x' and
                // reads on.
                return typedValue(out);
            } else if ((e == '\n' || e == '\r') && i < raw.size() && (raw[i] == '\n' || raw[i] == '\r')
                       && raw[i] != e) {
                // A backslash before a mixed pair of breaks takes both; before a lone break only
                // that one, so the value joins across lines.
                ++i;
            }
            // Everything up to an escape survives the trailing cut: raw ab\t followed by two
            // spaces ends as "ab" and a tab.
            keep = out.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                // Spaces after a closing quote are dropped here, since the trailing cut is off
                // once any quote was seen.
                skipSpaces();
                keep = out.size();
            }
            continue;
        }
        // An unquoted comma is what QSettings reads as a list.
        if (c == ',' && !inQuotes)
            return std::nullopt;
        // Plain bytes run to the next backslash, quote or comma and go through the decoder in one
        // piece.
        Size j = i + 1;
        while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
            ++j;
        utf8.decode(raw.substr(i, j - i), out);
        i = j;
    }
    if (!quoted) {
        Size end = out.size();
        while (end > keep && (out[end - 1] == u' ' || out[end - 1] == u'\t'))
            --end;
        out.resize(end);
    }
    return typedValue(out);
}

std::optional<std::string> encodedString(std::string_view utf8)
{
    if (!utf16::isUtf8(utf8))
        return std::nullopt;
    // The empty check matters: all_of passes on nothing, and an empty string must be written as a
    // pair of quotes.
    const bool plain = !utf8.empty() && std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return isAlnum(c) || c == '_' || c == '-' || c == '.';
    });
    if (plain)
        return std::string(utf8);
    std::string out = "\"";
    // A leading '@' is doubled so that typedValue reads it back as a string: "@x" is written as
    // "@@x" in quotes.
    if (!utf8.empty() && utf8.front() == '@')
        out += '@';
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        default:
            // Bytes from 0x80 up pass as they are, so UTF-8 text goes out unescaped; only other
            // ASCII controls and DEL fail.
            if ((unsigned char)(c) < 0x20 || c == 0x7f)
                return std::nullopt;
            out += c;
        }
    }
    return out + '"';
}

Size pastLineBreak(std::string_view data, Size pos)
{
    while (pos < data.size() && data[pos] != '\n' && data[pos] != '\r')
        ++pos;
    // "\r\n" counts as one break, but "\n\r" stops after the '\n', leaving the '\r' for the next
    // call.
    if (pos < data.size() && data[pos] == '\r')
        ++pos;
    if (pos < data.size() && data[pos] == '\n')
        ++pos;
    return pos;
}

} // namespace ini
