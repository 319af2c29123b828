#include "bkcprogmodel.h"

#include "roundhalfeven.h"


#include <algorithm>

namespace {

// A new gauge's values; also the persisted defaults.
constexpr quint32 kBackColor = bkCProgModel::ButtonFace;
constexpr bool kTricolor = true;
constexpr bool kFade = false;
constexpr qint16 kBorderWidth = 1;
constexpr quint32 kBorderColor = 0x000000;
constexpr bool kBorder = true;
constexpr quint32 kStartColor = 0x0000C0; // dark red
constexpr quint32 kMidColor = 0x00FFFF;   // yellow
constexpr quint32 kEndColor = 0x00C000;   // green
constexpr quint32 kCircleColor = bkCProgModel::ButtonFace;
constexpr quint32 kTextColor = 0xFFFFFF;
constexpr qint32 kOffsetAngle = 0;
constexpr bool kClockwise = true;
constexpr qint32 kMax = 100;
constexpr qint32 kMin = 0;
constexpr qint32 kValue = 0;
constexpr bool kShowZeroLine = false;
constexpr bool kGradient = true;
constexpr bool kShowValue = true;

QVariant colorVariant(quint32 color)
{
    return QVariant::fromValue(color);
}

} // namespace

bkCProgModel::bkCProgModel(QObject* parent)
    : QObject(parent),
      m_backColor(kBackColor),
      m_borderColor(kBorderColor),
      m_borderWidth(kBorderWidth),
      m_circleColor(kCircleColor),
      m_border(kBorder),
      m_showValue(kShowValue),
      m_gradient(kGradient),
      m_showZeroLine(kShowZeroLine),
      m_clockwise(kClockwise),
      m_fade(kFade),
      m_tricolor(kTricolor),
      m_min(kMin),
      m_max(kMax),
      m_value(kValue),
      m_offsetAngle(kOffsetAngle),
      m_startColor(kStartColor),
      m_endColor(kEndColor),
      m_midColor(kMidColor),
      m_textColor(kTextColor)
{
    // A new gauge takes the host's font through the set, as a placed
    // control does; nothing can observe that repaint yet.
    setFont(bkCProgFont::ambient());
}

void bkCProgModel::Repaint()
{
    if (m_repaintHandler && (!m_handlerOwned || m_handlerOwner))
        m_repaintHandler();
    emit repainted();
}

void bkCProgModel::setRepaintHandler(std::function<void()> handler, QObject* owner)
{
    m_repaintHandler = std::move(handler);
    m_handlerOwner = owner;
    m_handlerOwned = owner != nullptr;
}

void bkCProgModel::clearRepaintHandler(const QObject* owner)
{
    if (m_handlerOwned && m_handlerOwner != owner)
        return;
    m_repaintHandler = nullptr;
    m_handlerOwner = nullptr;
    m_handlerOwned = false;
}

void bkCProgModel::changed(const char* property)
{
    Repaint();
    emit propertyChanged(QString::fromLatin1(property));
}

void bkCProgModel::setBackColor(quint32 color)
{
    m_backColor = color;
    changed("BackColor");
}

void bkCProgModel::setBorderWidth(qint16 width)
{
    if (width < 1)
        width = 1;
    else if (width >= m_radius)
        width = static_cast<qint16>(m_radius - 1);
    m_borderWidth = width;
    // The ring's width changes the radius: the resize handling first.
    CalcCircle();
    Repaint();
    changed("BorderWidth");
}

void bkCProgModel::setBorderColor(quint32 color)
{
    m_borderColor = color;
    changed("BorderColor");
}

void bkCProgModel::setTricolor(bool on)
{
    m_tricolor = on;
    changed("Tricolor");
}

void bkCProgModel::setFade(bool on)
{
    m_fade = on;
    changed("Fade");
}

void bkCProgModel::setValue(qint32 value)
{
    if (value < m_min)
        value = m_min;
    else if (value > m_max)
        value = m_max;
    m_value = value;
    changed("Value");
}

void bkCProgModel::setBorder(bool on)
{
    m_border = on;
    changed("Border");
}

void bkCProgModel::setMidColor(quint32 color)
{
    m_midColor = color;
    changed("MidColor");
}

void bkCProgModel::setEndColor(quint32 color)
{
    m_endColor = color;
    changed("EndColor");
}

void bkCProgModel::setTextColor(quint32 color)
{
    m_textColor = color;
    changed("TextColor");
}

void bkCProgModel::setCircleColor(quint32 color)
{
    m_circleColor = color;
    changed("CircleColor");
}

void bkCProgModel::setStartColor(quint32 color)
{
    m_startColor = color;
    changed("StartColor");
}

void bkCProgModel::setOffsetAngle(qint32 degrees)
{
    // Same result as adding 360 while negative, then subtracting 360 while
    // above 360, without looping up to six million times for extreme input.
    if (degrees < 0) {
        degrees %= 360;
        if (degrees < 0)
            degrees += 360;
    } else if (degrees > 360) {
        degrees = (degrees - 1) % 360 + 1;
    }
    m_offsetAngle = degrees;
    changed("OffsetAngle");
}

void bkCProgModel::setClockwise(bool on)
{
    m_clockwise = on;
    changed("Clockwise");
}

void bkCProgModel::setMin(qint32 value)
{
    m_min = value < 0 ? 0 : value;
    changed("Min");
}

void bkCProgModel::setMax(qint32 value)
{
    m_max = value;
    changed("Max");
}

void bkCProgModel::setShowZeroLine(bool on)
{
    m_showZeroLine = on;
    changed("ShowZeroLine");
}

void bkCProgModel::setGradient(bool on)
{
    m_gradient = on;
    changed("Gradient");
}

void bkCProgModel::setFont(const bkCProgFont& font)
{
    m_font = font;
    changed("Font");
}

void bkCProgModel::setShowValue(bool on)
{
    m_showValue = on;
    changed("ShowValue");
}

void bkCProgModel::resize(int outerWidth, int outerHeight, int innerWidth, int innerHeight)
{
    m_outerWidth = outerWidth;
    m_outerHeight = outerHeight;
    m_innerWidth = innerWidth;
    m_innerHeight = innerHeight;
    CalcCircle();
    Repaint();
}

void bkCProgModel::CalcCircle()
{
    m_centreY = m_innerHeight / 2;
    m_centreX = m_innerWidth / 2;
    const qint16 r = static_cast<qint16>(m_outerWidth > m_outerHeight ? m_centreY : m_centreX);
    m_radius = static_cast<qint16>(r - (m_borderWidth + 1) / 2);
}

quint32 bkCProgModel::FadeColor(float t) const
{
    if (!m_tricolor)
        return BlendColor(t, m_endColor, m_startColor);
    if (t < 0.5f) {
        const float u = t * 100.0f / 50.0f;
        return BlendColor(u, m_midColor, m_startColor);
    }
    const float u = (t * 100.0f - 50.0f) / 50.0f;
    return BlendColor(u, m_endColor, m_midColor);
}

quint32 bkCProgModel::BlendColor(float t, quint32 hi, quint32 lo)
{
    if (t >= 1.0f)
        return hi;
    if (!(t > 0.0f)) // also catches NaN, which has no colour to mix
        return lo;
    const long double w = t;
    quint32 result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const long double l = (lo >> shift) & 0xFF;
        const long double h = (hi >> shift) & 0xFF;
        const long channel = roundHalfEven((1.0L - w) * l + w * h);
        result |= static_cast<quint32>(channel) << shift;
    }
    return result;
}

// One persisted property: its key, the value a new gauge has, and how to
// read it from and store it straight into the gauge.
struct bkCProgModel::Persisted
{
    QString key;
    QVariant defaultValue;
    QVariant (*get)(const bkCProgModel&);
    void (*put)(bkCProgModel&, const QVariant&);
};

// In read order. Writing swaps Max and Min; see saveOrdered().
const QList<bkCProgModel::Persisted>& bkCProgModel::persisted()
{
    using M = bkCProgModel;
    using V = const QVariant&;
    static const QList<Persisted> table = {
        {QStringLiteral("BackColor"), colorVariant(kBackColor),
         [](const M& m) { return colorVariant(m.m_backColor); },
         [](M& m, V v) { m.m_backColor = v.toUInt(); }},
        {QStringLiteral("Tricolor"), kTricolor,
         [](const M& m) { return QVariant(m.m_tricolor); },
         [](M& m, V v) { m.m_tricolor = v.toBool(); }},
        {QStringLiteral("Fade"), kFade,
         [](const M& m) { return QVariant(m.m_fade); },
         [](M& m, V v) { m.m_fade = v.toBool(); }},
        {QStringLiteral("BorderWidth"), int(kBorderWidth),
         [](const M& m) { return QVariant(int(m.m_borderWidth)); },
         [](M& m, V v) { m.m_borderWidth = static_cast<qint16>(v.toInt()); }},
        {QStringLiteral("BorderColor"), colorVariant(kBorderColor),
         [](const M& m) { return colorVariant(m.m_borderColor); },
         [](M& m, V v) { m.m_borderColor = v.toUInt(); }},
        {QStringLiteral("Border"), kBorder,
         [](const M& m) { return QVariant(m.m_border); },
         [](M& m, V v) { m.m_border = v.toBool(); }},
        {QStringLiteral("StartColor"), colorVariant(kStartColor),
         [](const M& m) { return colorVariant(m.m_startColor); },
         [](M& m, V v) { m.m_startColor = v.toUInt(); }},
        {QStringLiteral("MidColor"), colorVariant(kMidColor),
         [](const M& m) { return colorVariant(m.m_midColor); },
         [](M& m, V v) { m.m_midColor = v.toUInt(); }},
        {QStringLiteral("EndColor"), colorVariant(kEndColor),
         [](const M& m) { return colorVariant(m.m_endColor); },
         [](M& m, V v) { m.m_endColor = v.toUInt(); }},
        {QStringLiteral("CircleColor"), colorVariant(kCircleColor),
         [](const M& m) { return colorVariant(m.m_circleColor); },
         [](M& m, V v) { m.m_circleColor = v.toUInt(); }},
        {QStringLiteral("TextColor"), colorVariant(kTextColor),
         [](const M& m) { return colorVariant(m.m_textColor); },
         [](M& m, V v) { m.m_textColor = v.toUInt(); }},
        {QStringLiteral("OffsetAngle"), kOffsetAngle,
         [](const M& m) { return QVariant(m.m_offsetAngle); },
         [](M& m, V v) { m.m_offsetAngle = v.toInt(); }},
        {QStringLiteral("Clockwise"), kClockwise,
         [](const M& m) { return QVariant(m.m_clockwise); },
         [](M& m, V v) { m.m_clockwise = v.toBool(); }},
        {QStringLiteral("Max"), kMax,
         [](const M& m) { return QVariant(m.m_max); },
         [](M& m, V v) { m.m_max = v.toInt(); }},
        {QStringLiteral("Min"), kMin,
         [](const M& m) { return QVariant(m.m_min); },
         [](M& m, V v) { m.m_min = v.toInt(); }},
        {QStringLiteral("Value"), kValue,
         [](const M& m) { return QVariant(m.m_value); },
         [](M& m, V v) { m.m_value = v.toInt(); }},
        {QStringLiteral("ShowZeroLine"), kShowZeroLine,
         [](const M& m) { return QVariant(m.m_showZeroLine); },
         [](M& m, V v) { m.m_showZeroLine = v.toBool(); }},
        {QStringLiteral("Gradient"), kGradient,
         [](const M& m) { return QVariant(m.m_gradient); },
         [](M& m, V v) { m.m_gradient = v.toBool(); }},
        // The one key loaded through its set operation.
        {QStringLiteral("Font"), bkCProgFont::ambient().toVariantMap(),
         [](const M& m) { return QVariant(m.m_font.toVariantMap()); },
         [](M& m, V v) { m.setFont(bkCProgFont::fromVariantMap(v.toMap())); }},
        {QStringLiteral("ShowValue"), kShowValue,
         [](const M& m) { return QVariant(m.m_showValue); },
         [](M& m, V v) { m.m_showValue = v.toBool(); }},
    };
    return table;
}

QList<QPair<QString, QVariant>> bkCProgModel::saveOrdered() const
{
    const QList<Persisted>& table = persisted();
    // The write order is the read order with Min written before Max.
    QList<const Persisted*> order;
    for (const Persisted& p : table)
        order.append(&p);
    const auto isKey = [](const QString& key) {
        return [key](const Persisted* p) { return p->key == key; };
    };
    const auto max = std::find_if(order.begin(), order.end(), isKey(QStringLiteral("Max")));
    const auto min = std::find_if(order.begin(), order.end(), isKey(QStringLiteral("Min")));
    std::iter_swap(max, min);

    QList<QPair<QString, QVariant>> out;
    for (const Persisted* p : order) {
        QVariant value = p->get(*this);
        if (value != p->defaultValue)
            out.append({p->key, std::move(value)});
    }
    return out;
}

QVariantMap bkCProgModel::save() const
{
    QVariantMap out;
    for (const auto& [key, value] : saveOrdered())
        out.insert(key, value);
    return out;
}

void bkCProgModel::load(const QVariantMap& properties)
{
    for (const Persisted& p : persisted()) {
        const auto it = properties.constFind(p.key);
        p.put(*this, it != properties.constEnd() ? *it : p.defaultValue);
    }
}
