/*
 * Holds a circular gauge's properties in a GaugeLook, keeps the circle geometry derived from them,
 * and tells one viewer when to redraw. A setter stores the value, clamping some, and then
 * changed() calls Repaint() and emits propertyChanged with the property's name. Repaint() runs the
 * single repaint handler and then emits repainted(). resize() and setBorderWidth() recompute the
 * circle through gaugeShape before repainting. Persistence uses one static table of key, default,
 * getter and putter: save() writes only values that differ from a new gauge's, and load() sets
 * every key, using the default when one is missing.
 */
#include "bkcprogmodel.h"

#include <algorithm>

namespace {

// Every colour, whether stored or default, is wrapped here, so both sides of the comparison in
// saveOrdered() are quint32 variants.
QVariant colorVariant(quint32 color)
{
    return QVariant::fromValue(color);
}

} // namespace

bkCProgModel::bkCProgModel(QObject* parent)
    : QObject(parent)
{
    // The properties start as GaugeLook's. A new gauge takes the host's font
    // through the set, as a placed control does; nothing can observe that
    // repaint yet.
    setFont(bkCProgFont::ambient());
}

void bkCProgModel::Repaint()
{
    // A handler that was given an owner runs only while m_handlerOwner still tests non-null. A
    // handler set without an owner always runs. The repainted() signal is emitted in either case.
    if (m_repaintHandler && (!m_handlerOwned || m_handlerOwner))
        m_repaintHandler();
    emit repainted();
}

void bkCProgModel::setRepaintHandler(std::function<void()> handler, QObject* owner)
{
    m_repaintHandler = std::move(handler);
    m_handlerOwner = owner;
    // A null owner marks the handler as unowned, so any caller of clearRepaintHandler() can remove
    // it.
    m_handlerOwned = owner != nullptr;
}

void bkCProgModel::clearRepaintHandler(const QObject* owner)
{
    // A request from an object other than the handler's owner is ignored. This stops one viewer
    // that detaches late from removing the handler another viewer has since installed.
    if (m_handlerOwned && m_handlerOwner != owner)
        return;
    m_repaintHandler = nullptr;
    m_handlerOwner = nullptr;
    m_handlerOwned = false;
}

// Each setter ends here, so the picture is redrawn before propertyChanged is emitted.
void bkCProgModel::changed(const char* property)
{
    Repaint();
    emit propertyChanged(QString::fromLatin1(property));
}

void bkCProgModel::setBackColor(quint32 color)
{
    m_look.BackColor = color;
    changed("BackColor");
}

void bkCProgModel::setBorderWidth(qint16 width)
{
    // The width is clamped to the range 1 to radius-1, using the radius of the circle as it stood
    // before this call. For example, with a radius of 20, a width of 30 becomes 19 and a width of
    // 0 becomes 1.
    if (width < 1)
        width = 1;
    else if (width >= m_circle.radius)
        width = static_cast<qint16>(m_circle.radius - 1);
    m_look.BorderWidth = width;
    // The ring's width changes the radius: the resize handling first.
    CalcCircle();
    Repaint();
    changed("BorderWidth");
}

void bkCProgModel::setBorderColor(quint32 color)
{
    m_look.BorderColor = color;
    changed("BorderColor");
}

void bkCProgModel::setTricolor(bool on)
{
    m_look.Tricolor = on;
    changed("Tricolor");
}

void bkCProgModel::setFade(bool on)
{
    m_look.Fade = on;
    changed("Fade");
}

void bkCProgModel::setValue(qint32 value)
{
    // Value is clamped to the Min and Max that apply now. Changing Min or Max later does not clamp
    // Value again.
    if (value < m_look.Min)
        value = m_look.Min;
    else if (value > m_look.Max)
        value = m_look.Max;
    m_look.Value = value;
    changed("Value");
}

void bkCProgModel::setBorder(bool on)
{
    m_look.Border = on;
    changed("Border");
}

void bkCProgModel::setMidColor(quint32 color)
{
    m_look.MidColor = color;
    changed("MidColor");
}

void bkCProgModel::setEndColor(quint32 color)
{
    m_look.EndColor = color;
    changed("EndColor");
}

void bkCProgModel::setTextColor(quint32 color)
{
    m_look.TextColor = color;
    changed("TextColor");
}

void bkCProgModel::setCircleColor(quint32 color)
{
    m_look.CircleColor = color;
    changed("CircleColor");
}

void bkCProgModel::setStartColor(quint32 color)
{
    m_look.StartColor = color;
    changed("StartColor");
}

void bkCProgModel::setOffsetAngle(qint32 degrees)
{
    // Same result as adding 360 while negative, then subtracting 360 while
    // above 360, without looping up to six million times for extreme input.
    if (degrees < 0) {
        // C++ % keeps the sign of the dividend, so -750 % 360 gives -30, and adding 360 turns that
        // into 330.
        degrees %= 360;
        if (degrees < 0)
            degrees += 360;
    } else if (degrees > 360) {
        // Keeps 1 to 360 rather than 0 to 359: 360 stays 360, 361 becomes 1 and 720 becomes 360. A
        // value of 0 is left as 0.
        degrees = (degrees - 1) % 360 + 1;
    }
    m_look.OffsetAngle = degrees;
    changed("OffsetAngle");
}

void bkCProgModel::setClockwise(bool on)
{
    m_look.Clockwise = on;
    changed("Clockwise");
}

void bkCProgModel::setMin(qint32 value)
{
    // Min is never stored below 0, while Max is stored as given.
    m_look.Min = value < 0 ? 0 : value;
    changed("Min");
}

void bkCProgModel::setMax(qint32 value)
{
    m_look.Max = value;
    changed("Max");
}

void bkCProgModel::setShowZeroLine(bool on)
{
    m_look.ShowZeroLine = on;
    changed("ShowZeroLine");
}

void bkCProgModel::setGradient(bool on)
{
    m_look.Gradient = on;
    changed("Gradient");
}

void bkCProgModel::setFont(const bkCProgFont& font)
{
    m_font = font;
    // The font is kept twice: as m_font for persistence and as a GaugeFont inside m_look for
    // drawing.
    m_look.Font = font.toGaugeFont();
    changed("Font");
}

void bkCProgModel::setShowValue(bool on)
{
    m_look.ShowValue = on;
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

// The circle is worked out from m_look and the last four sizes given to resize().
void bkCProgModel::CalcCircle()
{
    m_circle = gaugeShape::calcCircle(m_look, m_outerWidth, m_outerHeight, m_innerWidth, m_innerHeight);
}

quint32 bkCProgModel::FadeColor(float t) const
{
    return gaugeShape::fadeColor(m_look, t);
}

quint32 bkCProgModel::BlendColor(float t, quint32 hi, quint32 lo)
{
    return gaugeShape::blendColor(t, hi, lo);
}

// One persisted property: its key, the value a new gauge has, and how to
// read it from and store it straight into the gauge.
struct bkCProgModel::Persisted
{
    // This is the property's name as a key in the saved map.
    QString key;
    // save() compares the current value against this default, and load() uses it when the key is
    // missing.
    QVariant defaultValue;
    // Plain function pointers are enough because none of the table's lambdas captures anything.
    QVariant (*get)(const bkCProgModel&);
    // Most putters write m_look directly, skipping the setters' clamping, the repaint and the
    // signal.
    void (*put)(bkCProgModel&, const QVariant&);
};

// In read order. Writing swaps Max and Min; see saveOrdered().
const QList<bkCProgModel::Persisted>& bkCProgModel::persisted()
{
    using M = bkCProgModel;
    using V = const QVariant&;
    // The table is static and built on the first call, so the Font default is the ambient font as
    // it was at that moment.
    const GaugeLook d; // a new gauge's
    static const QList<Persisted> table = {
        {QStringLiteral("BackColor"), colorVariant(d.BackColor),
         [](const M& m) { return colorVariant(m.m_look.BackColor); },
         [](M& m, V v) { m.m_look.BackColor = v.toUInt(); }},
        {QStringLiteral("Tricolor"), d.Tricolor,
         [](const M& m) { return QVariant(m.m_look.Tricolor); },
         [](M& m, V v) { m.m_look.Tricolor = v.toBool(); }},
        {QStringLiteral("Fade"), d.Fade,
         [](const M& m) { return QVariant(m.m_look.Fade); },
         [](M& m, V v) { m.m_look.Fade = v.toBool(); }},
        {QStringLiteral("BorderWidth"), int(d.BorderWidth),
         [](const M& m) { return QVariant(int(m.m_look.BorderWidth)); },
         [](M& m, V v) { m.m_look.BorderWidth = static_cast<qint16>(v.toInt()); }},
        {QStringLiteral("BorderColor"), colorVariant(d.BorderColor),
         [](const M& m) { return colorVariant(m.m_look.BorderColor); },
         [](M& m, V v) { m.m_look.BorderColor = v.toUInt(); }},
        {QStringLiteral("Border"), d.Border,
         [](const M& m) { return QVariant(m.m_look.Border); },
         [](M& m, V v) { m.m_look.Border = v.toBool(); }},
        {QStringLiteral("StartColor"), colorVariant(d.StartColor),
         [](const M& m) { return colorVariant(m.m_look.StartColor); },
         [](M& m, V v) { m.m_look.StartColor = v.toUInt(); }},
        {QStringLiteral("MidColor"), colorVariant(d.MidColor),
         [](const M& m) { return colorVariant(m.m_look.MidColor); },
         [](M& m, V v) { m.m_look.MidColor = v.toUInt(); }},
        {QStringLiteral("EndColor"), colorVariant(d.EndColor),
         [](const M& m) { return colorVariant(m.m_look.EndColor); },
         [](M& m, V v) { m.m_look.EndColor = v.toUInt(); }},
        {QStringLiteral("CircleColor"), colorVariant(d.CircleColor),
         [](const M& m) { return colorVariant(m.m_look.CircleColor); },
         [](M& m, V v) { m.m_look.CircleColor = v.toUInt(); }},
        {QStringLiteral("TextColor"), colorVariant(d.TextColor),
         [](const M& m) { return colorVariant(m.m_look.TextColor); },
         [](M& m, V v) { m.m_look.TextColor = v.toUInt(); }},
        {QStringLiteral("OffsetAngle"), d.OffsetAngle,
         [](const M& m) { return QVariant(m.m_look.OffsetAngle); },
         [](M& m, V v) { m.m_look.OffsetAngle = v.toInt(); }},
        {QStringLiteral("Clockwise"), d.Clockwise,
         [](const M& m) { return QVariant(m.m_look.Clockwise); },
         [](M& m, V v) { m.m_look.Clockwise = v.toBool(); }},
        {QStringLiteral("Max"), d.Max,
         [](const M& m) { return QVariant(m.m_look.Max); },
         [](M& m, V v) { m.m_look.Max = v.toInt(); }},
        {QStringLiteral("Min"), d.Min,
         [](const M& m) { return QVariant(m.m_look.Min); },
         [](M& m, V v) { m.m_look.Min = v.toInt(); }},
        {QStringLiteral("Value"), d.Value,
         [](const M& m) { return QVariant(m.m_look.Value); },
         [](M& m, V v) { m.m_look.Value = v.toInt(); }},
        {QStringLiteral("ShowZeroLine"), d.ShowZeroLine,
         [](const M& m) { return QVariant(m.m_look.ShowZeroLine); },
         [](M& m, V v) { m.m_look.ShowZeroLine = v.toBool(); }},
        {QStringLiteral("Gradient"), d.Gradient,
         [](const M& m) { return QVariant(m.m_look.Gradient); },
         [](M& m, V v) { m.m_look.Gradient = v.toBool(); }},
        // The one key loaded through its set operation.
        {QStringLiteral("Font"), bkCProgFont::ambient().toVariantMap(),
         [](const M& m) { return QVariant(m.m_font.toVariantMap()); },
         [](M& m, V v) { m.setFont(bkCProgFont::fromVariantMap(v.toMap())); }},
        {QStringLiteral("ShowValue"), d.ShowValue,
         [](const M& m) { return QVariant(m.m_look.ShowValue); },
         [](M& m, V v) { m.m_look.ShowValue = v.toBool(); }},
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
    // Max comes before Min in the read order, and swapping these two pointers makes the write
    // order put Min before Max.
    std::iter_swap(max, min);

    QList<QPair<QString, QVariant>> out;
    for (const Persisted* p : order) {
        QVariant value = p->get(*this);
        // A value equal to a new gauge's is left out. The Font is compared as a whole map against
        // the ambient map.
        if (value != p->defaultValue)
            out.append({p->key, std::move(value)});
    }
    return out;
}

QVariantMap bkCProgModel::save() const
{
    QVariantMap out;
    // QVariantMap keeps its keys sorted, so the order from saveOrdered() is lost here.
    for (const auto& [key, value] : saveOrdered())
        out.insert(key, value);
    return out;
}

QVariantMap bkCProgModel::stored(const GaugeLook& look)
{
    // A temporary model is used only so that save() can do the comparison with the defaults. Its
    // own geometry is never needed, because save() reads only m_look and m_font.
    bkCProgModel gauge;
    gauge.m_look = look;
    gauge.m_font = bkCProgFont::fromGaugeFont(look.Font);
    return gauge.save();
}

void bkCProgModel::load(const QVariantMap& properties)
{
    for (const Persisted& p : persisted()) {
        const auto it = properties.constFind(p.key);
        // A key that is missing is reset to its default, so load() replaces the whole state rather
        // than merging into it. Only the Font putter goes through a setter, which triggers a
        // repaint; the circle is not recomputed.
        p.put(*this, it != properties.constEnd() ? *it : p.defaultValue);
    }
}
