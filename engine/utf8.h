#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reading UTF-8 text a character at a time, for the few places that look at
// characters rather than bytes.
namespace utf8 {

// The character at `i`, moving `i` past it; a byte that starts no valid
// character (an overlong form, a surrogate or beyond Unicode included) reads
// as U+FFFD and moves one byte on.
inline char32_t next(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return std::uint8_t(text[k]); };
    const std::uint8_t lead = byte(i);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + std::size_t(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + std::size_t(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + std::size_t(k)) & 0x3F);
    }
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += std::size_t(length);
    return c;
}

// `c` written in UTF-8 at the end of `out`.
template <typename String>
void append(String& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The capital of a small letter of the Latin, Greek and Cyrillic alphabets
// (with their accented and extended letters); any other character as it is.
inline char32_t upper(char32_t c)
{
    // Runs of capital and small letter pairs, the capital first.
    const auto pair = [&](char32_t from, char32_t to) { return c >= from && c <= to && (c - from) % 2 == 1; };
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20; // à–þ
    if (c == 0xFF)
        return 0x178; // ÿ
    if (pair(0x100, 0x137) || pair(0x139, 0x148) || pair(0x14A, 0x177) || pair(0x179, 0x17E))
        return c - 1; // Latin Extended-A
    if (c == 0x3C2)
        return 0x3A3; // final sigma
    if (c >= 0x3B1 && c <= 0x3CB)
        return c - 0x20; // α–ω and ϊ, ϋ
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20; // а–я
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50; // ѐ–џ, ё among them
    if (pair(0x460, 0x481) || pair(0x48A, 0x4BF) || pair(0x4C1, 0x4CE) || pair(0x4D0, 0x52F))
        return c - 1; // the rest of Cyrillic's pairs
    if (c == 0x4CF)
        return 0x4C0;
    return c;
}

// The character that ends just before `i` (at least one byte back).
inline char32_t previous(std::string_view text, std::size_t i)
{
    std::size_t start = i - 1;
    while (start > 0 && (std::uint8_t(text[start]) & 0xC0) == 0x80 && i - start < 4)
        --start;
    std::size_t at = start;
    const char32_t c = next(text, at);
    return at == i ? c : 0xFFFD;
}

// How many UTF-16 units the text takes: what a front end's offsets count.
inline std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();)
        units += next(text, i) > 0xFFFF ? 2 : 1;
    return units;
}

// Letters and digits of the scripts the game's languages are written in:
// Latin, Greek and Cyrillic with their accented letters. Enough to tell a
// hyphen inside a word from a dash between words.
inline bool isLetterOrDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
        || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F);
}

} // namespace utf8
