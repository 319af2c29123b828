// One full repaint of a hero gauge at full value, against the floor of
// drawing the same fan of lines with one pen and no colour work. Prints
// medians and their ratio; asserts nothing.
#include <gauge/bkcprogmodel.h>
#include <gauge/bkcprogpainter.h>
#include <tests/support/gaugelook.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double medianMicros(std::vector<qint64>& nanos)
{
    std::sort(nanos.begin(), nanos.end());
    return nanos[nanos.size() / 2] / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    // Runs without a display, like the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const int samples = argc > 1 ? std::max(11, std::atoi(argv[1])) : 3001;

    // The health gauge as stored: full, with a gradient over 361 lines.
    bkCProgModel model;
    model.load(shownGauge(QStringLiteral("prgHealth"), 100));
    model.resize(65, 57);
    model.setValue(model.Max());
    QImage surface(65, 57, QImage::Format_RGB32);

    const bkCProgPainter::Wedge wedge = bkCProgPainter::wedge(model);
    std::vector<QPoint> ends;
    for (qint32 i = 0; i <= wedge.lineCount; ++i)
        ends.push_back(bkCProgPainter::lineEnd(model, wedge.lineRadius, i));
    const QPoint centre(model.centreX(), model.centreY());
    QPen floorPen(QColor(255, 0, 0), wedge.penWidth);
    floorPen.setCapStyle(Qt::FlatCap);

    const auto repaint = [&] { bkCProgPainter::repaintSurface(model, surface); };
    const auto floorLines = [&] {
        QPainter p(&surface);
        p.setRenderHint(QPainter::Antialiasing, false); // as the repaint draws
        p.setPen(floorPen);
        for (const QPoint& end : ends)
            p.drawLine(centre, end);
    };

    // Warm the glyph cache and the allocator.
    for (int i = 0; i < 200; ++i) {
        repaint();
        floorLines();
    }

    std::vector<qint64> full, floor;
    full.reserve(samples);
    floor.reserve(samples);
    QElapsedTimer timer;
    // Interleaved, so that drift in the machine's speed hits both alike.
    for (int i = 0; i < samples; ++i) {
        timer.start();
        repaint();
        full.push_back(timer.nsecsElapsed());
        timer.start();
        floorLines();
        floor.push_back(timer.nsecsElapsed());
    }

    const double fullUs = medianMicros(full);
    const double floorUs = medianMicros(floor);
    std::printf("gauge 65x57, %d lines, %d samples\n", int(ends.size()), samples);
    std::printf("  full repaint (gradient, ring, text): %8.1f us median\n", fullUs);
    std::printf("  floor (same lines, one pen):         %8.1f us median\n", floorUs);
    std::printf("  ratio full / floor:                  %8.2f (target <= 1.5)\n", fullUs / floorUs);
    return 0;
}
