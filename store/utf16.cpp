#include "utf16.h"

#include <engine/utf8.h>

#include <algorithm>
#include <cstring>

namespace utf16 {
namespace {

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

// A valid first byte whose sequence the end of `text` cuts short: every byte
// after it, fewer than it needs, is a continuation byte.
bool cutShort(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0xc2 || lead > 0xf4)
        return false;
    const std::size_t length = lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    return text.size() < length && std::all_of(text.begin() + 1, text.end(), [](char c) {
               return isContinuation(static_cast<unsigned char>(c));
           });
}

// The character that starts `text`, appended to `out`; returns its length
// in bytes, kError for a first byte that starts nothing valid, or kEndOfText
// for a sequence cut short by the end. Qt is stricter than utf8::next():
// overlong forms, surrogates and code points past U+10FFFF are errors too
// (noncharacters are not), each costing one byte.
int decodeOne(std::string_view text, std::u16string& out)
{
    std::size_t length = 0;
    const char32_t code = utf8::next(text, length);
    if (static_cast<unsigned char>(text[0]) < 0x80) {
        out += char16_t(code);
        return 1;
    }
    // utf8::next() takes one byte for anything it cannot read.
    if (length == 1)
        return cutShort(text) ? kEndOfText : kError;
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || isSurrogate(code) || code > 0x10ffff)
        return kError;
    if (code < 0x10000) {
        out += char16_t(code);
    } else {
        out += char16_t(0xd800 + ((code - 0x10000) >> 10));
        out += char16_t(0xdc00 + ((code - 0x10000) & 0x3ff));
    }
    return int(length);
}

} // namespace

std::u16string fromUtf8(std::string_view text, bool skipBom)
{
    if (skipBom && text.substr(0, 3) == "\xef\xbb\xbf")
        text.remove_prefix(3);
    std::u16string out;
    while (!text.empty()) {
        const int n = decodeOne(text, out);
        if (n < 0)
            out += kReplacement;
        text.remove_prefix(n < 0 ? 1 : std::size_t(n));
    }
    return out;
}

bool isUtf8(std::string_view text)
{
    std::u16string scratch;
    while (!text.empty()) {
        const int n = decodeOne(text, scratch);
        if (n < 0)
            return false;
        text.remove_prefix(std::size_t(n));
    }
    return true;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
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

void Utf8Decoder::decode(std::string_view piece, std::u16string& out)
{
    if (piece.empty())
        return;
    if (m_heldCount > 0 || !m_started) {
        // The held bytes and the piece's first ones, as one sequence.
        char data[4] = {};
        const int held = m_heldCount;
        const int taken = int(std::min<std::size_t>(std::size_t(4 - held), piece.size()));
        std::memcpy(data, m_held, std::size_t(held));
        std::memcpy(data + held, piece.data(), std::size_t(taken));
        const int n = decodeOne(std::string_view(data, std::size_t(held + taken)), out);
        if (n == kError) {
            out += kReplacement;
            piece.remove_prefix(1);
        } else if (n == kEndOfText) {
            m_heldCount = held + taken;
            std::memcpy(m_held, data, std::size_t(m_heldCount));
            return;
        } else {
            if (!m_started && out.back() == 0xfeff)
                out.pop_back();
            piece.remove_prefix(std::size_t(n - held));
        }
        m_started = true;
    }
    while (!piece.empty()) {
        const int n = decodeOne(piece, out);
        if (n == kError) {
            out += kReplacement;
            piece.remove_prefix(1);
        } else if (n == kEndOfText) {
            m_heldCount = int(piece.size());
            std::memcpy(m_held, piece.data(), piece.size());
            return;
        } else {
            piece.remove_prefix(std::size_t(n));
        }
    }
    m_heldCount = 0;
}

} // namespace utf16
