#include "bkcprogfont.h"

bkCProgFont bkCProgFont::ambient()
{
    bkCProgFont font;
    font.name = QStringLiteral("MS Sans Serif");
    font.size = 8.25;
    font.weight = 400;
    font.charset = 204;
    return font;
}

QVariantMap bkCProgFont::toVariantMap() const
{
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("size"), size},
        {QStringLiteral("weight"), weight},
        {QStringLiteral("charset"), charset},
        {QStringLiteral("bold"), bold},
        {QStringLiteral("italic"), italic},
        {QStringLiteral("underline"), underline},
        {QStringLiteral("strikethrough"), strikethrough},
    };
}

bkCProgFont bkCProgFont::fromVariantMap(const QVariantMap& map)
{
    bkCProgFont font = ambient();
    auto read = [&map](const char* key, auto& field) {
        const auto it = map.constFind(QLatin1String(key));
        if (it != map.constEnd())
            field = it->value<std::decay_t<decltype(field)>>();
    };
    read("name", font.name);
    read("size", font.size);
    read("weight", font.weight);
    read("charset", font.charset);
    read("bold", font.bold);
    read("italic", font.italic);
    read("underline", font.underline);
    read("strikethrough", font.strikethrough);
    return font;
}

bool bkCProgFont::operator==(const bkCProgFont& other) const
{
    return name == other.name && size == other.size && weight == other.weight
        && charset == other.charset && bold == other.bold && italic == other.italic
        && underline == other.underline && strikethrough == other.strikethrough;
}
