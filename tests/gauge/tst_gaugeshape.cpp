// The drawing as data, as a front end without QPainter gets it: it must hold
// every line the rules draw, in order and in its colour, and the pens after
// their rules, since such a front end computes none of it again.
#include <gauge/gaugeshape.h>
#include <gauge/screenlooks.h>

#include <QtTest>

#include <functional>

namespace {

using LookEdit = std::function<void(GaugeLook&)>;

// The hero gauge's surface: 65 x 57 with a one-pixel ring.
GaugeCircle heroCircle(const GaugeLook& look)
{
    return gaugeShape::calcCircle(look, 65, 57, 65, 57);
}

// Line i's colour as the rules state it, from the colour functions alone.
std::uint32_t expectedLineColor(const GaugeLook& look, const GaugeWedge& w, int i)
{
    // With a gradient, a line's colour depends only on its index over 360, not on the value, so
    // lines past one turn get a fraction above 1 (up to 720 / 360 = 2 at the line bound).
    if (look.Gradient)
        return gaugeShape::fadeColor(look, static_cast<float>(double(i) / 360.0));
    // Without a gradient every line shares one colour: the start colour faded by the wedge's
    // fraction when Fade is set, otherwise the plain start colour.
    return look.Fade ? gaugeShape::fadeColor(look, w.fraction) : look.StartColor;
}

} // namespace

// Found by QCOMPARE for its failure message.
char* toString(const GaugePoint& p)
{
    // QCOMPARE finds this overload by name to print a GaugePoint in its failure message;
    // QTest::toString returns a heap buffer that QTest frees after printing.
    return QTest::toString(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y));
}

// Lets a std::function be a data column, so each row can carry its own edit of the look through
// addColumn and QFETCH.
Q_DECLARE_METATYPE(LookEdit)

class TestGaugeShape : public QObject
{
    Q_OBJECT

private slots:
    void drawingHoldsEveryLineInItsColour_data();
    void drawingHoldsEveryLineInItsColour();
    void pensAreDrawnAtLeastOnePixelWide_data();
    void pensAreDrawnAtLeastOnePixelWide();
    void heroGaugeAtFull();
    void valueBoxIsCentredOnTheDisc_data();
    void valueBoxIsCentredOnTheDisc();
    void screenLooksAreKnownByName_data();
    void screenLooksAreKnownByName();
};

void TestGaugeShape::drawingHoldsEveryLineInItsColour_data()
{
    QTest::addColumn<LookEdit>("edit");
    QTest::addColumn<int>("lines");
    // Rows built with this helper replace the whole look with the named screen look and then set
    // the value; rows written inline edit a default-constructed GaugeLook instead.
    const auto health = [](int value) {
        return LookEdit([value](GaugeLook& l) {
            l = *screenLook("prgHealth");
            l.Value = value;
        });
    };
    // The expected counts follow one line per whole degree of the wedge plus one: 37 of 100 is
    // 133.2 degrees, giving 133 + 1 = 134 lines; a full turn gives 360 + 1 = 361.
    QTest::newRow("health full: gradient over a turn") << health(100) << 361;
    QTest::newRow("health at 37") << health(37) << 134;
    QTest::newRow("health at min: no wedge") << health(0) << 0;
    QTest::newRow("strength zero line") << LookEdit([](GaugeLook& l) { l = *screenLook("prgStrong"); }) << 1;
    // The screen look keeps a new gauge's Min and Max, so 60 is 60 percent: 216 + 1 = 217 lines.
    QTest::newRow("enemy: one white run") << LookEdit([](GaugeLook& l) {
        l = *screenLook("prgBoss");
        l.Value = 60;
    }) << 217;
    QTest::newRow("fade without gradient: one colour by value") << LookEdit([](GaugeLook& l) {
        l.Gradient = false;
        l.Fade = true;
        l.Value = 25;
    }) << 91;
    QTest::newRow("plain start colour, counter-clockwise") << LookEdit([](GaugeLook& l) {
        l.Gradient = false;
        l.Clockwise = false;
        l.OffsetAngle = 90;
        l.Value = 50;
    }) << 181;
    QTest::newRow("two colours, no ring") << LookEdit([](GaugeLook& l) {
        l.Tricolor = false;
        l.Border = false;
        l.Value = 80;
    }) << 289;
    // Two turns' worth of lines is where the drawing stops.
    QTest::newRow("far above max") << LookEdit([](GaugeLook& l) {
        // With Max 1 the value is far more than two turns, yet only 2 × 360 + 1 = 721 lines are
        // expected.
        l.Max = 1;
        l.Value = 2000000000;
    }) << 721;
    QTest::newRow("below min with zero line: a wedge without lines") << LookEdit([](GaugeLook& l) {
        l.ShowZeroLine = true;
        l.Min = 10;
        l.Value = 0;
    }) << 0;
    // An empty range must yield no lines rather than a division by zero.
    QTest::newRow("max equals min") << LookEdit([](GaugeLook& l) {
        l.Min = 50;
        l.Max = 50;
        l.Value = 80;
    }) << 0;
}

void TestGaugeShape::drawingHoldsEveryLineInItsColour()
{
    QFETCH(LookEdit, edit);
    QFETCH(int, lines);
    GaugeLook look;
    edit(look);
    const GaugeCircle circle = heroCircle(look);
    const GaugeDrawing d = gaugeShape::drawing(look, circle);
    const GaugeWedge w = gaugeShape::wedge(look, circle);

    // The ring is expected only together with the wedge and the Border flag, and an undrawn wedge
    // returns before the colour checks, since it has no lines.
    QCOMPARE(d.wedgeDrawn, w.drawn);
    QCOMPARE(int(d.lineEnds.size()), lines);
    QCOMPARE(d.ringDrawn, w.drawn && look.Border);
    QCOMPARE(d.centre, (GaugePoint{circle.centreX, circle.centreY}));
    if (!w.drawn)
        return;
    // The wedge's own colour never takes the gradient: it uses the same rule as non-gradient
    // lines, even when Gradient is on.
    QCOMPARE(d.wedgeColor, look.Fade ? gaugeShape::fadeColor(look, w.fraction) : look.StartColor);

    // Runs are maximal, never empty, and cover the lines exactly.
    int i = 0;
    // Walks the runs in order while i counts lines, so each run's colour and every end point are
    // checked against line i.
    for (std::size_t k = 0; k < d.lineRuns.size(); ++k) {
        const GaugeLineRun& run = d.lineRuns[k];
        QVERIFY2(run.count > 0, qPrintable(QString::number(k)));
        if (k > 0)
            QVERIFY2(run.color != d.lineRuns[k - 1].color, qPrintable(QString::number(k)));
        for (int n = 0; n < run.count; ++n, ++i) {
            // Checked before lineEnds is indexed, so too many runs fail instead of reading past
            // the end.
            QVERIFY2(i < lines, "runs cover more lines than there are");
            QCOMPARE(run.color, expectedLineColor(look, w, i));
            // Each end is computed again from lineEnd, so the drawing must hold exactly the points
            // a front end would otherwise compute itself.
            const GaugePoint end = gaugeShape::lineEnd(look, circle, w.lineRadius, i);
            QVERIFY2(d.lineEnds[std::size_t(i)] == end, qPrintable(QStringLiteral("line %1").arg(i)));
        }
    }
    // Catches runs that cover fewer lines than the drawing holds.
    QCOMPARE(i, lines);
}

void TestGaugeShape::pensAreDrawnAtLeastOnePixelWide_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<int>("radius");
    QTest::addColumn<std::uint32_t>("outline");
    QTest::addColumn<int>("outlineWidth");
    QTest::addColumn<int>("ringWidth");
    QTest::addColumn<int>("wedgeWidth");
    const std::uint32_t ring = 0xFFFFFF, disc = 0x000000;
    // At radius 27 the wedge pen is 2 wide, at 96 it is 4, and even a negative radius keeps it at
    // 1.
    QTest::newRow("ring 1") << true << 1 << 27 << ring << 1 << 1 << 2;
    QTest::newRow("ring 5") << true << 5 << 27 << ring << 5 << 5 << 2;
    // Loaded or set before the gauge had a size.
    QTest::newRow("ring 0") << true << 0 << 27 << ring << 1 << 1 << 2;
    QTest::newRow("ring -3") << true << -3 << 27 << ring << 1 << 1 << 2;
    // Without a ring the outline is a hairline in the disc's own colour.
    QTest::newRow("no ring, width 5") << false << 5 << 27 << disc << 1 << 1 << 2;
    QTest::newRow("large disc: wider wedge lines") << true << 1 << 96 << ring << 1 << 1 << 4;
    QTest::newRow("very negative radius") << true << 1 << -200 << ring << 1 << 1 << 1;
}

void TestGaugeShape::pensAreDrawnAtLeastOnePixelWide()
{
    QFETCH(bool, border);
    QFETCH(int, borderWidth);
    QFETCH(int, radius);
    QFETCH(std::uint32_t, outline);
    QFETCH(int, outlineWidth);
    QFETCH(int, ringWidth);
    QFETCH(int, wedgeWidth);
    // Value 50 keeps the wedge drawn in every row, so its pen width is always compared.
    GaugeLook look = *screenLook("prgHealth");
    look.Border = border;
    look.BorderWidth = std::int16_t(borderWidth);
    look.Value = 50;
    // Built directly rather than through calcCircle, so the radius can be any value, including
    // -200.
    const GaugeCircle circle{100, 100, std::int16_t(radius)};
    const GaugeDrawing d = gaugeShape::drawing(look, circle);
    QCOMPARE(d.discOutline, outline);
    QCOMPARE(d.discOutlineWidth, outlineWidth);
    QCOMPARE(d.discFill, look.CircleColor);
    QVERIFY(d.wedgeDrawn);
    QCOMPARE(d.wedgePenWidth, wedgeWidth);
    QCOMPARE(d.ringDrawn, border);
    if (border) {
        QCOMPARE(d.ringColor, look.BorderColor);
        QCOMPARE(d.ringWidth, ringWidth);
    }
}

void TestGaugeShape::heroGaugeAtFull()
{
    GaugeLook look = *screenLook("prgHealth");
    look.Value = 100;
    const GaugeCircle circle = heroCircle(look);
    // Integer halves of the 65 x 57 surface: 65 / 2 = 32 and 57 / 2 = 28.
    QCOMPARE(circle.centreX, 32);
    QCOMPARE(circle.centreY, 28);
    QCOMPARE(circle.radius, std::int16_t(27));

    const GaugeDrawing d = gaugeShape::drawing(look, circle);
    QCOMPARE(d.background, 0x000000u);
    // The box QRect(5, 1, 54, 54) outlines pixels 5..59 and 1..55.
    QCOMPARE(d.discX, 5);
    QCOMPARE(d.discY, 1);
    QCOMPARE(d.discSize, 54);
    QCOMPARE(d.discOutline, 0xFFFFFFu);
    QCOMPARE(d.wedgePenWidth, 2);
    // One line per degree from 0 to 360 inclusive, so the first and last lines coincide.
    QCOMPARE(int(d.lineEnds.size()), 361);
    // Lines 26 long (the ring takes one pixel), from 45 degrees clockwise.
    QCOMPARE(d.lineEnds[0], (GaugePoint{50, 10}));
    QCOMPARE(d.lineEnds[45], (GaugePoint{58, 28}));
    QCOMPARE(d.lineEnds[360], d.lineEnds[0]);
    // Red to yellow to green.
    QCOMPARE(d.lineRuns.front().color, 0x0000FFu);
    QCOMPARE(d.lineRuns.back().color, 0x00C000u);
    QVERIFY(d.ringDrawn);
    QCOMPARE(d.ringColor, 0xFFFFFFu);
    QVERIFY(d.valueShown);
    QCOMPARE(d.valueText, std::string("100"));
    QCOMPARE(d.textColor, 0xFFFFFFu);
    QCOMPARE(d.haloColor, 0x000000u);
    QCOMPARE(d.font, GaugeFont());
}

void TestGaugeShape::valueBoxIsCentredOnTheDisc_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("advance");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // 32 - w \ 2 and 28 - h \ 2, with w and h rounded half to even first.
    QTest::newRow("12.5 wide rounds to 12") << 100 << 12.5 << 13.0 << "100" << 26 << 22;
    QTest::newRow("13.5 wide rounds to 14") << 100 << 13.5 << 13.0 << "100" << 25 << 22;
    // 14.5 rounds to 14, giving 28 - 7 = 21, and 4.4 gives 4, so 32 - 2 = 30.
    QTest::newRow("odd height") << 7 << 4.4 << 14.5 << "7" << 30 << 21;
    QTest::newRow("negative value") << -5 << 8.0 << 12.0 << "-5" << 28 << 22;
}

void TestGaugeShape::valueBoxIsCentredOnTheDisc()
{
    QFETCH(int, value);
    QFETCH(double, advance);
    QFETCH(double, lineHeight);
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    GaugeLook look;
    // Min is lowered to -10 so that the -5 row lies inside the range and its minus sign shows in
    // the text.
    look.Min = -10;
    look.Value = value;
    const GaugeDrawing d = gaugeShape::drawing(look, heroCircle(look));
    QVERIFY(d.valueShown);
    QCOMPARE(QString::fromStdString(d.valueText), text);
    QCOMPARE(gaugeShape::valueTopLeft(d, advance, lineHeight), (GaugePoint{x, y}));
}

void TestGaugeShape::screenLooksAreKnownByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("showValue");
    QTest::newRow("prgHealth") << "prgHealth" << true << true;
    QTest::newRow("prgStrong") << "prgStrong" << true << true;
    QTest::newRow("prgMHealth") << "prgMHealth" << true << false;
    QTest::newRow("prgBoss") << "prgBoss" << true << false;
    // Only exact names are known: a different name, a different case and the empty string all give
    // no look, and the rest of the test is skipped for them.
    QTest::newRow("other name") << "prgNobody" << false << false;
    QTest::newRow("case matters") << "prghealth" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestGaugeShape::screenLooksAreKnownByName()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(bool, showValue);
    const std::optional<GaugeLook> look = screenLook(name.toStdString());
    QCOMPARE(look.has_value(), known);
    if (!known)
        return;
    // Only the two player gauges show their value; the enemy and boss gauges do not.
    QCOMPARE(look->ShowValue, showValue);
    // The numbers are the game's: a new gauge's until it gives them.
    QCOMPARE(look->Min, GaugeLook().Min);
    QCOMPARE(look->Max, GaugeLook().Max);
    QCOMPARE(look->Value, GaugeLook().Value);
}

// Runs without any application object, so the shape code is shown to need none.
QTEST_APPLESS_MAIN(TestGaugeShape)
#include "tst_gaugeshape.moc"
