#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reading UTF-8 text a character at a time, for the few places that look at
// characters rather than bytes.
namespace utf8 {

// The character at `i`, moving `i` past it; a byte that starts no valid
// character reads as U+FFFD and moves one byte on.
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
    i += std::size_t(length);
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
