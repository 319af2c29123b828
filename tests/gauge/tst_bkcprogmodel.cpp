/*
 * Checks bkCProgModel, the state behind the round gauge, with no widget: a new gauge's defaults,
 * each setter's clamping, the repaint-then-notify order every setter keeps, the centre and radius
 * derived on resize, colour blending, and saving and loading a QVariantMap that holds only
 * properties differing from the defaults. EventLog records the repainted and propertyChanged
 * signals in order so a test can see what one call emitted. The last tests compare the model's
 * GaugeLook with the shared look tables that the desktop and the browser both draw from.
 */
#include <gauge/bkcprogmodel.h>
#include <gauge/screenlooks.h>
#include <tests/support/gaugelook.h>

#include <QtTest>

#include <climits>
#include <functional>

// Records Repaint and propertyChanged in the order they happen.
class EventLog
{
public:
    explicit EventLog(bkCProgModel& model)
    {
        QObject::connect(&model, &bkCProgModel::repainted, [this] { events << QStringLiteral("repaint"); });
        QObject::connect(&model, &bkCProgModel::propertyChanged,
                         [this](const QString& name) { events << QStringLiteral("changed:") + name; });
    }
    QStringList events;
};

using Setter = std::function<void(bkCProgModel&)>;
// Registered so a setter, and below a look edit, can travel in a QTest data column.
Q_DECLARE_METATYPE(Setter)
using LookEdit = std::function<void(GaugeLook&)>;
Q_DECLARE_METATYPE(LookEdit)

class TestBkCProgModel : public QObject
{
    Q_OBJECT

private slots:
    void newInstanceHasDefaults();

    void valueIsClampedToMinThenMax_data();
    void valueIsClampedToMinThenMax();
    void changingLimitsLeavesValueAlone();
    void offsetAngleIsNormalised_data();
    void offsetAngleIsNormalised();
    void borderWidthIsClampedByRadiusBeforeTheChange_data();
    void borderWidthIsClampedByRadiusBeforeTheChange();

    void everySetRepaintsThenNotifies_data();
    void everySetRepaintsThenNotifies();
    void borderWidthRecomputesGeometryAndRepaintsTwice();
    void repaintReachesOnlyALiveOwnersHandler();

    void geometryFollowsTheSize_data();
    void geometryFollowsTheSize();

    void fadeColorBlendsAndRoundsHalfToEven_data();
    void fadeColorBlendsAndRoundsHalfToEven();
    void blendColorReturnsEndsUnchangedAndMixesLowBytes();

    void defaultGaugeSavesNothing();
    void saveWritesChangedValuesInWriteOrder();
    void saveAndLoadRoundTrip();
    void missingKeysLoadAsDefaults();
    void loadingStoresWithoutValidation();
    void loadingSetsFontAfterEarlierKeys();
    void gameInstancesLoadAsStored_data();
    void gameInstancesLoadAsStored();

    void newGaugeHasTheSharedLook();
    void everyLookPropertySurvivesStoring_data();
    void everyLookPropertySurvivesStoring();
    void screenGaugesLoadAsTheSharedTable_data();
    void screenGaugesLoadAsTheSharedTable();
};

// A new gauge's property values, which save() leaves out since they are the defaults.
void TestBkCProgModel::newInstanceHasDefaults()
{
    const bkCProgModel m;
    QCOMPARE(m.BackColor(), 0x8000000Fu);
    QCOMPARE(m.BorderColor(), 0u);
    QCOMPARE(m.BorderWidth(), qint16(1));
    QCOMPARE(m.CircleColor(), 0x8000000Fu);
    QCOMPARE(m.StartColor(), 0x0000C0u);
    QCOMPARE(m.MidColor(), 0x00FFFFu);
    QCOMPARE(m.EndColor(), 0x00C000u);
    QCOMPARE(m.TextColor(), 0xFFFFFFu);
    QVERIFY(m.Border());
    QVERIFY(m.Tricolor());
    QVERIFY(m.Clockwise());
    QVERIFY(m.Gradient());
    QVERIFY(m.ShowValue());
    QVERIFY(!m.Fade());
    QVERIFY(!m.ShowZeroLine());
    QCOMPARE(m.Min(), 0);
    QCOMPARE(m.Max(), 100);
    QCOMPARE(m.Value(), 0);
    QCOMPARE(m.OffsetAngle(), 0);
    QCOMPARE(m.Font().name, QStringLiteral("MS Sans Serif"));
    QCOMPARE(m.Font().size, 8.25);
    QCOMPARE(m.Font().charset, 204);
    QCOMPARE(m.Font().weight, 400);
    QVERIFY(!m.Font().bold && !m.Font().italic && !m.Font().underline && !m.Font().strikethrough);
    // No geometry before the first resize.
    QCOMPARE(m.centreX(), 0);
    QCOMPARE(m.centreY(), 0);
    QCOMPARE(m.radius(), qint16(0));
}

// Rows give the limits, the value set and the value kept.
void TestBkCProgModel::valueIsClampedToMinThenMax_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("below min") << 0 << 100 << -5 << 0;
    QTest::newRow("above max") << 0 << 200 << 250 << 200;
    QTest::newRow("inside") << 10 << 200 << 150 << 150;
    QTest::newRow("at both limits") << 10 << 10 << 10 << 10;
    // Min is tested first, so an inverted range yields Min.
    QTest::newRow("max below min") << 50 << 20 << 30 << 50;
}

// Max is set before Min. In the last row Value 30 is first compared with Min 50 and raised to 50,
// so Max 20 is never consulted.
void TestBkCProgModel::valueIsClampedToMinThenMax()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, stored);
    bkCProgModel m;
    m.setMax(max);
    m.setMin(min);
    m.setValue(value);
    QCOMPARE(m.Value(), stored);
}

// Lowering Max below Value leaves Value at 80. setMin refuses -1 and keeps 0, but takes 90, above
// both Max and Value.
void TestBkCProgModel::changingLimitsLeavesValueAlone()
{
    bkCProgModel m;
    m.setValue(80);
    m.setMax(50);
    QCOMPARE(m.Max(), 50);
    QCOMPARE(m.Value(), 80);

    m.setMin(-1);
    QCOMPARE(m.Min(), 0);
    m.setMin(90);
    QCOMPARE(m.Min(), 90);
    QCOMPARE(m.Value(), 80);

    // Only the next Value set clamps again.
    m.setMin(0);
    // Setting the same Value again clamps it: 80 is within Min 0 but above Max 50, so 50 is kept.
    m.setValue(m.Value());
    QCOMPARE(m.Value(), 50);
}

// Angles are brought into 0 to 360: 360 and positive multiples of it give 360, 0 and negative
// multiples give 0. INT_MIN is minus that product plus 128, leaving 360 - 128 = 232; INT_MAX is
// that product plus 127.
void TestBkCProgModel::offsetAngleIsNormalised_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("stored");
    QTest::newRow("-30") << -30 << 330;
    QTest::newRow("361") << 361 << 1;
    QTest::newRow("360 stays") << 360 << 360;
    QTest::newRow("720") << 720 << 360;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("-360") << -360 << 0;
    QTest::newRow("-1") << -1 << 359;
    QTest::newRow("1081") << 1081 << 1;
    // 2^31 = 5965232 * 360 + 128.
    QTest::newRow("int min") << INT_MIN << 232;
    QTest::newRow("int max") << INT_MAX << 127;
}

void TestBkCProgModel::offsetAngleIsNormalised()
{
    QFETCH(int, set);
    QFETCH(int, stored);
    bkCProgModel m;
    m.setOffsetAngle(set);
    QCOMPARE(m.OffsetAngle(), stored);
}

void TestBkCProgModel::borderWidthIsClampedByRadiusBeforeTheChange_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("radiusAfter");
    // 62 x 62 with a 1-pixel border gives radius 31 - 1 = 30.
    QTest::newRow("0") << 0 << 1 << 30;
    QTest::newRow("-3") << -3 << 1 << 30;
    QTest::newRow("3") << 3 << 3 << 29;
    QTest::newRow("radius - 1") << 29 << 29 << 16;
    QTest::newRow("radius") << 30 << 29 << 16;
    QTest::newRow("above radius") << 45 << 29 << 16;
}

void TestBkCProgModel::borderWidthIsClampedByRadiusBeforeTheChange()
{
    QFETCH(int, set);
    QFETCH(int, stored);
    QFETCH(int, radiusAfter);
    bkCProgModel m;
    m.resize(62, 62);
    QCOMPARE(m.radius(), qint16(30));
    m.setBorderWidth(qint16(set));
    QCOMPARE(m.BorderWidth(), qint16(stored));
    QCOMPARE(m.radius(), qint16(radiusAfter));
}

// Each row sets a property to its own value, and each must still repaint and then name that
// property.
void TestBkCProgModel::everySetRepaintsThenNotifies_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<QString>("property");
    // Each sets the value a new gauge already has: an equal value repaints too.
    const std::pair<const char*, Setter> rows[] = {
        {"BackColor", [](bkCProgModel& m) { m.setBackColor(m.BackColor()); }},
        {"BorderColor", [](bkCProgModel& m) { m.setBorderColor(m.BorderColor()); }},
        {"Tricolor", [](bkCProgModel& m) { m.setTricolor(m.Tricolor()); }},
        {"Fade", [](bkCProgModel& m) { m.setFade(m.Fade()); }},
        {"Value", [](bkCProgModel& m) { m.setValue(m.Value()); }},
        {"Border", [](bkCProgModel& m) { m.setBorder(m.Border()); }},
        {"MidColor", [](bkCProgModel& m) { m.setMidColor(m.MidColor()); }},
        {"EndColor", [](bkCProgModel& m) { m.setEndColor(m.EndColor()); }},
        {"TextColor", [](bkCProgModel& m) { m.setTextColor(m.TextColor()); }},
        {"CircleColor", [](bkCProgModel& m) { m.setCircleColor(m.CircleColor()); }},
        {"StartColor", [](bkCProgModel& m) { m.setStartColor(m.StartColor()); }},
        {"OffsetAngle", [](bkCProgModel& m) { m.setOffsetAngle(m.OffsetAngle()); }},
        {"Clockwise", [](bkCProgModel& m) { m.setClockwise(m.Clockwise()); }},
        {"Min", [](bkCProgModel& m) { m.setMin(m.Min()); }},
        {"Max", [](bkCProgModel& m) { m.setMax(m.Max()); }},
        {"ShowZeroLine", [](bkCProgModel& m) { m.setShowZeroLine(m.ShowZeroLine()); }},
        {"Gradient", [](bkCProgModel& m) { m.setGradient(m.Gradient()); }},
        {"Font", [](bkCProgModel& m) { m.setFont(m.Font()); }},
        {"ShowValue", [](bkCProgModel& m) { m.setShowValue(m.ShowValue()); }},
    };
    for (const auto& [name, set] : rows)
        QTest::newRow(name) << set << QString::fromLatin1(name);
}

void TestBkCProgModel::everySetRepaintsThenNotifies()
{
    QFETCH(Setter, set);
    QFETCH(QString, property);
    bkCProgModel m;
    EventLog log(m);
    set(m);
    QCOMPARE(log.events, QStringList({QStringLiteral("repaint"), QStringLiteral("changed:") + property}));
}

// The gauge is 65 x 57, so half the smaller side is 28. setBorderWidth repaints twice but notifies
// once.
void TestBkCProgModel::borderWidthRecomputesGeometryAndRepaintsTwice()
{
    bkCProgModel m;
    m.resize(65, 57);
    qint16 radiusSeen = -1;
    m.setRepaintHandler([&] { radiusSeen = m.radius(); });
    EventLog log(m);
    m.setBorderWidth(4);
    QCOMPARE(log.events, QStringList({QStringLiteral("repaint"), QStringLiteral("repaint"),
                                      QStringLiteral("changed:BorderWidth")}));
    // The repaint already sees the ring 4 wide: 28 - (4 + 1) \ 2.
    QCOMPARE(radiusSeen, qint16(26));
}

// A handler belongs to the object passed as its owner: only that owner can clear it, and once the
// owner is deleted Repaint no longer calls it.
void TestBkCProgModel::repaintReachesOnlyALiveOwnersHandler()
{
    bkCProgModel m;
    m.Repaint(); // nothing installed: nothing to call

    int calls = 0;
    auto* owner = new QObject;
    m.setRepaintHandler([&] { ++calls; }, owner);
    // A Value set calls the handler once, through Repaint.
    m.setValue(5);
    QCOMPARE(calls, 1);

    QObject stranger;
    m.clearRepaintHandler(&stranger); // not the stranger's to remove
    m.Repaint();
    QCOMPARE(calls, 2);

    delete owner;
    m.Repaint();
    QCOMPARE(calls, 2);
}

// Rows give the outer size, the inner size the geometry comes from, the border width and the
// expected centre and radius.
void TestBkCProgModel::geometryFollowsTheSize_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("radius");
    QTest::newRow("hero gauge") << QSize(65, 57) << QSize(65, 57) << 1 << QPoint(32, 28) << 27;
    QTest::newRow("enemy gauge") << QSize(33, 33) << QSize(33, 33) << 1 << QPoint(16, 16) << 15;
    QTest::newRow("taller than wide") << QSize(40, 90) << QSize(40, 90) << 1 << QPoint(20, 45) << 19;
    QTest::newRow("border 3 takes 2") << QSize(65, 57) << QSize(65, 57) << 3 << QPoint(32, 28) << 26;
    QTest::newRow("framed surface") << QSize(69, 61) << QSize(65, 57) << 1 << QPoint(32, 28) << 27;
}

void TestBkCProgModel::geometryFollowsTheSize()
{
    QFETCH(QSize, outer);
    QFETCH(QSize, inner);
    QFETCH(int, borderWidth);
    QFETCH(QPoint, centre);
    QFETCH(int, radius);
    bkCProgModel m;
    m.resize(200, 200); // room for a wide border
    m.setBorderWidth(qint16(borderWidth));
    EventLog log(m);
    m.resize(outer.width(), outer.height(), inner.width(), inner.height());
    QCOMPARE(QPoint(m.centreX(), m.centreY()), centre);
    QCOMPARE(m.radius(), qint16(radius));
    QCOMPARE(log.events, QStringList{QStringLiteral("repaint")});
}

// Colours are read a byte at a time. At 0.25, halfway from start 0x0000C0 to mid 0x00FFFF, the low
// byte is (192 + 255) / 2 and the middle one 255 / 2. With two colours, 0.75 of the way from start
// to end gives 192 x 0.25 = 48 (0x30) and 192 x 0.75 = 144 (0x90). t is held to [0, 1].
void TestBkCProgModel::fadeColorBlendsAndRoundsHalfToEven_data()
{
    QTest::addColumn<bool>("tricolor");
    QTest::addColumn<float>("t");
    QTest::addColumn<quint32>("color");
    QTest::newRow("0 is start") << true << 0.0f << 0x0000C0u;
    // 223.5 and 127.5 go to the even neighbours.
    QTest::newRow("0.25 halfway to mid") << true << 0.25f << 0x0080E0u;
    QTest::newRow("0.5 is mid") << true << 0.5f << 0x00FFFFu;
    QTest::newRow("1 is end") << true << 1.0f << 0x00C000u;
    QTest::newRow("below 0 holds start") << true << -0.5f << 0x0000C0u;
    QTest::newRow("above 1 holds end") << true << 1.5f << 0x00C000u;
    QTest::newRow("two colours at 0.5") << false << 0.5f << 0x006060u;
    QTest::newRow("two colours at 0.75") << false << 0.75f << 0x009030u;
}

void TestBkCProgModel::fadeColorBlendsAndRoundsHalfToEven()
{
    QFETCH(bool, tricolor);
    QFETCH(float, t);
    QFETCH(quint32, color);
    bkCProgModel m;
    m.setTricolor(tricolor);
    QCOMPARE(m.FadeColor(t), color);
}

// At t = 1 the first colour comes back whole and at t = 0 the second does, so t weights the first
// colour.
void TestBkCProgModel::blendColorReturnsEndsUnchangedAndMixesLowBytes()
{
    // Halves: 0.5 -> 0, 1.5 -> 2, 127.5 -> 128 in the three channels.
    QCOMPARE(bkCProgModel::BlendColor(0.5f, 0xFF0301u, 0x000000u), 0x800200u);
    QCOMPARE(bkCProgModel::BlendColor(1.0f, 0x8000000Fu, 0u), 0x8000000Fu);
    QCOMPARE(bkCProgModel::BlendColor(0.0f, 0u, 0x8000000Fu), 0x8000000Fu);
    // A system colour code in between mixes its low bytes only.
    QCOMPARE(bkCProgModel::BlendColor(0.5f, 0x8000000Fu, 0u), 0x000008u);
}

// A gauge with every default saves an empty map.
void TestBkCProgModel::defaultGaugeSavesNothing()
{
    const bkCProgModel m;
    QVERIFY(m.save().isEmpty());
}

// The resize gives a radius first, so the border width of 2 is kept rather than clamped.
void TestBkCProgModel::saveWritesChangedValuesInWriteOrder()
{
    bkCProgModel m;
    bkCProgFont font = m.Font();
    font.bold = true;
    m.setBackColor(1);
    m.setTricolor(false);
    m.setFade(true);
    m.resize(100, 100);
    m.setBorderWidth(2);
    m.setBorderColor(2);
    m.setBorder(false);
    m.setStartColor(3);
    m.setMidColor(4);
    m.setEndColor(5);
    m.setCircleColor(6);
    m.setTextColor(7);
    m.setOffsetAngle(8);
    m.setClockwise(false);
    m.setMax(90);
    m.setMin(9);
    m.setValue(10);
    m.setShowZeroLine(true);
    m.setGradient(false);
    m.setFont(font);
    m.setShowValue(false);

    QStringList keys;
    for (const auto& entry : m.saveOrdered())
        keys << entry.first;
    // Min is written before Max, though read after it.
    const QStringList order = {"BackColor", "Tricolor", "Fade", "BorderWidth", "BorderColor", "Border",
                               "StartColor", "MidColor", "EndColor", "CircleColor", "TextColor",
                               "OffsetAngle", "Clockwise", "Min", "Max", "Value", "ShowZeroLine",
                               "Gradient", "Font", "ShowValue"};
    QCOMPARE(keys, order);

    // Once Min and Value are back at their default of 0, save() leaves both keys out again.
    m.setMin(0);
    m.setValue(0);
    QVERIFY(!m.save().contains(QStringLiteral("Value")));
    QVERIFY(!m.save().contains(QStringLiteral("Min")));
}

// The round trip covers a system-colour MidColor, a Value above the default maximum, and every
// field of a non-default font.
void TestBkCProgModel::saveAndLoadRoundTrip()
{
    bkCProgModel a;
    a.resize(100, 100);
    a.setBorderWidth(3);
    a.setBorderColor(0xFFFFFF);
    a.setCircleColor(0x112233);
    a.setMidColor(0x8000000D);
    a.setOffsetAngle(270);
    a.setClockwise(false);
    a.setMax(200);
    a.setValue(150);
    a.setFade(true);
    bkCProgFont font;
    font.name = QStringLiteral("DejaVu Sans");
    font.size = 12;
    font.weight = 700;
    font.charset = 0;
    font.italic = true;
    a.setFont(font);
    a.setShowValue(false);

    bkCProgModel b;
    b.load(a.save());
    QCOMPARE(b.save(), a.save());
    QCOMPARE(b.BorderWidth(), qint16(3));
    QCOMPARE(b.MidColor(), 0x8000000Du);
    QCOMPARE(b.Value(), 150);
    QCOMPARE(b.Font(), font);
    QVERIFY(!b.ShowValue());
}

// A load sets every key the map lacks back to its default, so loading two keys over a
// far-from-default gauge leaves only those two to save.
void TestBkCProgModel::missingKeysLoadAsDefaults()
{
    bkCProgModel m;
    m.load(shownGauge(QStringLiteral("prgStrong"), 15)); // far from the defaults
    m.load({{QStringLiteral("Value"), 100}, {QStringLiteral("OffsetAngle"), 45}});
    QCOMPARE(m.Value(), 100);
    QCOMPARE(m.OffsetAngle(), 45);

    QVariantMap rest = m.save();
    rest.remove(QStringLiteral("Value"));
    rest.remove(QStringLiteral("OffsetAngle"));
    QVERIFY2(rest.isEmpty(), qPrintable(QStringList(rest.keys()).join(u' ')));
}

// load stores values as given, bypassing the setters' clamps: a Value above Max, a negative Min,
// 720 degrees, a zero border.
void TestBkCProgModel::loadingStoresWithoutValidation()
{
    bkCProgModel m;
    m.resize(65, 57);
    m.load({{QStringLiteral("Max"), 100}, {QStringLiteral("Value"), 500},
            {QStringLiteral("Min"), -7}, {QStringLiteral("OffsetAngle"), 720},
            {QStringLiteral("BorderWidth"), 0}});
    QCOMPARE(m.Value(), 500);
    QCOMPARE(m.Min(), -7);
    QCOMPARE(m.OffsetAngle(), 720);
    QCOMPARE(m.BorderWidth(), qint16(0));
    // Nor does loading recompute the geometry; the host's sizing does.
    QCOMPARE(m.radius(), qint16(27));
}

// The handler records Value and ShowValue when the load's Font set repaints.
void TestBkCProgModel::loadingSetsFontAfterEarlierKeys()
{
    bkCProgModel m;
    int valueSeen = -1;
    bool showValueSeen = false;
    m.setRepaintHandler([&] {
        valueSeen = m.Value();
        showValueSeen = m.ShowValue();
    });
    EventLog log(m);
    m.load({{QStringLiteral("Value"), 42}, {QStringLiteral("ShowValue"), false}});
    // The Font set is the load's one repaint: Value is read before it,
    // ShowValue after.
    QCOMPARE(log.events, QStringList({QStringLiteral("repaint"), QStringLiteral("changed:Font")}));
    QCOMPARE(valueSeen, 42);
    QVERIFY(showValueSeen);
    QVERIFY(!m.ShowValue());
}

// Each row gives an instance's colours and its two display flags.
void TestBkCProgModel::gameInstancesLoadAsStored_data()
{
    QTest::addColumn<QString>("instance");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<quint32>("mid");
    QTest::addColumn<quint32>("end");
    QTest::addColumn<bool>("showValue");
    QTest::addColumn<bool>("showZeroLine");
    const quint32 white = 0xFFFFFF, red = 0x0000FF, green = 0x00C000;
    QTest::newRow("prgHealth") << QStringLiteral("prgHealth") << red << 0x00FFFFu << green << true << false;
    QTest::newRow("prgStrong") << QStringLiteral("prgStrong") << green << 0x00FFFFu << red << true << true;
    QTest::newRow("prgMHealth") << QStringLiteral("prgMHealth") << white << white << white << false << false;
    QTest::newRow("prgBoss") << QStringLiteral("prgBoss") << white << white << white << false << false;
}

// gaugeLook gives the stored map for a named instance and an empty map for any name it lacks.
void TestBkCProgModel::gameInstancesLoadAsStored()
{
    QFETCH(QString, instance);
    QFETCH(quint32, start);
    QFETCH(quint32, mid);
    QFETCH(quint32, end);
    QFETCH(bool, showValue);
    QFETCH(bool, showZeroLine);

    bkCProgModel m;
    m.load(gaugeLook(instance));
    QCOMPARE(m.StartColor(), start);
    QCOMPARE(m.MidColor(), mid);
    QCOMPARE(m.EndColor(), end);
    // The numbers are the game's, not the look's.
    QCOMPARE(m.Max(), 100);
    QCOMPARE(m.Value(), 0);
    QCOMPARE(m.ShowValue(), showValue);
    QCOMPARE(m.ShowZeroLine(), showZeroLine);
    // Shared by all four.
    QCOMPARE(m.BackColor(), 0u);
    QCOMPARE(m.CircleColor(), 0u);
    QCOMPARE(m.BorderColor(), 0xFFFFFFu);
    QCOMPARE(m.OffsetAngle(), 45);
    QCOMPARE(m.Min(), 0);
    QCOMPARE(m.Font(), bkCProgFont::ambient());
    QVERIFY(m.Border() && m.Tricolor() && m.Gradient() && m.Clockwise() && !m.Fade());
    QCOMPARE(m.BorderWidth(), qint16(1));

    QVERIFY(gaugeLook(QStringLiteral("prgNobody")).isEmpty());
}

// The desktop and the browser draw from the same look: a new gauge's must be
// the shared one, and one that saves nothing must have nothing to save.
void TestBkCProgModel::newGaugeHasTheSharedLook()
{
    // A new gauge's look equals a default GaugeLook and its font the default GaugeFont; a default
    // look stores to an empty map.
    bkCProgModel m;
    QVERIFY(m.look() == GaugeLook());
    QCOMPARE(m.Font(), bkCProgFont::fromGaugeFont(GaugeFont()));
    QVERIFY(bkCProgModel::stored(GaugeLook()).isEmpty());

    // The look follows the font as set.
    bkCProgFont font = bkCProgFont::ambient();
    font.name = QStringLiteral("DejaVu Serif");
    font.italic = true;
    m.setFont(font);
    QVERIFY(m.look().Font == font.toGaugeFont());
    QCOMPARE(m.look().Font.name, std::string("DejaVu Serif"));
}

// Each property of the look, changed alone, is stored and loaded back: a
// property the persisted set leaves out would be drawn one way on the
// desktop and another in the browser.
void TestBkCProgModel::everyLookPropertySurvivesStoring_data()
{
    QTest::addColumn<LookEdit>("edit");
    const std::pair<const char*, LookEdit> rows[] = {
        {"BackColor", [](GaugeLook& l) { l.BackColor = 0x123456; }},
        {"Tricolor", [](GaugeLook& l) { l.Tricolor = false; }},
        {"Fade", [](GaugeLook& l) { l.Fade = true; }},
        {"BorderWidth", [](GaugeLook& l) { l.BorderWidth = 4; }},
        {"BorderColor", [](GaugeLook& l) { l.BorderColor = 0x00FF00; }},
        {"Border", [](GaugeLook& l) { l.Border = false; }},
        {"StartColor", [](GaugeLook& l) { l.StartColor = 0x010203; }},
        {"MidColor", [](GaugeLook& l) { l.MidColor = 0x040506; }},
        {"EndColor", [](GaugeLook& l) { l.EndColor = 0x070809; }},
        {"CircleColor", [](GaugeLook& l) { l.CircleColor = 0x0A0B0C; }},
        {"TextColor as a system colour", [](GaugeLook& l) { l.TextColor = 0x80000005; }},
        {"OffsetAngle", [](GaugeLook& l) { l.OffsetAngle = 200; }},
        {"Clockwise", [](GaugeLook& l) { l.Clockwise = false; }},
        {"Max", [](GaugeLook& l) { l.Max = 250; }},
        {"Min", [](GaugeLook& l) { l.Min = 7; }},
        {"Value outside the range", [](GaugeLook& l) { l.Value = -3; }},
        {"ShowZeroLine", [](GaugeLook& l) { l.ShowZeroLine = true; }},
        {"Gradient", [](GaugeLook& l) { l.Gradient = false; }},
        {"ShowValue", [](GaugeLook& l) { l.ShowValue = false; }},
        {"font name", [](GaugeLook& l) { l.Font.name = "DejaVu Sans"; }},
        {"font name in Cyrillic", [](GaugeLook& l) { l.Font.name = "Шрифт"; }},
        {"font size", [](GaugeLook& l) { l.Font.size = 12.5; }},
        {"font weight", [](GaugeLook& l) { l.Font.weight = 600; }},
        {"font charset", [](GaugeLook& l) { l.Font.charset = 0; }},
        {"font bold", [](GaugeLook& l) { l.Font.bold = true; }},
        {"font italic", [](GaugeLook& l) { l.Font.italic = true; }},
        {"font underline", [](GaugeLook& l) { l.Font.underline = true; }},
        {"font strikethrough", [](GaugeLook& l) { l.Font.strikethrough = true; }},
    };
    for (const auto& [name, edit] : rows)
        QTest::newRow(name) << edit;
}

// The edit moves the look off its defaults, so the stored map cannot be empty. Loading it must
// rebuild the same look, and saving must give the same map back.
void TestBkCProgModel::everyLookPropertySurvivesStoring()
{
    QFETCH(LookEdit, edit);
    GaugeLook look;
    edit(look);
    const QVariantMap stored = bkCProgModel::stored(look);
    QVERIFY(!stored.isEmpty());
    bkCProgModel m;
    m.load(stored);
    QVERIFY2(m.look() == look, qPrintable(QStringList(stored.keys()).join(QLatin1Char(' '))));
    QCOMPARE(m.save(), stored);
}

void TestBkCProgModel::screenGaugesLoadAsTheSharedTable_data()
{
    QTest::addColumn<QString>("instance");
    for (const char* name : {"prgHealth", "prgStrong", "prgMHealth", "prgBoss"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// screenLook answers for each of the four screen gauges, and the model loaded from gaugeLook must
// match it field for field.
void TestBkCProgModel::screenGaugesLoadAsTheSharedTable()
{
    QFETCH(QString, instance);
    const std::optional<GaugeLook> shared = screenLook(instance.toStdString());
    QVERIFY(shared);
    bkCProgModel m;
    m.load(gaugeLook(instance));
    QVERIFY(m.look() == *shared);
}

// Runs without a GUI application: no widget is shown here.
QTEST_GUILESS_MAIN(TestBkCProgModel)
#include "tst_bkcprogmodel.moc"
