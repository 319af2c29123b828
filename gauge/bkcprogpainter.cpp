#include "bkcprogpainter.h"

#include "bkcprogmodel.h"
#include "roundhalfeven.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QStaticText>

#include <cmath>

namespace {

// Past two full turns every further line repeats one drawn a turn before, at
// the same angle (to within a thousandth of a degree) and in EndColor, so the
// picture is done; the bound keeps a Value far above Max from drawing for ever.
constexpr qint32 kMaxLineIndex = 720;

QPen linePen(const QColor& color, int width)
{
    // A zero or negative width (from loading, or from setting BorderWidth
    // before the gauge has a size) draws as one pixel, the thinnest pen.
    QPen pen(color, width < 1 ? 1 : width);
    // Flat ends keep every line exactly its length: with Border off the
    // lines stop at the disc's edge instead of poking past it.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The disc: a circle outlined with the pen of the moment, filled with
// CircleColor. QRect(x, y, 2r, 2r) outlines pixels x..x+2r: a disc 2r + 1
// across, centred on the pixel (cx, cy).
QRect discBox(const bkCProgModel& m)
{
    const qint32 r = m.radius();
    return QRect(m.centreX() - r, m.centreY() - r, 2 * r, 2 * r);
}

// The pen of the moment before the wedge: the model's (BorderColor,
// BorderWidth), or with Border off a one-pixel pen in CircleColor.
QPen basePen(const bkCProgModel& m)
{
    return m.Border() ? linePen(bkCProgPainter::resolveColor(m.BorderColor()), m.BorderWidth())
                      : linePen(bkCProgPainter::resolveColor(m.CircleColor()), 1);
}

// The ring drawn again over the line ends, in BorderColor.
void drawRing(QPainter& p, const bkCProgModel& m)
{
    p.setPen(linePen(bkCProgPainter::resolveColor(m.BorderColor()), m.BorderWidth()));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(discBox(m));
}

// Wedge line i's colour code: by distance from the start line with a
// gradient, else one colour for the whole wedge.
quint32 lineColorCode(const bkCProgModel& m, const bkCProgPainter::Wedge& w, qint32 i)
{
    if (m.Gradient())
        return m.FadeColor(static_cast<float>(double(i) / 360.0));
    return m.Fade() ? m.FadeColor(w.fraction) : m.StartColor();
}

// The number sits on the wedge, whose colours may be as light as the digits
// (white on yellow): each digit gets a one-pixel halo in the disc's colour,
// and crisp edges, so that what lies right around a digit is always the halo.
void drawValue(QPainter& p, const bkCProgModel& m, const QImage& surface)
{
    const QString text = QString::number(m.Value());
    QFont font = bkCProgPainter::surfaceFont(m.Font());
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    const QFontMetricsF metrics(p.font(), &surface);
    const int tw = int(roundHalfEven(metrics.horizontalAdvance(text)));
    const int th = int(roundHalfEven(metrics.height()));
    const QPointF at(m.centreX() - tw / 2, m.centreY() - th / 2);
    // Laid out once for all nine drawings. Background mode stays transparent:
    // only the glyphs are drawn. The halo is laid in steps of one device
    // pixel, so it closes on a dense screen too.
    QStaticText glyphs(text);
    glyphs.setTextFormat(Qt::PlainText);
    glyphs.prepare(p.transform(), font);
    p.setPen(bkCProgPainter::resolveColor(m.CircleColor()));
    const qreal ratio = surface.devicePixelRatio();
    const int steps = int(std::ceil(ratio));
    for (int dy = -steps; dy <= steps; ++dy)
        for (int dx = -steps; dx <= steps; ++dx)
            if (dx != 0 || dy != 0)
                p.drawStaticText(at + QPointF(dx / ratio, dy / ratio), glyphs);
    p.setPen(bkCProgPainter::resolveColor(m.TextColor()));
    p.drawStaticText(at, glyphs);
}

} // namespace

QColor bkCProgPainter::resolveColor(quint32 code)
{
    if (!(code & 0x80000000u))
        return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);

    // System colour indices and the palette roles that play their part.
    static const QPalette::ColorRole roles[] = {
        QPalette::Button,          // 0 scroll bar
        QPalette::Window,          // 1 desktop
        QPalette::Highlight,       // 2 active caption
        QPalette::Mid,             // 3 inactive caption
        QPalette::Window,          // 4 menu
        QPalette::Base,            // 5 window
        QPalette::Shadow,          // 6 window frame
        QPalette::WindowText,      // 7 menu text
        QPalette::Text,            // 8 window text
        QPalette::HighlightedText, // 9 caption text
        QPalette::Window,          // 10 active border
        QPalette::Window,          // 11 inactive border
        QPalette::Dark,            // 12 application workspace
        QPalette::Highlight,       // 13 highlight
        QPalette::HighlightedText, // 14 highlight text
        QPalette::Button,          // 15 button face
        QPalette::Dark,            // 16 button shadow
        QPalette::PlaceholderText, // 17 grey text
        QPalette::ButtonText,      // 18 button text
        QPalette::Text,            // 19 inactive caption text
        QPalette::Light,           // 20 button highlight
        QPalette::Shadow,          // 21 3D dark shadow
        QPalette::Midlight,        // 22 3D light
        QPalette::ToolTipText,     // 23 tooltip text
        QPalette::ToolTipBase,     // 24 tooltip background
    };
    const quint32 index = code & 0x7FFFFFFFu;
    const QPalette::ColorRole role =
        index < sizeof(roles) / sizeof(roles[0]) ? roles[index] : QPalette::Button;
    return QGuiApplication::palette().color(QPalette::Active, role);
}

QFont bkCProgPainter::surfaceFont(const bkCProgFont& font)
{
    QFont f;
    const QString name = font.name.trimmed();
    if (name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Microsoft Sans Serif"), Qt::CaseInsensitive) == 0) {
        // Liberation Sans has Arial's widths, close to MS Sans Serif's digits.
        f.setFamilies({name, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setStyleHint(QFont::SansSerif);
    } else {
        f.setFamily(name);
    }
    if (font.size > 0)
        f.setPointSizeF(font.size);
    f.setWeight(font.bold ? QFont::Bold
                          : QFont::Weight(font.weight > 0 ? qBound(100, font.weight, 900) : 400));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    return f;
}

bkCProgPainter::Wedge bkCProgPainter::wedge(const bkCProgModel& m)
{
    Wedge w;
    if (m.Value() <= m.Min() && !m.ShowZeroLine())
        return w;
    // With Max equal to Min there is no fraction to draw: no wedge, as at
    // the minimum, rather than a division by zero.
    if (m.Max() == m.Min())
        return w;

    w.drawn = true;
    w.fraction = static_cast<float>((double(m.Value()) - m.Min()) / (double(m.Max()) - m.Min()));
    const qint32 r = m.radius();
    w.penWidth = r / 48 + 2;
    w.lineRadius = m.Border() ? r - (m.BorderWidth() + 1) / 2 : r;

    const long count = roundHalfEven(w.fraction * 360.0f);
    if (count < 0)
        w.lineCount = -1;
    else if (count > kMaxLineIndex)
        w.lineCount = kMaxLineIndex;
    else
        w.lineCount = static_cast<qint32>(count);
    return w;
}

QPoint bkCProgPainter::lineEnd(const bkCProgModel& m, qint32 lineRadius, qint32 i)
{
    // Counter-clockwise runs the other way from the same first line.
    const qint64 start = m.Clockwise() ? qint64(m.OffsetAngle()) : 360 - qint64(m.OffsetAngle());
    const float angle = static_cast<float>(start + i);
    // The factor is 3.14159 / 180, not pi / 180, so line ends round as designed.
    const double radians = double(angle) * 3.14159 / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    // Products of a float and a small int are exact in double.
    const double dx = double(sine) * lineRadius;
    const double x = (m.Clockwise() ? dx : -dx) + m.centreX();
    const double y = -double(cosine) * lineRadius + m.centreY();
    return QPoint(int(roundHalfEven(x)), int(roundHalfEven(y)));
}

void bkCProgPainter::repaintSurface(const bkCProgModel& m, QImage& surface)
{
    if (surface.isNull())
        return;

    surface.fill(resolveColor(m.BackColor()));
    QPainter p(&surface);
    // Aliased: the wedge is a fan of 2-pixel lines one degree apart, and
    // hard edges give the crisp look of a small indicator at less cost.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(basePen(m));
    p.setBrush(resolveColor(m.CircleColor()));
    p.drawEllipse(discBox(m));

    const Wedge w = wedge(m);
    if (w.drawn) {
        const quint32 wedgeColor = m.Fade() ? m.FadeColor(w.fraction) : m.StartColor();
        // Two pens take turns: the one being recoloured is no longer shared
        // with the painter, so a colour change does not copy the whole pen.
        QPen pens[2] = {linePen(resolveColor(wedgeColor), w.penWidth),
                        linePen(resolveColor(wedgeColor), w.penWidth)};
        int current = 0;
        p.setPen(pens[current]);
        const QPoint centre(m.centreX(), m.centreY());
        quint32 lastColor = wedgeColor;
        for (qint32 i = 0; i <= w.lineCount; ++i) {
            const quint32 c = lineColorCode(m, w, i);
            if (c != lastColor) {
                current ^= 1;
                pens[current].setColor(resolveColor(c));
                p.setPen(pens[current]);
                lastColor = c;
            }
            p.drawLine(centre, lineEnd(m, w.lineRadius, i));
        }

        if (m.Border())
            drawRing(p, m);
    }

    if (m.ShowValue())
        drawValue(p, m, surface);
}
