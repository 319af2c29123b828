/*
 * Tests the painter that draws a circular progress gauge: a disc, an outer ring, a wedge made of
 * radial lines, and the value as text. Each test configures a bkCProgModel, either through setters
 * or by loading a QVariantMap of stored settings. It then renders the model with repaintSurface
 * onto an image, or queries the wedge geometry directly through wedge() and lineEnd(). The model
 * is always resized to the surface before painting or querying, so its centre and radius match the
 * image. At the default 65x57 size the tests take the centre as (32, 28) and the ring radius as
 * 27. The helpers turn pixel checks into angles, bounding boxes, contrast ratios and colour
 * tolerances.
 */
#include <gauge/bkcprogmodel.h>
#include <gauge/bkcprogpainter.h>
#include <tests/support/gaugelook.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

#include <cmath>

namespace {

// Resizes the model to the surface first, so the geometry matches the image. The magenta fill is
// never overwritten by a gauge colour, so any leftover magenta marks a pixel the painter skipped.
QImage render(bkCProgModel& m, int width = 65, int height = 57)
{
    m.resize(width, height);
    QImage surface(width, height, QImage::Format_RGB32);
    surface.fill(Qt::magenta); // anything left unpainted stands out
    bkCProgPainter::repaintSurface(m, surface);
    return surface;
}

QColor pixel(const QImage& image, QPoint p)
{
    return image.pixelColor(p);
}

QColor color(quint32 code)
{
    return bkCProgPainter::resolveColor(code);
}

// The pixel at `degrees` clockwise from the top and `distance` from the centre.
QPoint polar(const bkCProgModel& m, double degrees, double distance)
{
    // Angles run clockwise from the top, so x uses sin and y subtracts cos because image rows grow
    // downward. For example, 90 degrees at distance 20 from (32, 28) gives (52, 28).
    const double a = degrees * M_PI / 180.0;
    return QPoint(int(std::lround(m.centreX() + distance * std::sin(a))),
                  int(std::lround(m.centreY() - distance * std::cos(a))));
}

// Bounding box of the pixels in which two pictures differ.
QRect difference(const QImage& a, const QImage& b)
{
    // A default QRect is empty, and uniting it with each differing 1x1 pixel grows the box.
    // Identical images leave it empty. Both images must be the same size, because only a's
    // dimensions are scanned.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A gauge in plain colours that are easy to tell apart.
void plainColours(bkCProgModel& m)
{
    // Colour codes put red in the low byte, as coloursAndFontResolve checks, so 0x0000FF is pure
    // red and 0xFFFFFF is white. Turning off the gradient and the value text leaves only flat
    // colours, which allows exact pixel comparisons.
    m.setBackColor(0x404040);
    m.setCircleColor(0x000000);
    m.setBorderColor(0xFFFFFF);
    m.setStartColor(0x0000FF);
    m.setGradient(false);
    m.setShowValue(false);
}

// The contrast ratio of two colours as the accessibility guidelines define
// it: (L1 + 0.05) / (L2 + 0.05) over relative luminance.
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        // Converts an sRGB channel in 0..1 to linear light, using the linear segment below 0.03928
        // and the 2.4 power curve above it.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Putting the lighter colour on top makes the result independent of argument order; it ranges
    // from 1 (same luminance) to 21 (black on white).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Allows each channel to differ by up to `tolerance`, for pixels where neighbouring lines or
// blending shift the colour slightly.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Each private slot is one QtTest case, and a slot ending in _data supplies the rows for the case
// of the same name.
class TestBkCProgPainter : public QObject
{
    Q_OBJECT

private slots:
    void wedgeOfTheHeroGauge_data();
    void wedgeOfTheHeroGauge();
    void lineCountRoundsHalfToEven_data();
    void lineCountRoundsHalfToEven();
    void coloursAndFontResolve();

    void defaultGaugeShowsDiscRingAndNoWedge();
    void valueTextIsCentred_data();
    void valueTextIsCentred();
    void digitsStandOutFromWhatLiesAroundThem_data();
    void digitsStandOutFromWhatLiesAroundThem();
    void zeroLineIsOneLineAtTheStartAngle();
    void healthGaugeRunsRedYellowGreen_data();
    void healthGaugeRunsRedYellowGreen();
    void wedgeGrowsFromTheStartInItsDirection_data();
    void wedgeGrowsFromTheStartInItsDirection();
    void linesReachTheRingOrTheFullRadius_data();
    void linesReachTheRingOrTheFullRadius();
    void ringIsRedrawnOverTheLineEnds();
    void fadeColoursTheWholeWedgeByValue_data();
    void fadeColoursTheWholeWedgeByValue();
    void noWedgeIsDrawn_data();
    void noWedgeIsDrawn();
    void valueFarAboveMaxFillsWithEndColor();
};

// The border shrinks the line radius from 27 to 26. At 90 degrees a line ends at the centre x of
// 32 plus that radius, giving 58 or 59, on the centre row 28.
void TestBkCProgPainter::wedgeOfTheHeroGauge_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<int>("lineRadius");
    QTest::addColumn<QPoint>("endAt90");
    QTest::newRow("border on") << true << 26 << QPoint(58, 28);
    QTest::newRow("border off") << false << 27 << QPoint(59, 28);
}

void TestBkCProgPainter::wedgeOfTheHeroGauge()
{
    QFETCH(bool, border);
    QFETCH(int, lineRadius);
    QFETCH(QPoint, endAt90);
    bkCProgModel m;
    m.setValue(50);
    m.setBorder(border);
    m.resize(65, 57);
    const bkCProgPainter::Wedge w = bkCProgPainter::wedge(m);
    QVERIFY(w.drawn);
    QCOMPARE(w.penWidth, 2); // 27 \ 48 + 2
    QCOMPARE(w.lineRadius, lineRadius);
    // Value 50 gives 180 lines, one per degree over half a turn.
    QCOMPARE(w.lineCount, 180);
    QCOMPARE(bkCProgPainter::lineEnd(m, w.lineRadius, 90), endAt90);
    // Angle 0 points straight up, so the end sits directly above the centre, at row 28 minus the
    // line radius.
    QCOMPARE(bkCProgPainter::lineEnd(m, w.lineRadius, 0), QPoint(32, 28 - lineRadius));
}

void TestBkCProgPainter::lineCountRoundsHalfToEven_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("lineCount");
    const auto set = [](int min, int max, int value, bool zeroLine = false) {
        return QVariantMap{{QStringLiteral("Min"), min}, {QStringLiteral("Max"), max},
                           {QStringLiteral("Value"), value}, {QStringLiteral("ShowZeroLine"), zeroLine}};
    };
    // Sixteenths of 360 are exact in single precision.
    QTest::newRow("22.5 -> 22") << set(0, 16, 1) << true << 22;
    // 3/16 of 360 is 67.5, which rounds to the even 68. The rows before and after it round 22.5
    // down to 22 and 112.5 down to 112.
    QTest::newRow("67.5 -> 68") << set(0, 16, 3) << true << 68;
    QTest::newRow("112.5 -> 112") << set(0, 16, 5) << true << 112;
    // (75 - 50) / (150 - 50) is a quarter, and a quarter of 360 is 90.
    QTest::newRow("offset range") << set(50, 150, 75) << true << 90;
    QTest::newRow("full") << set(0, 100, 100) << true << 360;
    // A line count of -1 goes with "no lines at all".
    QTest::newRow("at min") << set(0, 100, 0) << false << -1;
    // With ShowZeroLine, the value at min still counts as drawn, with zero lines.
    QTest::newRow("zero line") << set(0, 100, 0, true) << true << 0;
    // Below min, the wedge is still reported as drawn when the zero line is on, but with a count
    // of -1.
    QTest::newRow("below min with zero line") << set(10, 100, 0, true) << true << -1;
    // With an empty range no wedge is drawn, whatever the value or zero-line setting.
    QTest::newRow("max equals min") << set(50, 50, 80) << false << -1;
    QTest::newRow("max equals min with zero line") << set(50, 50, 50, true) << false << -1;
    // 200 / 100 of a turn gives 720. The next row's huge value is expected to stop at the same
    // 720.
    QTest::newRow("twice max") << set(0, 100, 200) << true << 720;
    // Beyond two turns nothing changes on screen any more.
    QTest::newRow("far above max") << set(0, 1, 2000000000) << true << 720;
}

void TestBkCProgPainter::lineCountRoundsHalfToEven()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, drawn);
    QFETCH(int, lineCount);
    bkCProgModel m;
    // load() reads settings keyed by name, such as Min, Max, Value and ShowZeroLine, as built by
    // `set` above.
    m.load(stored);
    m.resize(65, 57);
    const bkCProgPainter::Wedge w = bkCProgPainter::wedge(m);
    QCOMPARE(w.drawn, drawn);
    QCOMPARE(w.lineCount, lineCount);
}

void TestBkCProgPainter::coloursAndFontResolve()
{
    // Plain codes are read with red in the lowest byte, so 0x123456 becomes red 0x56, green 0x34,
    // blue 0x12.
    QCOMPARE(color(0x123456), QColor(0x56, 0x34, 0x12));
    // A code with the top bit set resolves to a system palette colour; 0x8000000F gives the
    // application palette's Button colour.
    QCOMPARE(color(0x8000000F), QGuiApplication::palette().color(QPalette::Button));

    // The ambient font must resolve to one of two common sans families at normal weight, checked
    // through what the font system actually matched.
    const QFontInfo info(bkCProgPainter::surfaceFont(bkCProgFont::ambient()));
    QVERIFY2(info.family() == QLatin1String("Liberation Sans") || info.family() == QLatin1String("DejaVu Sans"),
             qPrintable(info.family()));
    QCOMPARE(info.weight(), int(QFont::Normal));
}

void TestBkCProgPainter::defaultGaugeShowsDiscRingAndNoWedge()
{
    bkCProgModel m;
    const QImage img = render(m);
    const QColor face = color(bkCProgModel::ButtonFace);
    const QColor black(0, 0, 0);
    // The centre (32, 28) and ring radius 27 are what the default 65x57 size yields.
    const int cx = 32, cy = 28, r = 27;

    QCOMPARE(pixel(img, {0, 0}), face);
    QCOMPARE(pixel(img, {64, 56}), face);
    // The four compass points of the ring are black in the default gauge.
    for (QPoint ring : {QPoint(cx, cy - r), QPoint(cx, cy + r), QPoint(cx - r, cy), QPoint(cx + r, cy)})
        QCOMPARE(pixel(img, ring), black);
    // Just outside the top of the ring the background colour shows again.
    QCOMPARE(pixel(img, {cx, cy - r - 1}), face);

    // Inside the ring everything but the "0" is the disc's colour.
    const QRect text(cx - 8, cy - 8, 17, 17);
    // Only pixels at least one pixel inside the ring are checked, so the ring's own pixels are
    // left out.
    for (int y = cy - r + 1; y < cy + r; ++y)
        for (int x = cx - r + 1; x < cx + r; ++x)
            if (std::hypot(x - cx, y - cy) < r - 1 && !text.contains(x, y))
                QCOMPARE(pixel(img, {x, y}), face);
}

void TestBkCProgPainter::valueTextIsCentred_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<int>("minWidth");
    QTest::newRow("default 0") << QVariantMap() << 3;
    // shownGauge supplies stored settings for a named gauge at the given value. The three digits
    // of "100" are expected to need at least 12 pixels of width, against 3 for "0".
    QTest::newRow("prgHealth 100") << shownGauge(QStringLiteral("prgHealth"), 100) << 12;
}

void TestBkCProgPainter::valueTextIsCentred()
{
    QFETCH(QVariantMap, stored);
    QFETCH(int, minWidth);
    bkCProgModel m;
    m.load(stored);
    const QImage withText = render(m);
    m.setShowValue(false);
    // Rendering again without the text isolates the text's ink as the pixels that differ between
    // the two images.
    const QImage without = render(m);

    const QRect ink = difference(withText, without);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.width() >= minWidth, qPrintable(QString::number(ink.width())));
    // Digits carry no descender, so their ink sits centred like the box.
    const QPointF middle = QRectF(ink).center();
    // (32.5, 28.5) is the middle of pixel (32, 28), the gauge centre, and the text box's centre
    // may be off by up to 2 pixels on each axis.
    QVERIFY2(std::abs(middle.x() - 32.5) <= 2 && std::abs(middle.y() - 28.5) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
}

// White digits over a yellow or green wedge read poorly ("18" as "16"):
// every pixel right around a digit must stand out from it by 4.5 to 1.
void TestBkCProgPainter::digitsStandOutFromWhatLiesAroundThem_data()
{
    QTest::addColumn<QString>("instance");
    QTest::addColumn<int>("value");
    // The ratio is the device pixel ratio: at 2 the surface is 130x114 device pixels but is still
    // painted in 65x57 logical units.
    QTest::addColumn<qreal>("ratio");
    for (int value : {5, 18, 40, 70, 100})
        QTest::addRow("health %d", value) << "prgHealth" << value << qreal(1);
    for (int value : {15, 18, 55})
        QTest::addRow("strength %d", value) << "prgStrong" << value << qreal(1);
    // Density 2 checks the same contrast rule on a surface with twice as many device pixels per
    // side.
    QTest::addRow("health 100 at density 2") << "prgHealth" << 100 << qreal(2);
}

void TestBkCProgPainter::digitsStandOutFromWhatLiesAroundThem()
{
    QFETCH(QString, instance);
    QFETCH(int, value);
    QFETCH(qreal, ratio);
    bkCProgModel m;
    m.load(shownGauge(instance, value));
    m.resize(65, 57);
    auto draw = [&] {
        // The surface is not filled beforehand, so the check relies on the painter covering every
        // pixel.
        QImage surface(QSize(65, 57) * ratio, QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio);
        bkCProgPainter::repaintSurface(m, surface);
        return surface;
    };
    const QImage with = draw();
    m.setShowValue(false);
    const QImage without = draw();
    const QColor text = color(m.TextColor());
    // A pixel counts as a digit only if it has the exact text colour and differs from the textless
    // render. Text-coloured pixels that exist without the text are therefore not treated as
    // digits.
    auto isDigit = [&](int x, int y) {
        return with.pixelColor(x, y) == text && with.pixel(x, y) != without.pixel(x, y);
    };
    int digitPixels = 0;
    // The outermost rows and columns are skipped, so every 3x3 neighbourhood stays inside the
    // image.
    for (int y = 1; y < with.height() - 1; ++y) {
        for (int x = 1; x < with.width() - 1; ++x) {
            if (!isDigit(x, y))
                continue;
            ++digitPixels;
            // Every neighbour that is not itself a digit pixel must reach a contrast of at least
            // 4.5:1 against the text colour.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (!isDigit(x + dx, y + dy)) {
                        const QColor around = with.pixelColor(x + dx, y + dy);
                        QVERIFY2(contrast(text, around) >= 4.5,
                                 qPrintable(QStringLiteral("%1 beside the digit at %2,%3")
                                                .arg(around.name()).arg(x).arg(y)));
                    }
        }
    }
    // The minimum scales with the square of the ratio because the digit's area in device pixels
    // does.
    QVERIFY(digitPixels >= 10 * ratio * ratio); // the number is there
}

void TestBkCProgPainter::zeroLineIsOneLineAtTheStartAngle()
{
    bkCProgModel m;
    m.load(shownGauge(QStringLiteral("prgStrong"), 15));
    // At value 0 the wedge shrinks to the single zero line at the start angle.
    m.setValue(0);
    const QImage img = render(m);
    const QColor start = color(m.StartColor());

    const QPoint end = bkCProgPainter::lineEnd(m, 26, 0);
    const QLineF line(m.centreX(), m.centreY(), end.x(), end.y());
    // QLineF::angle counts counter-clockwise from 3 o'clock with y pointing down, so 45 means up
    // and to the right, the same as 45 degrees clockwise from the top in polar().
    QCOMPARE(line.angle(), 45.0); // up and to the right
    int count = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y) != start)
                continue;
            ++count;
            // Distance of the pixel's centre from the segment.
            const QPointF c(x + 0.5, y + 0.5);
            const QPointF d = line.p2() - line.p1();
            // Projecting the pixel centre onto the segment and clamping t to 0..1 gives the
            // distance to the segment itself rather than to the infinite line. Start-coloured
            // pixels beyond the centre or the end are therefore measured from those ends.
            const double t = qBound(0.0, QPointF::dotProduct(c - line.p1(), d) / QPointF::dotProduct(d, d), 1.0);
            const QPointF foot = line.p1() + t * d;
            QVERIFY2(QLineF(c, foot).length() <= 1.5, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // At least 30 start-coloured pixels show the line was actually drawn.
    QVERIFY2(count >= 30, qPrintable(QString::number(count)));
    // Along the line's direction the pixel is the start colour; the opposite side stays the disc
    // colour and the top of the ring keeps the border colour.
    QCOMPARE(pixel(img, polar(m, 45, 20)), start);
    QCOMPARE(pixel(img, polar(m, 135, 20)), color(m.CircleColor()));
    QCOMPARE(pixel(img, {32, 1}), color(m.BorderColor()));
}

void TestBkCProgPainter::healthGaugeRunsRedYellowGreen_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QColor>("expected");
    // Line i lies at 45 + i degrees and is coloured by i / 360.
    QTest::newRow("just past the start: red") << 48.0 << QColor(255, 4, 0);
    QTest::newRow("half way, 225 degrees: yellow") << 225.0 << QColor(255, 255, 0);
    // At 42 degrees i is 357, just short of a full turn, which is almost the green end colour; 135
    // degrees gives i = 90, a quarter, which is orange.
    QTest::newRow("just before the end: green") << 42.0 << QColor(4, 193, 0);
    QTest::newRow("quarter: orange") << 135.0 << QColor(255, 128, 0);
}

void TestBkCProgPainter::healthGaugeRunsRedYellowGreen()
{
    QFETCH(double, degrees);
    QFETCH(QColor, expected);
    bkCProgModel m;
    m.load(shownGauge(QStringLiteral("prgHealth"), 100));
    const QImage img = render(m);
    // Sampling at three distances checks that each line keeps one colour along its length; the
    // tolerance of 12 absorbs nearby lines overlapping.
    for (double distance : {12.0, 18.0, 24.0}) {
        const QColor got = pixel(img, polar(m, degrees, distance));
        QVERIFY2(near(got, expected, 12), qPrintable(got.name()));
    }
    // This gauge's background is black and its ring is white.
    QCOMPARE(pixel(img, {0, 0}), QColor(Qt::black));
    QCOMPARE(pixel(img, {32, 1}), QColor(Qt::white));
}

void TestBkCProgPainter::wedgeGrowsFromTheStartInItsDirection_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<int>("offsetAngle");
    QTest::addColumn<int>("filledQuadrant"); // its middle, degrees clockwise from the top
    // Value 25 should fill exactly one quadrant from the offset angle onward, in the chosen
    // direction. filledQuadrant names the middle of that quadrant.
    QTest::newRow("clockwise from 12 o'clock") << true << 0 << 45;
    QTest::newRow("clockwise from 3 o'clock") << true << 90 << 135;
    QTest::newRow("counter-clockwise from 3 o'clock") << false << 90 << 45;
    // Counter-clockwise from the top fills 270 to 360 degrees, whose middle is 315.
    QTest::newRow("counter-clockwise from 12 o'clock") << false << 0 << 315;
}

void TestBkCProgPainter::wedgeGrowsFromTheStartInItsDirection()
{
    QFETCH(bool, clockwise);
    QFETCH(int, offsetAngle);
    QFETCH(int, filledQuadrant);
    bkCProgModel m;
    plainColours(m);
    m.setClockwise(clockwise);
    m.setOffsetAngle(offsetAngle);
    m.setValue(25);
    const QImage img = render(m);
    for (int quadrant : {45, 135, 225, 315}) {
        // Only the filled quadrant shows the red start colour; the other three keep the black disc
        // colour at every sampled distance.
        const QColor expected = color(quadrant == filledQuadrant ? m.StartColor() : m.CircleColor());
        for (double distance : {8.0, 15.0, 22.0})
            QCOMPARE(pixel(img, polar(m, quadrant, distance)), expected);
    }
}

void TestBkCProgPainter::linesReachTheRingOrTheFullRadius_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<quint32>("onRing");
    // Straight up from the centre: rows 28 - 27 = 1 (the ring) and 0 above it.
    QTest::newRow("border on: ring over line ends") << true << 0xFFFFFFu;
    QTest::newRow("border off: lines to radius r") << false << 0x0000FFu;
}

void TestBkCProgPainter::linesReachTheRingOrTheFullRadius()
{
    QFETCH(bool, border);
    QFETCH(quint32, onRing);
    bkCProgModel m;
    plainColours(m);
    m.setBorder(border);
    m.setValue(100);
    const QImage img = render(m);
    // Row 2 lies inside the ring, so it is always covered by a full wedge, and row 0 lies outside,
    // so it keeps the grey background.
    QCOMPARE(pixel(img, {32, 2}), color(m.StartColor()));
    QCOMPARE(pixel(img, {32, 1}), color(onRing));
    QCOMPARE(pixel(img, {32, 0}), color(m.BackColor()));
    // White appears nowhere when the border is off, although the border colour is still set to
    // white.
    if (!border) {
        // No outline at all: the disc's own edge is in its fill colour.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                QVERIFY(img.pixelColor(x, y) != color(m.BorderColor()));
    }
}

void TestBkCProgPainter::ringIsRedrawnOverTheLineEnds()
{
    bkCProgModel m;
    m.load(shownGauge(QStringLiteral("prgHealth"), 100));
    m.setShowValue(false);
    m.setValue(0);
    const QImage empty = render(m);
    // The full render uses the same settings with only the value changed. Any ring pixel the lines
    // covered would therefore show as a mismatch.
    m.setValue(100);
    const QImage full = render(m);
    const QColor ring = color(m.BorderColor());
    int ringPixels = 0;
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x) {
            if (empty.pixelColor(x, y) == ring) {
                ++ringPixels;
                QCOMPARE(full.pixelColor(x, y), ring);
            }
        }
    }
    // More than 100 ring pixels confirms the empty render actually contained the ring.
    QVERIFY(ringPixels > 100);
}

void TestBkCProgPainter::fadeColoursTheWholeWedgeByValue_data()
{
    QTest::addColumn<bool>("gradient");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("degrees");
    QTest::addColumn<QList<quint32>>("colours");
    // Fade alone: one colour for the value; Gradient on top: by angle again
    // (a pixel shows the last of the few lines over it, hence the tolerance).
    QTest::newRow("quarter") << false << 25 << QList<int>{10, 80} << QList<quint32>{0x0080E0, 0x0080E0};
    QTest::newRow("half") << false << 50 << QList<int>{10, 170} << QList<quint32>{0x00FFFF, 0x00FFFF};
    // With the gradient also on, the colour varies by angle again, so 90 and 135 degrees expect
    // different colours.
    QTest::newRow("gradient overrides") << true << 50 << QList<int>{90, 135}
                                        << QList<quint32>{0x0080E0, 0x00BFEF};
}

void TestBkCProgPainter::fadeColoursTheWholeWedgeByValue()
{
    QFETCH(bool, gradient);
    QFETCH(int, value);
    QFETCH(QList<int>, degrees);
    QFETCH(QList<quint32>, colours);
    bkCProgModel m;
    plainColours(m);
    m.setStartColor(0x0000C0);
    m.setFade(true);
    m.setGradient(gradient);
    m.setValue(value);
    const QImage img = render(m);
    // The degree and colour lists pair up by index, and each angle is sampled at distance 18.
    for (int k = 0; k < degrees.size(); ++k) {
        const QColor got = pixel(img, polar(m, degrees[k], 18));
        QVERIFY2(near(got, color(colours[k]), 12), qPrintable(got.name()));
    }
}

void TestBkCProgPainter::noWedgeIsDrawn_data()
{
    QTest::addColumn<QVariantMap>("stored");
    const auto set = [](int min, int max, int value, bool zeroLine) {
        return QVariantMap{{QStringLiteral("Min"), min}, {QStringLiteral("Max"), max},
                           {QStringLiteral("Value"), value}, {QStringLiteral("ShowZeroLine"), zeroLine}};
    };
    QTest::newRow("at min") << set(0, 100, 0, false);
    // Value 0 lies below Min 10: even with the zero line on, nothing is painted inside the disc.
    QTest::newRow("below min with zero line") << set(10, 100, 0, true);
    // The range is empty: nothing to show and nothing to divide by.
    QTest::newRow("max equals min, value above") << set(50, 50, 80, false);
    QTest::newRow("max equals min with zero line") << set(50, 50, 50, true);
}

void TestBkCProgPainter::noWedgeIsDrawn()
{
    QFETCH(QVariantMap, stored);
    // insert() replaces keys already present, so each row's Min, Max, Value and ShowZeroLine
    // override the instance's own settings.
    QVariantMap settings = shownGauge(QStringLiteral("prgMHealth"), 100);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        settings.insert(it.key(), it.value());
    bkCProgModel m;
    m.load(settings);
    const QImage img = render(m);
    const QColor disc = color(m.CircleColor());
    // Every pixel within 26 of the centre, inside the ring, must be the plain disc colour, and the
    // top of the ring must keep the border colour.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (std::hypot(x - 32, y - 28) < 26)
                QCOMPARE(pixel(img, {x, y}), disc);
    QCOMPARE(pixel(img, {32, 1}), color(m.BorderColor()));
}

void TestBkCProgPainter::valueFarAboveMaxFillsWithEndColor()
{
    bkCProgModel m;
    m.load(shownGauge(QStringLiteral("prgHealth"), 100));
    // With Max 1, value 100 asks for a hundred turns. The wedge stops at two turns, so every
    // direction must end up in the end colour.
    m.setMax(1); // Value stays 100: 36000 lines' worth
    const QImage img = render(m);
    const QColor end = color(m.EndColor());
    // One sample every 30 degrees around the whole circle at distance 20.
    for (int degrees = 0; degrees < 360; degrees += 30)
        QCOMPARE(pixel(img, polar(m, degrees, 20)), end);
}

QTEST_MAIN(TestBkCProgPainter)
#include "tst_bkcprogpainter.moc"
