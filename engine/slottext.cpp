#include "slottext.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

// Other programs read the same file with QSettings, and a save must mean the
// same to them and to us, so the rules below follow QSettings' reader, quirks
// included, rather than any INI grammar. QSettings works in UTF-16: keys,
// group names and values are built as UTF-16 here too (a "\x" escape gives
// one UTF-16 unit, group names sort by units), and only the value a load
// returns is turned into UTF-8.

namespace slottext {
namespace {

using Utf16 = std::u16string;
using Size = std::size_t;
constexpr Size npos = std::string_view::npos;

const std::string_view kSection = "Torvin";
const Utf16 kSlotGroup = u"Torvin/";

// A key's name as UTF-16; keys are plain ASCII words.
Utf16 keyName(std::string_view key)
{
    return Utf16(key.begin(), key.end());
}

// ---- UTF-8 and UTF-16, as Qt converts them ---------------------------------

constexpr char16_t kReplacement = 0xfffd;
constexpr int kError = -1;
constexpr int kEndOfText = -2;

bool isContinuation(unsigned char b)
{
    return (b & 0xc0) == 0x80;
}

bool isSurrogate(char32_t u)
{
    return u >= 0xd800 && u <= 0xdfff;
}

bool isHighSurrogate(char32_t u)
{
    return u >= 0xd800 && u <= 0xdbff;
}

bool isLowSurrogate(char32_t u)
{
    return u >= 0xdc00 && u <= 0xdfff;
}

// One UTF-8 sequence: its first byte `b` and the bytes after it in
// [next, end). Appends the character and returns the sequence's length, or
// kError for a byte that starts nothing valid, or kEndOfText for a sequence
// cut short by the end. Overlong forms, surrogates and code points past
// U+10FFFF are errors; noncharacters are not.
int decodeOne(unsigned char b, const unsigned char* next, const unsigned char* end, Utf16& out)
{
    if (b < 0x80) {
        out += char16_t(b);
        return 1;
    }
    int needed = 0;
    char32_t least = 0;
    char32_t code = 0;
    if (b <= 0xc1)
        return kError;
    if (b < 0xe0) {
        needed = 2;
        least = 0x80;
        code = b & 0x1f;
    } else if (b < 0xf0) {
        needed = 3;
        least = 0x800;
        code = b & 0x0f;
    } else if (b < 0xf5) {
        needed = 4;
        least = 0x10000;
        code = b & 0x07;
    } else {
        return kError;
    }
    const std::ptrdiff_t available = end - next;
    if (available < needed - 1) {
        if (available > 0 && !isContinuation(next[0]))
            return kError;
        if (available > 1 && !isContinuation(next[1]))
            return kError;
        return kEndOfText;
    }
    for (int k = 0; k < needed - 1; ++k) {
        if (!isContinuation(next[k]))
            return kError;
        code = (code << 6) | (next[k] & 0x3f);
    }
    if (code < least || isSurrogate(code) || code > 0x10ffff)
        return kError;
    if (code < 0x10000) {
        out += char16_t(code);
    } else {
        out += char16_t(0xd800 + ((code - 0x10000) >> 10));
        out += char16_t(0xdc00 + ((code - 0x10000) & 0x3ff));
    }
    return needed;
}

const unsigned char* bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The whole text decoded, each byte that starts nothing valid (or a cut
// sequence's bytes) as U+FFFD; `skipBom` drops a byte order mark at the
// start, as QString::fromUtf8() does.
Utf16 fromUtf8(std::string_view text, bool skipBom)
{
    Utf16 out;
    const unsigned char* src = bytes(text);
    const unsigned char* const end = src + text.size();
    if (skipBom && text.size() >= 3 && text.substr(0, 3) == "\xef\xbb\xbf")
        src += 3;
    while (src < end) {
        const unsigned char b = *src++;
        const int n = decodeOne(b, src, end, out);
        if (n < 0)
            out += kReplacement;
        else
            src += n - 1;
    }
    return out;
}

bool isUtf8(std::string_view text)
{
    Utf16 scratch;
    const unsigned char* src = bytes(text);
    const unsigned char* const end = src + text.size();
    while (src < end) {
        const unsigned char b = *src++;
        const int n = decodeOne(b, src, end, scratch);
        if (n < 0)
            return false;
        src += n - 1;
    }
    return true;
}

// UTF-16 to UTF-8 as QString::toUtf8() does it: a surrogate that is not part
// of a pair becomes '?'.
std::string toUtf8(const Utf16& text)
{
    std::string out;
    out.reserve(text.size());
    for (Size i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xc0 | (u >> 6));
            out += char(0x80 | (u & 0x3f));
        } else if (!isSurrogate(u)) {
            out += char(0xe0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3f));
            out += char(0x80 | (u & 0x3f));
        } else if (i + 1 < text.size() && isHighSurrogate(u) && isLowSurrogate(text[i + 1])) {
            const char32_t code = 0x10000 + ((char32_t(u) - 0xd800) << 10) + (text[++i] - 0xdc00);
            out += char(0xf0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3f));
            out += char(0x80 | ((code >> 6) & 0x3f));
            out += char(0x80 | (code & 0x3f));
        } else {
            out += '?';
        }
    }
    return out;
}

// QStringDecoder's UTF-8 decoder, fed piece by piece: a sequence cut by the
// end of one piece goes on in the next (and is lost if none follows), and a
// byte order mark at the very start is dropped. Where a sequence held over
// turns out invalid, Qt also skips the next piece's first byte; so do we.
class Utf8Decoder
{
public:
    void decode(std::string_view piece, Utf16& out)
    {
        if (piece.empty())
            return;
        const unsigned char* src = bytes(piece);
        const unsigned char* const end = src + piece.size();
        if (m_heldCount > 0 || !m_started) {
            unsigned char data[4] = {};
            const int held = m_heldCount;
            const int taken = int(std::min<std::ptrdiff_t>(4 - held, end - src));
            std::memcpy(data, m_held, std::size_t(held));
            std::memcpy(data + held, src, std::size_t(taken));
            const int n = decodeOne(data[0], data + 1, data + held + taken, out);
            if (n == kError) {
                out += kReplacement;
                ++src;
            } else if (n == kEndOfText) {
                m_heldCount = held + taken;
                std::memcpy(m_held, data, std::size_t(m_heldCount));
                return;
            } else if (!m_started && out.back() == 0xfeff) {
                out.pop_back();
            }
            m_started = true;
            if (n >= 0)
                src += n - held;
        }
        while (src < end) {
            const unsigned char b = *src++;
            const int n = decodeOne(b, src, end, out);
            if (n == kError) {
                out += kReplacement;
            } else if (n == kEndOfText) {
                --src;
                m_heldCount = int(end - src);
                std::memcpy(m_held, src, std::size_t(m_heldCount));
                return;
            } else {
                src += n - 1;
            }
        }
        m_heldCount = 0;
    }

private:
    unsigned char m_held[4] = {};
    int m_heldCount = 0;
    bool m_started = false;
};

// ---- the INI text -----------------------------------------------------------

// The spaces that start a line; a key, a section name or a value is trimmed
// of more (isSpace).
bool isLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpace(char c)
{
    return isLineSpace(c) || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool startsWith(const Utf16& text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && std::u16string_view(text).substr(0, prefix.size()) == prefix;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
           });
}

// One logical line: [start, end) without its line break. A quoted part or a
// backslash carries a line over a break; ';' at the start makes a comment
// (not listed), later and outside quotes it ends the line.
struct IniLine
{
    Size start;
    Size end;
    Size equals; // npos: no '=' outside quotes
};

std::vector<IniLine> iniLines(std::string_view data)
{
    std::vector<IniLine> lines;
    const Size n = data.size();
    Size pos = data.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;
    while (pos < n) {
        while (pos < n && isLineSpace(data[pos]))
            ++pos;
        if (pos == n)
            break;
        if (data[pos] == ';') {
            while (pos < n && data[pos] != '\n' && data[pos] != '\r')
                ++pos;
            continue;
        }
        IniLine line{pos, pos, npos};
        bool inQuotes = false;
        Size i = pos;
        while (i < n) {
            const char c = data[i];
            if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
                break;
            ++i;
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
        lines.push_back(line);
        pos = i;
    }
    return lines;
}

int digitValue(char16_t c, int base)
{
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
        if (value > 0xffff)
            return std::nullopt;
    }
    return char16_t(value);
}

// A section name or key as written, already trimmed: UTF-8, in which "%XX"
// and "%UXXXX" (hex, as hexUnit() reads it) give one UTF-16 unit and '\'
// stands for '/'. A '%' that starts no such escape is itself.
Utf16 unescapedKey(std::string_view raw)
{
    const Utf16 key = fromUtf8(raw, true);
    Utf16 out;
    Size i = 0;
    while (i < key.size()) {
        const char16_t c = key[i];
        if (c == u'%' && i + 1 < key.size()) {
            const bool wide = key[i + 1] == u'U';
            const Size first = i + (wide ? 2 : 1);
            const Size digits = wide ? 4 : 2;
            const std::optional<char16_t> code = first + digits <= key.size()
                ? hexUnit(std::u16string_view(key).substr(first, digits))
                : std::nullopt;
            if (code) {
                out += *code;
                i = first + digits;
                continue;
            }
        }
        out += c == u'\\' ? u'/' : c;
        ++i;
    }
    return out;
}

// The group a header line ("[...") opens, as QSettings names it: up to the
// first ']' or, with none, the whole line; "General" is the top level ("")
// and every other name ends in '/'.
Utf16 sectionName(std::string_view line)
{
    const Size close = line.find(']');
    const std::string_view name = trimmed(close == npos ? line.substr(1) : line.substr(1, close - 1));
    if (equalsIgnoringCase(name, "general"))
        return Utf16();
    if (equalsIgnoringCase(name, "%general"))
        return Utf16(name.begin() + 1, name.end()) + u'/';
    return unescapedKey(name) + u'/';
}

Size count(std::u16string_view text, char16_t c)
{
    return Size(std::count(text.begin(), text.end(), c));
}

// A string's text as QSettings turns it into a value; nullopt for anything
// but a string: "@ByteArray(...)", a well-formed "@Rect(...)", "@Invalid()"
// and the like. "@Variant(...)" and "@DateTime(...)" are never decoded: they
// declare their own sizes, and no save is written that way.
std::optional<Utf16> stringValue(const Utf16& text)
{
    if (!startsWith(text, u"@"))
        return text;
    // "@Rect(1 2 3 4)": the arguments QSettings counts, one per space and
    // one for the closing bracket.
    auto arguments = [&](Size open) {
        const std::u16string_view rest = std::u16string_view(text).substr(open + 1);
        return count(rest, u' ') + count(rest, u')');
    };
    if (text.back() == u')') {
        if (startsWith(text, u"@ByteArray("))
            return std::nullopt;
        if (startsWith(text, u"@String("))
            return text.substr(8, text.size() - 9);
        if (startsWith(text, u"@Variant(") || startsWith(text, u"@DateTime("))
            return std::nullopt;
        if (startsWith(text, u"@Rect(")) {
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
    return startsWith(text, u"@@") ? text.substr(1) : text;
}

// The text of a value that is one string; nullopt for a list (a comma
// outside quotes) and for what stringValue() refuses. Escapes: the C ones,
// "\x" and octal with as many digits as follow (kept to 16 bits), a
// backslash before a line break carries the value on, and any other escaped
// character is dropped. Unquoted spaces at the end are cut, back to the
// last escape; with a quote anywhere, none are.
std::optional<Utf16> plainString(std::string_view raw)
{
    Utf16 out;
    // Stateful: a UTF-8 sequence cut by an escape goes on after it.
    Utf8Decoder utf8;
    bool inQuotes = false;
    bool quoted = false;
    Size keep = 0;
    Size i = 0;
    auto skipSpaces = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
    };
    skipSpaces();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i == raw.size())
                return stringValue(out); // a lone backslash at the end cuts nothing
            const char e = raw[i++];
            static const char simple[] = "a\ab\bf\fn\nr\rt\tv\v\"\"\?\?''\\\\";
            const char* found = nullptr;
            for (const char* s = simple; *s; s += 2)
                if (*s == e)
                    found = s;
            const int base = e == 'x' ? 16 : digitValue(char16_t(e), 8) >= 0 ? 8 : 0;
            if (found) {
                out += char16_t(found[1]);
            } else if (base != 0
                       && (base == 8 || (i < raw.size() && digitValue(char16_t(raw[i]), 16) >= 0))) {
                char16_t code = base == 8 ? char16_t(e - '0') : 0;
                while (i < raw.size() && digitValue(char16_t(raw[i]), base) >= 0)
                    code = char16_t(code * base + digitValue(char16_t(raw[i++]), base));
                out += code;
                if (i == raw.size())
                    return stringValue(out);
            } else if (e == 'x' && i == raw.size()) {
                return stringValue(out);
            } else if ((e == '\n' || e == '\r') && i < raw.size() && (raw[i] == '\n' || raw[i] == '\r')
                       && raw[i] != e) {
                ++i;
            }
            keep = out.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                keep = out.size();
            }
            continue;
        }
        if (c == ',' && !inQuotes)
            return std::nullopt;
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
    return stringValue(out);
}

// Where the key sits in the text: every "Save" line of every "Torvin"
// section, in order (the last one counts, as in QSettings), and the end of
// the last "Torvin" header. QSettings reads only the group whose name comes
// last, in its order, among those up to "Torvin/Save": a group such as
// "Torvin\A" hides the slot from it, and then from us.
struct SlotLines
{
    std::vector<IniLine> saves;
    Size lastHeaderEnd = npos;
    bool hidden = false;
};

SlotLines findSlot(std::string_view data, std::string_view key)
{
    const Utf16 name = keyName(key);
    const Utf16 kSlotKey = kSlotGroup + name;
    SlotLines found;
    Utf16 group; // lines above the first header are at the top level
    Utf16 nearest = group;
    for (const IniLine& line : iniLines(data)) {
        const std::string_view text = data.substr(line.start, line.end - line.start);
        if (text.front() == '[') {
            group = sectionName(text);
            if (group <= kSlotKey && nearest < group)
                nearest = group;
            if (group == kSlotGroup)
                found.lastHeaderEnd = line.end;
        } else if (group == kSlotGroup && line.equals != npos
                   && unescapedKey(trimmed(data.substr(line.start, line.equals - line.start))) == name) {
            found.saves.push_back(line);
        }
    }
    found.hidden = nearest != kSlotGroup;
    return found;
}

struct Loaded
{
    Slot::Kind kind = Slot::NoSave;
    Utf16 value;
};

Loaded load(std::string_view data, std::string_view key)
{
    if (data.size() > kMaxFileSize)
        return {Slot::Unreadable, {}};
    const SlotLines slot = findSlot(data, key);
    if (slot.saves.empty() || slot.hidden)
        return {Slot::NoSave, {}};
    const IniLine& line = slot.saves.back();
    std::optional<Utf16> value = plainString(data.substr(line.equals + 1, line.end - line.equals - 1));
    if (!value)
        return {Slot::Unreadable, {}};
    return {Slot::Save, std::move(*value)};
}

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The value as QSettings writes a string, so that either can read it back;
// nullopt for control characters that have no short escape, and for what
// is not UTF-8.
std::optional<std::string> encodedValue(std::string_view utf8)
{
    if (!isUtf8(utf8))
        return std::nullopt;
    const bool plain = !utf8.empty() && std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return isAlnum(c) || c == '_' || c == '-' || c == '.';
    });
    if (plain)
        return std::string(utf8);
    std::string out = "\"";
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
            if ((unsigned char)(c) < 0x20 || c == 0x7f)
                return std::nullopt;
            out += c;
        }
    }
    return out + '"';
}

// The end of the physical line holding `pos`, past its line break.
Size pastLineBreak(std::string_view data, Size pos)
{
    while (pos < data.size() && data[pos] != '\n' && data[pos] != '\r')
        ++pos;
    if (pos < data.size() && data[pos] == '\r')
        ++pos;
    if (pos < data.size() && data[pos] == '\n')
        ++pos;
    return pos;
}

// The text with the slot set to `line` ("Save=..."): the last "Save" line of
// the section replaced, earlier duplicates dropped, every other byte kept.
std::string withSlot(std::string_view data, std::string_view key, const std::string& line)
{
    const SlotLines slot = findSlot(data, key);
    if (slot.saves.empty() && slot.lastHeaderEnd == npos) {
        std::string out(data);
        if (!out.empty() && out.back() != '\n' && out.back() != '\r')
            out += '\n';
        if (!out.empty())
            out += '\n';
        return out.append("[").append(kSection).append("]\n").append(line).append("\n");
    }
    if (slot.saves.empty()) {
        std::string out(data);
        const Size at = pastLineBreak(data, slot.lastHeaderEnd);
        const bool broken = at > slot.lastHeaderEnd && (data[at - 1] == '\n' || data[at - 1] == '\r');
        return out.insert(at, broken ? line + '\n' : '\n' + line + '\n');
    }
    std::string out;
    Size from = 0;
    for (Size k = 0; k + 1 < slot.saves.size(); ++k) {
        out += data.substr(from, slot.saves[k].start - from);
        from = pastLineBreak(data, slot.saves[k].end);
    }
    const IniLine& last = slot.saves.back();
    Size end = last.end; // spaces before a comment stay
    while (end > last.start && isSpace(data[end - 1]))
        --end;
    out += data.substr(from, last.start - from);
    out += line;
    out += data.substr(end);
    return out;
}

} // namespace

Slot read(std::string_view fileText, std::string_view key)
{
    Loaded loaded = load(fileText, key);
    return {loaded.kind, loaded.kind == Slot::Save ? toUtf8(loaded.value) : std::string()};
}

bool holds(std::string_view fileText, std::string_view value, std::string_view key)
{
    // Compared as UTF-16, as QSettings' callers compare: two different
    // values must not both come out as the same '?'.
    if (!isUtf8(value))
        return false;
    const Loaded loaded = load(fileText, key);
    return loaded.kind == Slot::Save && loaded.value == fromUtf8(value, false);
}

bool writable(std::string_view value)
{
    return encodedValue(value).has_value();
}

Rewrite write(std::string_view fileText, std::string_view value, std::string_view key)
{
    if (fileText.size() > kMaxFileSize)
        return {Rewrite::TooLarge, {}};
    const std::optional<std::string> encoded = encodedValue(value);
    if (!encoded)
        return {Rewrite::BadValue, {}};
    std::string text = withSlot(fileText, key, std::string(key) + '=' + *encoded);
    // An unclosed quote above the slot hides the rest of the file from every
    // reader, our new line included, and a group such as "Torvin\A" hides
    // the slot from QSettings and us: such a save would look done and never
    // load, and the file would grow by a section on every try.
    if (!holds(text, value, key))
        return {text.size() > kMaxFileSize ? Rewrite::TooLarge : Rewrite::WouldNotLoad, {}};
    return {Rewrite::Written, std::move(text)};
}

} // namespace slottext
