/*
 * Converts the gauge font between three forms: this struct with a QString name, GaugeFont for the
 * shared drawing rules, and a QVariantMap for persistence. Each conversion copies the eight fields
 * one by one. ambient() is a default-constructed GaugeFont passed through fromGaugeFont(), and
 * fromVariantMap() starts from that ambient font.
 */
#include "bkcprogfont.h"

bkCProgFont bkCProgFont::ambient()
{
    // The ambient font is exactly what a default-constructed GaugeFont holds.
    return fromGaugeFont(GaugeFont());
}

GaugeFont bkCProgFont::toGaugeFont() const
{
    GaugeFont font;
    // toStdString() encodes the name as UTF-8.
    font.name = name.toStdString();
    font.size = size;
    font.weight = weight;
    font.charset = charset;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    font.strikethrough = strikethrough;
    return font;
}

bkCProgFont bkCProgFont::fromGaugeFont(const GaugeFont& font)
{
    bkCProgFont f;
    f.name = QString::fromStdString(font.name);
    f.size = font.size;
    f.weight = font.weight;
    f.charset = font.charset;
    f.bold = font.bold;
    f.italic = font.italic;
    f.underline = font.underline;
    f.strikethrough = font.strikethrough;
    return f;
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
    // Starting from the ambient font is what gives a missing key its ambient value.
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
    // All eight fields must match, and the size is compared as an exact double.
    return name == other.name && size == other.size && weight == other.weight
        && charset == other.charset && bold == other.bold && italic == other.italic
        && underline == other.underline && strikethrough == other.strikethrough;
}
