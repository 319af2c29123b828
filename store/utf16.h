#pragma once

#include <string>
#include <string_view>

// UTF-8 and UTF-16 as Qt converts them. The settings file is read the way
// QSettings reads it, and QSettings works in UTF-16 with Qt's own answers for
// bytes that are not UTF-8: the same bytes must give the same characters
// here, one U+FFFD for each byte that starts nothing valid.
namespace utf16 {

// The whole text as QString::fromUtf8() gives it; `skipBom` drops a byte
// order mark at the start, as it does.
std::u16string fromUtf8(std::string_view text, bool skipBom);

// True when every byte is part of a valid UTF-8 character.
bool isUtf8(std::string_view text);

// UTF-16 to UTF-8 as QString::toUtf8() does it: a surrogate that is not part
// of a pair becomes '?'.
std::string toUtf8(std::u16string_view text);

// QStringDecoder's UTF-8 decoder, fed piece by piece: a sequence cut by the
// end of one piece goes on in the next (and is lost if none follows), and a
// byte order mark at the very start is dropped. Where a sequence held over
// turns out invalid, Qt also skips the next piece's first byte; so does this.
class Utf8Decoder
{
public:
    void decode(std::string_view piece, std::u16string& out);

private:
    unsigned char m_held[4] = {};
    int m_heldCount = 0;
    bool m_started = false;
};

} // namespace utf16
