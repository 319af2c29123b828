// The whole game, from "новая игра" to the victory epilogue, in one script
// through the replay tool, with the state checked at every place.

#include <support/strings.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <support/replayrun.h>

namespace {

// One stop of the way: the commands that lead there, then what the state
// must show. Items and texts of the lists, the picture shown, and a few
// values by a dotted JSON path.
struct Stop
{
    QString name;
    QStringList commands;
    QString place;
    QStringList objects;
    QStringList actions;
    QString shown; // the one of picGame, picMutant, ... that is visible
    QList<std::pair<QString, QJsonValue>> values;
};

QStringList pick(const QString& object, const QString& action, const QString& rolls = QString())
{
    QStringList c;
    if (!rolls.isEmpty())
        c << QStringLiteral("roll ") + rolls;
    return c << QStringLiteral("obj ") + object << QStringLiteral("act ") + action << QStringLiteral("exe");
}

QStringList repeat(int times, const QStringList& commands)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out += commands;
    return out;
}

QJsonValue at(const QJsonObject& state, const QString& path)
{
    QJsonValue v = state;
    for (const QString& key : path.split(QLatin1Char('.')))
        v = v.toObject().value(key);
    return v;
}

QStringList strings(const QJsonValue& array)
{
    QStringList out;
    for (const QJsonValue& v : array.toArray())
        out << v.toString();
    return out;
}

const QString best = QStringLiteral("0.999999"); // a hit for the hero, a miss for the enemy

QList<Stop> theWay()
{
    const QStringList fight8 = {"голова", "горло", "левое плечо", "правое плечо", "грудь", "пах", "левая нога", "правая нога"};
    QList<Stop> way;
    way << Stop{"cell", {"new"}, "камера", {"картофелина", "охранник", "переключатель", "портал"},
                {"бросить", "зайти", "нажать", "осмотреть", "убить"}, "picGame", {{"rank", "заключённый"}}};
    way << Stop{"first floor", pick("картофелина", "бросить") + pick("переключатель", "нажать"), "1 этаж",
                {"охранник", "переключатель", "портал"}, {}, "picGame", {{"rank", "жулик"}}};
    way << Stop{"second floor",
                pick("охранник", "убить") + pick("охранник", "убить") + pick("труп", "осмотреть") + pick("портал", "зайти"),
                "2 этаж", {"камера", "комната", "охранник", "портал"}, {}, "picGame",
                {{"vars.kills", 2}, {"vars.hasPistol", true}, {"picture", "imgPortal"}}};
    way << Stop{"surveillance room",
                pick("камера", "обмануть") + pick("охранник", "убить") + pick("труп", "осмотреть") + pick("комната", "зайти"),
                "наблюдение", {"видео-наблюдение", "главный монитор", "дверь"}, {}, "picGame",
                {{"vars.kills", 4}, {"visible.imgGem4", true}, {"enabled.cmdSave", true}}};
    way << Stop{"niche", pick("видео-наблюдение", "изменить") + pick("главный монитор", "осмотреть"), "ниша",
                {"дверь", "работники"}, {}, "picGame", {{"enabled.cmdSave", false}}};
    way << Stop{"back on the second floor", pick("работники", "обмануть"), "2 этаж", {"портал", "труп"}, {}, "picGame",
                {{"vars.workersFooled", true}}};
    way << Stop{"third floor", pick("портал", "зайти"), "3 этаж", {"коридор"}, {"идти"}, "picGame",
                {{"enabled.cmdSave", true}, {"picture", "imgLevel3"}}};
    way << Stop{"the mutant", pick("коридор", "идти", best), "битва", fight8,
                {"голова", "левый кулак", "правый кулак", "когти", "левая нога", "правая нога"}, "picMutant",
                {{"obj.text", "куда бить/стрелять"}, {"vars.hasPistol", false}, {"enabled.cmdSave", false}}};
    way << Stop{"the mutant dead", repeat(9, pick("горло", "когти", best + " " + best)) + pick("горло", "когти", best),
                "3 этаж", {"лаборатория", "пистолет", "труп"}, {"зайти", "осмотреть", "поднять"}, "picGame",
                {{"vars.kills", 5}, {"gauges.prgMHealth.value", 0}, {"gauges.prgHealth.value", 100}}};
    way << Stop{"laboratory", pick("пистолет", "поднять") + pick("лаборатория", "зайти"), "лаборатория",
                {"дверной проём", "кристалл", "труп профессора"}, {"взять", "выйти", "осмотреть"}, "picGame",
                {{"vars.hasPistol", true}, {"picture", "imgLab"}}};
    way << Stop{"crystals taken", pick("труп профессора", "осмотреть") + pick("кристалл", "взять") + QStringList{"tick 1"},
                "лаборатория", {}, {}, "picGame",
                {{"visible.imgGem2", true}, {"visible.imgGem3", true}, {"gauges.prgStrong.value", 100},
                 {"tmrNuke.enabled", true}, {"nukePicture", 2}}};
    way << Stop{"at the portal", pick("дверной проём", "выйти"), "3 этаж", {"портал"}, {"зайти", "спрятаться"}, "picGame", {}};
    way << Stop{"the general", pick("портал", "спрятаться", best), "4 этаж", fight8, {"пистолет"}, "picBoss",
                {{"tmrNuke.interval", 100}, {"obj.text", "куда бить/стрелять"}, {"act.text", "чем бить/стрелять"}}};
    way << Stop{"the office", repeat(19, pick("левая нога", "пистолет", best + " " + best)) + pick("левая нога", "пистолет", best),
                "кабинет", {"дверь", "сейф", "труп"}, {"зайти", "осмотреть", "открыть"}, "picGame",
                {{"vars.kills", 6}, {"rank", "уничтожитель"}, {"enabled.cmdSave", true}, {"picture", "imgWindow"}}};
    way << Stop{"the hangar", pick("труп", "осмотреть") + pick("сейф", "открыть") + pick("дверь", "зайти"), "ангар",
                {"ангар"}, {"улететь"}, "picGame",
                {{"visible.imgGem5", true}, {"visible.imgGem6", true}, {"gauges.prgHealth.max", 1000},
                 {"gauges.prgHealth.value", 1000}, {"enabled.cmdSave", false}, {"picture", "imgShip"}}};
    way << Stop{"space", pick("ангар", "улететь"), "космос", {"кабина"}, {"импульсный заряд"}, "picPirat",
                {{"tmrNuke.enabled", false}, {"visible.picNuke", false}, {"lblPHealth.width", 2100}}};
    way << Stop{"victory", repeat(7, pick("кабина", "импульсный заряд", "0 " + best)) + pick("кабина", "импульсный заряд", "0"),
                "космос", {}, {}, "picVictory",
                {{"enabled.cmdExe", false}, {"enabled.cmbObj", false}, {"enabled.cmbExe", false},
                 {"enabled.cmdSave", false}, {"enabled.cmdLoad", true}, {"lblPHealth.width", 0}}};
    return way;
}

} // namespace

class TestWholeGame : public QObject
{
    Q_OBJECT
private slots:
    void theWholeGamePlaysToVictory()
    {
        const QList<Stop> way = theWay();
        QByteArray script;
        for (const Stop& stop : way)
            script += (stop.commands + QStringList{"state"}).join(QLatin1Char('\n')).toUtf8() + '\n';

        QTemporaryDir config;
        const ReplayRun run = runReplay(script, config);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.states.size(), way.size());

        const QStringList pictures = {"picGame", "picMutant", "picBoss", "picPirat", "picVictory", "picGameOver"};
        for (int i = 0; i < way.size(); ++i) {
            const Stop& stop = way.at(i);
            const QJsonObject s = run.states.at(i);
            const QByteArray where = stop.name.toUtf8();
            QVERIFY2(!s.isEmpty(), where);
            QCOMPARE(s.value("place").toString(), stop.place);
            if (!stop.objects.isEmpty())
                QCOMPARE(strings(at(s, "obj.items")), stop.objects);
            if (!stop.actions.isEmpty())
                QCOMPARE(strings(at(s, "act.items")), stop.actions);
            for (const QString& p : pictures)
                QVERIFY2(at(s, "visible." + p).toBool() == (p == stop.shown), qPrintable(stop.name + ": " + p));
            for (const auto& [path, value] : stop.values)
                QVERIFY2(at(s, path) == value, qPrintable(stop.name + ": " + path + " is " +
                                                          QString::fromUtf8(QJsonDocument(QJsonArray{at(s, path)}).toJson(QJsonDocument::Compact))));
            if (stop.name == QLatin1String("victory")) {
                // The epilogue alone: two paragraphs, no separator line.
                const QString log = s.value("log").toString();
                QCOMPARE(log.count(QStringLiteral("\r\n")), 1);
                QVERIFY(!log.contains(QString(70, QLatin1Char('-'))));
                QVERIFY(log.size() > 200);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestWholeGame)
#include "tst_wholegame.moc"
