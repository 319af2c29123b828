#include "gauge/bkcprogpainter.h"

#include "gauge/bkcprogmodel.h"
#include "gauge/roundhalfeven.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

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

void drawBase(const bkCProgModel& m, QImage& surface)
{
    surface.fill(bkCProgPainter::resolveColor(m.BackColor()));
    QPainter p(&surface);
    // Aliased: the wedge is a fan of 2-pixel lines one degree apart, and
    // hard edges give the crisp look of a small indicator at less cost.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(basePen(m));
    p.setBrush(bkCProgPainter::resolveColor(m.CircleColor()));
    p.drawEllipse(discBox(m));
}

// The ring drawn again over the line ends, in BorderColor.
void drawRing(QPainter& p, const bkCProgModel& m, const QColor& color)
{
    p.setPen(linePen(color, m.BorderWidth()));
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

void drawValue(QPainter& p, const bkCProgModel& m, const QImage& surface)
{
    const QString text = QString::number(m.Value());
    p.setFont(bkCProgPainter::surfaceFont(m.Font()));
    const QFontMetricsF metrics(p.font(), &surface);
    const int tw = int(roundHalfEven(metrics.horizontalAdvance(text)));
    const int th = int(roundHalfEven(metrics.height()));
    p.setPen(bkCProgPainter::resolveColor(m.TextColor()));
    // Background mode stays transparent: only the glyphs are drawn.
    p.drawText(QRect(m.centreX() - tw / 2, m.centreY() - th / 2, tw, th),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// ---- Replaying what an opaque, aliased drawing covers ----
//
// Every part but the value is drawn aliased in one opaque colour, so which
// pixels it sets does not depend on the colour or on what lies below. Each
// part is drawn once, alone, in white on a black scratch surface of the same
// size and density; the pixels it turned white are kept as runs along the
// rows, and later repaints of the same look write its colour into exactly
// those pixels. Only RGB32 surfaces, where an opaque colour is stored as is.

struct Run
{
    qint32 offset; // pixels from the top-left pixel, row by row
    qint32 length;
};

struct Frame
{
    QSize pixels;
    qreal ratio = 1;
    bool operator==(const Frame& o) const { return pixels == o.pixels && ratio == o.ratio; }
};

Frame frameOf(const QImage& surface)
{
    return Frame{surface.size(), surface.devicePixelRatio()};
}

QImage scratchFor(const Frame& f)
{
    QImage image(f.pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(f.ratio);
    image.fill(Qt::black);
    return image;
}

// Collects the white pixels inside `box` (device pixels) and turns them back
// to black, so the scratch surface is ready for the next part.
void collect(QImage& scratch, const QRect& box, std::vector<Run>& runs)
{
    const QRect area = box & scratch.rect();
    const int stride = int(scratch.bytesPerLine() / 4);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(scratch.scanLine(y));
        int x = area.left();
        while (x <= area.right()) {
            if (row[x] == 0xFF000000u) {
                ++x;
                continue;
            }
            const int first = x;
            while (x <= area.right() && row[x] != 0xFF000000u)
                row[x++] = 0xFF000000u;
            runs.push_back(Run{y * stride + first, x - first});
        }
    }
}

void replay(quint32* bits, const Run* begin, const Run* end, quint32 pixel)
{
    for (const Run* run = begin; run != end; ++run) {
        quint32* to = bits + run->offset;
        for (qint32 k = 0; k < run->length; ++k)
            to[k] = pixel;
    }
}

// A few looks of each kind are kept: the game shows four gauges.
template <typename T>
T& cached(std::deque<T>& cache, const typename T::Key& key)
{
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->key == key) {
            if (it != cache.begin()) {
                T entry = std::move(*it);
                cache.erase(it);
                cache.push_front(std::move(entry));
            }
            return cache.front();
        }
    }
    if (cache.size() >= 8)
        cache.pop_back();
    cache.push_front(T());
    cache.front().key = key;
    return cache.front();
}

// Background and disc, kept as a whole picture.
struct BaseLayer
{
    struct Key
    {
        Frame frame;
        QRect disc;
        QRgb back, pen, circle;
        int penWidth;
        bool operator==(const Key& o) const
        {
            return frame == o.frame && disc == o.disc && back == o.back && pen == o.pen
                && circle == o.circle && penWidth == o.penWidth;
        }
    } key;
    std::vector<uchar> bytes; // the surface's bytes; no Qt object outlives the application
};

// The wedge's lines, captured one by one as far as a repaint has needed.
struct FanLayer
{
    struct Key
    {
        Frame frame;
        QPoint centre;
        qint32 lineRadius, penWidth, offset;
        bool clockwise;
        bool operator==(const Key& o) const
        {
            return frame == o.frame && centre == o.centre && lineRadius == o.lineRadius
                && penWidth == o.penWidth && offset == o.offset && clockwise == o.clockwise;
        }
    } key;
    std::vector<Run> runs;
    std::vector<std::size_t> lineStart{0}; // line i is runs[lineStart[i] .. lineStart[i + 1])
    int directDraws = 0;
};

// The ring over the line ends.
struct RingLayer
{
    struct Key
    {
        Frame frame;
        QRect disc;
        int width;
        bool operator==(const Key& o) const
        {
            return frame == o.frame && disc == o.disc && width == o.width;
        }
    } key;
    std::vector<Run> runs;
    bool captured = false;
};

// The gradient's colour codes by line, as far as needed.
struct GradientColors
{
    struct Key
    {
        quint32 start, mid, end;
        bool tricolor;
        bool operator==(const Key& o) const
        {
            return start == o.start && mid == o.mid && end == o.end && tricolor == o.tricolor;
        }
    } key;
    std::vector<quint32> codes;
};

bool opaque(const QColor& c)
{
    return c.alpha() == 255;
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

void bkCProgPainter::drawSurface(const bkCProgModel& m, QImage& surface)
{
    if (surface.isNull())
        return;

    drawBase(m, surface);

    QPainter p(&surface);
    p.setRenderHint(QPainter::Antialiasing, false);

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
            drawRing(p, m, resolveColor(m.BorderColor()));
    }

    if (m.ShowValue())
        drawValue(p, m, surface);
}

void bkCProgPainter::repaintSurface(const bkCProgModel& m, QImage& surface)
{
    if (surface.isNull())
        return;

    const Wedge w = wedge(m);
    const QColor back = resolveColor(m.BackColor());
    const QColor circle = resolveColor(m.CircleColor());
    const QColor pen = basePen(m).color();
    const QColor border = resolveColor(m.BorderColor());
    // Gradient colours come from the three colour codes; a system colour
    // among them could be translucent, which the replay cannot blend.
    bool replayable = surface.format() == QImage::Format_RGB32 && opaque(back) && opaque(circle)
        && opaque(pen) && opaque(border);
    for (quint32 code : {m.StartColor(), m.MidColor(), m.EndColor()})
        replayable = replayable && opaque(resolveColor(code));
    if (!replayable) {
        drawSurface(m, surface);
        return;
    }

    thread_local std::deque<BaseLayer> bases;
    thread_local std::deque<FanLayer> fans;
    thread_local std::deque<RingLayer> rings;
    thread_local std::deque<GradientColors> gradients;

    const Frame frame = frameOf(surface);
    const QRect disc = discBox(m);
    const int penWidth = m.Border() ? m.BorderWidth() : 1;

    // Capturing the lines costs about three direct drawings, so a look is
    // drawn directly until it comes back a third time: building the game
    // window draws each gauge twice, and those two stay cheap.
    const QPoint centre(m.centreX(), m.centreY());
    FanLayer* fan = nullptr;
    if (w.drawn && w.lineCount >= 0) {
        fan = &cached(fans, FanLayer::Key{frame, centre, w.lineRadius, w.penWidth, m.OffsetAngle(),
                                          m.Clockwise()});
        if (qint32(fan->lineStart.size()) - 1 <= w.lineCount && ++fan->directDraws <= 2) {
            drawSurface(m, surface);
            return;
        }
    }

    BaseLayer& base = cached(bases, BaseLayer::Key{frame, disc, back.rgba(), pen.rgba(), circle.rgba(), penWidth});
    if (base.bytes.empty()) {
        QImage image = scratchFor(frame);
        drawBase(m, image);
        base.bytes.assign(image.constBits(), image.constBits() + image.sizeInBytes());
    }
    // Same size and format, so the same row length.
    std::memcpy(surface.bits(), base.bytes.data(), base.bytes.size());
    auto* bits = reinterpret_cast<quint32*>(surface.bits());

    if (fan) {
        auto captured = qint32(fan->lineStart.size()) - 1;
        if (captured <= w.lineCount) {
            QImage scratch = scratchFor(frame);
            QPainter p(&scratch);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(linePen(Qt::white, w.penWidth));
            // Room for the pen's width and rounding, in device pixels.
            const int margin = int(std::ceil((w.penWidth + 2) * frame.ratio));
            for (; captured <= w.lineCount; ++captured) {
                const QPoint end = lineEnd(m, w.lineRadius, captured);
                p.drawLine(centre, end);
                const QRect logical = QRect(centre, end).normalized();
                const QRect device(QPoint(int(std::floor(logical.left() * frame.ratio)),
                                          int(std::floor(logical.top() * frame.ratio))),
                                   QPoint(int(std::ceil((logical.right() + 1) * frame.ratio)),
                                          int(std::ceil((logical.bottom() + 1) * frame.ratio))));
                collect(scratch, device.adjusted(-margin, -margin, margin, margin), fan->runs);
                fan->lineStart.push_back(fan->runs.size());
            }
        }

        const Run* runs = fan->runs.data();
        if (m.Gradient()) {
            GradientColors& g = cached(gradients, GradientColors::Key{m.StartColor(), m.MidColor(),
                                                                      m.EndColor(), m.Tricolor()});
            for (auto i = qint32(g.codes.size()); i <= w.lineCount; ++i)
                g.codes.push_back(lineColorCode(m, w, i));
            quint32 lastCode = ~g.codes[0];
            QRgb pixel = 0;
            for (qint32 i = 0; i <= w.lineCount; ++i) {
                const quint32 code = g.codes[std::size_t(i)];
                if (code != lastCode) {
                    pixel = resolveColor(code).rgba();
                    lastCode = code;
                }
                replay(bits, runs + fan->lineStart[std::size_t(i)], runs + fan->lineStart[std::size_t(i) + 1], pixel);
            }
        } else {
            const QRgb pixel = resolveColor(lineColorCode(m, w, 0)).rgba();
            replay(bits, runs, runs + fan->lineStart[std::size_t(w.lineCount) + 1], pixel);
        }

        if (m.Border()) {
            RingLayer& ring = cached(rings, RingLayer::Key{frame, disc, m.BorderWidth()});
            if (!ring.captured) {
                QImage scratch = scratchFor(frame);
                {
                    QPainter p(&scratch);
                    p.setRenderHint(QPainter::Antialiasing, false);
                    drawRing(p, m, Qt::white);
                }
                collect(scratch, scratch.rect(), ring.runs);
                ring.captured = true;
            }
            replay(bits, ring.runs.data(), ring.runs.data() + ring.runs.size(), border.rgba());
        }
    }

    if (m.ShowValue()) {
        QPainter p(&surface);
        p.setRenderHint(QPainter::Antialiasing, false); // as drawSurface draws it
        drawValue(p, m, surface);
    }
}
