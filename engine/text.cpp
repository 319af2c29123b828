#include "text.h"

QString shown(const Text& text)
{
    return QString::fromUtf8(text.source);
}

QString shown(const Text* text)
{
    return text ? shown(*text) : QString();
}
