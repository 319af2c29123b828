#pragma once

#include "bkcprogfont.h"
#include "gaugeshape.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

class bkCProgModel;

// Draws a gauge onto an image surface with QPainter: the picture the shared
// drawing rules (gaugeshape.h) make of the model. Stateless: everything it
// needs is read from the model, which it never changes (so the model's pen,
// BorderColor and BorderWidth, is left as found). Needs a QGuiApplication.
class bkCProgPainter
{
public:
    using Wedge = GaugeWedge;

    // Redraws the whole surface: background, disc, wedge, ring and value.
    // The surface should have the size the model was last given.
    static void repaintSurface(const bkCProgModel& model, QImage& surface);
    // Paints one drawing over the whole surface.
    static void paint(const GaugeDrawing& drawing, QImage& surface);

    static Wedge wedge(const bkCProgModel& model);
    // End point of wedge line i; every line starts at the centre.
    static QPoint lineEnd(const bkCProgModel& model, qint32 lineRadius, qint32 i);

    // 0x00BBGGRR as a colour; a system colour code (top bit set) through the
    // application palette, 0x8000000F being the button face.
    static QColor resolveColor(quint32 code);
    // The surface font as a QFont. MS Sans Serif is seldom installed, so it
    // falls back to a sans face of similar width.
    static QFont surfaceFont(const bkCProgFont& font);
};
