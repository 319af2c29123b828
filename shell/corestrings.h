#pragma once

// Where the desktop meets the game's core: the core's words are UTF-8,
// Qt's are UTF-16. Every crossing goes through these.

#include <engine/text.h>

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

inline QString qstr(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline QStringList qstrs(const std::vector<std::string>& lines)
{
    QStringList out;
    out.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        out.append(qstr(line));
    return out;
}

inline std::string utf8(const QString& text)
{
    return text.toStdString();
}

// What the player sees of a word of the game.
inline QString shownQ(const Text* text)
{
    return qstr(shown(text));
}
inline QString shownQ(const Text& text)
{
    return qstr(shown(text));
}
