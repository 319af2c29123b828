#include "bkcprogpainter.h"

#include "bkcprogmodel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QStaticText>

#include <cmath>

namespace {

QPen linePen(const QColor& color, int width)
{
    QPen pen(color, width);
    // Flat ends keep every line exactly its length: with Border off the
    // lines stop at the disc's edge instead of poking past it.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void drawValue(QPainter& p, const GaugeDrawing& d, const QImage& surface)
{
    const QString text = QString::fromStdString(d.valueText);
    QFont font = bkCProgPainter::surfaceFont(bkCProgFont::fromGaugeFont(d.font));
    // Crisp edges, so that what lies right around a digit is always the halo.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    const QFontMetricsF metrics(p.font(), &surface);
    const GaugePoint corner = gaugeShape::valueTopLeft(d, metrics.horizontalAdvance(text), metrics.height());
    const QPointF at(corner.x, corner.y);
    // Laid out once for all nine drawings. Background mode stays transparent:
    // only the glyphs are drawn. The halo is laid in steps of one device
    // pixel, so it closes on a dense screen too.
    QStaticText glyphs(text);
    glyphs.setTextFormat(Qt::PlainText);
    glyphs.prepare(p.transform(), font);
    p.setPen(bkCProgPainter::resolveColor(d.haloColor));
    const qreal ratio = surface.devicePixelRatio();
    const int steps = int(std::ceil(ratio));
    for (int dy = -steps; dy <= steps; ++dy)
        for (int dx = -steps; dx <= steps; ++dx)
            if (dx != 0 || dy != 0)
                p.drawStaticText(at + QPointF(dx / ratio, dy / ratio), glyphs);
    p.setPen(bkCProgPainter::resolveColor(d.textColor));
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
    return gaugeShape::wedge(m.look(), m.circle());
}

QPoint bkCProgPainter::lineEnd(const bkCProgModel& m, qint32 lineRadius, qint32 i)
{
    const GaugePoint end = gaugeShape::lineEnd(m.look(), m.circle(), lineRadius, i);
    return QPoint(end.x, end.y);
}

void bkCProgPainter::repaintSurface(const bkCProgModel& m, QImage& surface)
{
    if (surface.isNull())
        return;
    paint(gaugeShape::drawing(m.look(), m.circle()), surface);
}

void bkCProgPainter::paint(const GaugeDrawing& d, QImage& surface)
{
    if (surface.isNull())
        return;

    surface.fill(resolveColor(d.background));
    QPainter p(&surface);
    // Aliased: the wedge is a fan of 2-pixel lines one degree apart, and
    // hard edges give the crisp look of a small indicator at less cost.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect disc(d.discX, d.discY, d.discSize, d.discSize);
    p.setPen(linePen(resolveColor(d.discOutline), d.discOutlineWidth));
    p.setBrush(resolveColor(d.discFill));
    p.drawEllipse(disc);

    if (d.wedgeDrawn) {
        // Two pens take turns: the one being recoloured is no longer shared
        // with the painter, so a colour change does not copy the whole pen.
        QPen pens[2] = {linePen(resolveColor(d.wedgeColor), d.wedgePenWidth),
                        linePen(resolveColor(d.wedgeColor), d.wedgePenWidth)};
        int current = 0;
        p.setPen(pens[current]);
        const QPoint centre(d.centre.x, d.centre.y);
        quint32 lastColor = d.wedgeColor;
        auto end = d.lineEnds.cbegin();
        for (const GaugeLineRun& run : d.lineRuns) {
            if (run.color != lastColor) {
                current ^= 1;
                pens[current].setColor(resolveColor(run.color));
                p.setPen(pens[current]);
                lastColor = run.color;
            }
            for (qint32 k = 0; k < run.count; ++k, ++end)
                p.drawLine(centre, QPoint(end->x, end->y));
        }
    }

    if (d.ringDrawn) {
        p.setPen(linePen(resolveColor(d.ringColor), d.ringWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc);
    }

    if (d.valueShown)
        drawValue(p, d, surface);
}
