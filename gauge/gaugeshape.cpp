#include "gaugeshape.h"

#include "roundhalfeven.h"

#include <cmath>

namespace {

// Past two full turns every further line repeats one drawn a turn before, at
// the same angle (to within a thousandth of a degree) and in EndColor, so the
// picture is done; the bound keeps a Value far above Max from drawing for ever.
constexpr std::int32_t kMaxLineIndex = 720;

// A zero or negative width (from loading, or from setting BorderWidth before
// the gauge has a size) draws as one pixel, the thinnest pen.
std::int32_t drawnWidth(std::int32_t width)
{
    return width < 1 ? 1 : width;
}

// The pen of the whole wedge when its lines are not coloured one by one.
std::uint32_t wedgeColorCode(const GaugeLook& look, const GaugeWedge& w)
{
    return look.Fade ? gaugeShape::fadeColor(look, w.fraction) : look.StartColor;
}

// Wedge line i's colour code: by distance from the start line with a
// gradient, else one colour for the whole wedge.
std::uint32_t lineColorCode(const GaugeLook& look, const GaugeWedge& w, std::int32_t i)
{
    if (look.Gradient)
        return gaugeShape::fadeColor(look, static_cast<float>(double(i) / 360.0));
    return wedgeColorCode(look, w);
}

} // namespace

bool GaugeFont::operator==(const GaugeFont& other) const
{
    return name == other.name && size == other.size && weight == other.weight
        && charset == other.charset && bold == other.bold && italic == other.italic
        && underline == other.underline && strikethrough == other.strikethrough;
}

bool GaugeLook::operator==(const GaugeLook& o) const
{
    return BackColor == o.BackColor && Tricolor == o.Tricolor && Fade == o.Fade
        && BorderWidth == o.BorderWidth && BorderColor == o.BorderColor && Border == o.Border
        && StartColor == o.StartColor && MidColor == o.MidColor && EndColor == o.EndColor
        && CircleColor == o.CircleColor && TextColor == o.TextColor
        && OffsetAngle == o.OffsetAngle && Clockwise == o.Clockwise && Max == o.Max
        && Min == o.Min && Value == o.Value && ShowZeroLine == o.ShowZeroLine
        && Gradient == o.Gradient && Font == o.Font && ShowValue == o.ShowValue;
}

namespace gaugeShape {

GaugeCircle calcCircle(const GaugeLook& look, int outerWidth, int outerHeight, int innerWidth,
                       int innerHeight)
{
    GaugeCircle c;
    c.centreY = innerHeight / 2;
    c.centreX = innerWidth / 2;
    const std::int16_t r = static_cast<std::int16_t>(outerWidth > outerHeight ? c.centreY : c.centreX);
    c.radius = static_cast<std::int16_t>(r - (look.BorderWidth + 1) / 2);
    return c;
}

std::uint32_t fadeColor(const GaugeLook& look, float t)
{
    if (!look.Tricolor)
        return blendColor(t, look.EndColor, look.StartColor);
    if (t < 0.5f) {
        const float u = t * 100.0f / 50.0f;
        return blendColor(u, look.MidColor, look.StartColor);
    }
    const float u = (t * 100.0f - 50.0f) / 50.0f;
    return blendColor(u, look.EndColor, look.MidColor);
}

std::uint32_t blendColor(float t, std::uint32_t hi, std::uint32_t lo)
{
    if (t >= 1.0f)
        return hi;
    if (!(t > 0.0f)) // also catches NaN, which has no colour to mix
        return lo;
    const long double w = t;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const long double l = (lo >> shift) & 0xFF;
        const long double h = (hi >> shift) & 0xFF;
        const long channel = roundHalfEven((1.0L - w) * l + w * h);
        result |= static_cast<std::uint32_t>(channel) << shift;
    }
    return result;
}

GaugeWedge wedge(const GaugeLook& look, const GaugeCircle& circle)
{
    GaugeWedge w;
    if (look.Value <= look.Min && !look.ShowZeroLine)
        return w;
    // With Max equal to Min there is no fraction to draw: no wedge, as at
    // the minimum, rather than a division by zero.
    if (look.Max == look.Min)
        return w;

    w.drawn = true;
    w.fraction = static_cast<float>((double(look.Value) - look.Min) / (double(look.Max) - look.Min));
    const std::int32_t r = circle.radius;
    w.penWidth = r / 48 + 2;
    w.lineRadius = look.Border ? r - (look.BorderWidth + 1) / 2 : r;

    const long count = roundHalfEven(w.fraction * 360.0f);
    if (count < 0)
        w.lineCount = -1;
    else if (count > kMaxLineIndex)
        w.lineCount = kMaxLineIndex;
    else
        w.lineCount = static_cast<std::int32_t>(count);
    return w;
}

GaugePoint lineEnd(const GaugeLook& look, const GaugeCircle& circle, std::int32_t lineRadius,
                   std::int32_t i)
{
    // Counter-clockwise runs the other way from the same first line.
    const std::int64_t start =
        look.Clockwise ? std::int64_t(look.OffsetAngle) : 360 - std::int64_t(look.OffsetAngle);
    const float angle = static_cast<float>(start + i);
    // The factor is 3.14159 / 180, not pi / 180, so line ends round as designed.
    const double radians = double(angle) * 3.14159 / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    // Products of a float and a small int are exact in double.
    const double dx = double(sine) * lineRadius;
    const double x = (look.Clockwise ? dx : -dx) + circle.centreX;
    const double y = -double(cosine) * lineRadius + circle.centreY;
    return {std::int32_t(roundHalfEven(x)), std::int32_t(roundHalfEven(y))};
}

GaugeDrawing drawing(const GaugeLook& look, const GaugeCircle& circle)
{
    GaugeDrawing d;
    d.background = look.BackColor;

    const std::int32_t r = circle.radius;
    d.discX = circle.centreX - r;
    d.discY = circle.centreY - r;
    d.discSize = 2 * r;
    // With Border off the outline is a one-pixel pen in the disc's colour.
    d.discOutline = look.Border ? look.BorderColor : look.CircleColor;
    d.discOutlineWidth = look.Border ? drawnWidth(look.BorderWidth) : 1;
    d.discFill = look.CircleColor;

    const GaugeWedge w = wedge(look, circle);
    d.centre = {circle.centreX, circle.centreY};
    if (w.drawn) {
        d.wedgeDrawn = true;
        d.wedgePenWidth = drawnWidth(w.penWidth);
        d.wedgeColor = wedgeColorCode(look, w);
        if (w.lineCount >= 0) {
            d.lineEnds.reserve(std::size_t(w.lineCount) + 1);
            d.lineRuns.reserve(look.Gradient ? std::size_t(w.lineCount) + 1 : 1);
        }
        for (std::int32_t i = 0; i <= w.lineCount; ++i) {
            const std::uint32_t c = lineColorCode(look, w, i);
            if (d.lineRuns.empty() || d.lineRuns.back().color != c)
                d.lineRuns.push_back({c, 0});
            ++d.lineRuns.back().count;
            d.lineEnds.push_back(lineEnd(look, circle, w.lineRadius, i));
        }
        // Over the line ends, which reach into it.
        d.ringDrawn = look.Border;
        d.ringColor = look.BorderColor;
        d.ringWidth = drawnWidth(look.BorderWidth);
    }

    if (look.ShowValue) {
        d.valueShown = true;
        d.valueText = std::to_string(look.Value);
        d.textColor = look.TextColor;
        // The number sits on the wedge, whose colours may be as light as the
        // digits (white on yellow): a halo in the disc's colour keeps what
        // lies right around every digit apart from it.
        d.haloColor = look.CircleColor;
        d.font = look.Font;
    }
    return d;
}

GaugePoint valueTopLeft(const GaugeDrawing& drawing, double advance, double lineHeight)
{
    const int tw = int(roundHalfEven(advance));
    const int th = int(roundHalfEven(lineHeight));
    return {drawing.centre.x - tw / 2, drawing.centre.y - th / 2};
}

} // namespace gaugeShape
