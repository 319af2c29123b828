// The whole game, from "новая игра" to the victory epilogue, in one script
// through the replay tool: the way through (support/way.h) with the state
// after every stage, each held against the screen the way says it shows,
// and values besides where a stage changes them.

#include <support/strings.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <support/replayrun.h>
#include <support/wayscript.h>

namespace {

// Follows a dotted path one key at a time, so "vars.kills" reads state["vars"]["kills"]. A missing
// key gives an undefined value, and it stays undefined for the rest of the path.
QJsonValue at(const QJsonObject& state, const QString& path)
{
    QJsonValue v = state;
    for (const QString& key : path.split(QLatin1Char('.')))
        v = v.toObject().value(key);
    return v;
}

// A JSON array as strings; an element that is not a string becomes an empty string.
QStringList strings(const QJsonValue& array)
{
    QStringList out;
    for (const QJsonValue& v : array.toArray())
        out << v.toString();
    return out;
}

// The shown text of each word, converted to QString, so it compares with the JSON item lists.
QStringList words(const std::vector<const Text*>& list)
{
    QStringList out;
    for (const Text* word : list)
        out << qstr(shown(word));
    return out;
}

// What a stage adds to the way: commands played before its state is taken,
// and values the state must show besides the screen, by a dotted JSON path.
struct Extra
{
    // Played after the stage's way steps and before its "state".
    QStringList commands;
    QList<std::pair<QString, QJsonValue>> values;
};

// A stage without an entry here gets an empty Extra from QMap::value, so only the screen is
// checked for it.
QMap<way::Stage, Extra> extras()
{
    using namespace way;
    return {
        {Cell, {{}, {{"rank", "заключённый"}}}},
        {CellClosed, {{}, {{"rank", "жулик"}}}},
        {SecondFloor, {{}, {{"vars.kills", 2}, {"vars.hasPistol", true}}}},
        {Surveillance, {{}, {{"vars.kills", 4}, {"visible.imgGem4", true}, {"enabled.cmdSave", true}}}},
        {Niche, {{}, {{"enabled.cmdSave", false}}}},
        {BackOnSecondFloor, {{}, {{"vars.workersFooled", true}}}},
        {ThirdFloor, {{}, {{"enabled.cmdSave", true}}}},
        {FightingMutant, {{}, {{"obj.text", "куда бить/стрелять"}, {"vars.hasPistol", false}, {"enabled.cmdSave", false}}}},
        {MutantDead, {{}, {{"vars.kills", 5}, {"gauges.prgMHealth.value", 0}, {"gauges.prgHealth.value", 100}}}},
        {Laboratory, {{}, {{"vars.hasPistol", true}}}},
        // One tick of the bomb: its picture moves on.
        {CrystalTaken, {{"tick 1"}, {{"visible.imgGem2", true}, {"visible.imgGem3", true}, {"gauges.prgStrong.value", 100},
                                     {"tmrNuke.enabled", true}, {"nukePicture", 2}}}},
        {FightingGeneral, {{}, {{"tmrNuke.interval", 100}, {"obj.text", "куда бить/стрелять"}, {"act.text", "чем бить/стрелять"}}}},
        {Office, {{}, {{"vars.kills", 6}, {"rank", "уничтожитель"}, {"enabled.cmdSave", true}}}},
        {Hangar, {{}, {{"visible.imgGem5", true}, {"visible.imgGem6", true}, {"gauges.prgHealth.max", 1000},
                       {"gauges.prgHealth.value", 1000}, {"enabled.cmdSave", false}}}},
        {Space, {{}, {{"tmrNuke.enabled", false}, {"visible.picNuke", false}, {"lblPHealth.width", 2100}}}},
        {Victory, {{}, {{"enabled.cmdExe", false}, {"enabled.cmbObj", false}, {"enabled.cmbExe", false},
                        {"enabled.cmdSave", false}, {"enabled.cmdLoad", true}, {"lblPHealth.width", 0}}}},
    };
}

} // namespace

class TestWholeGame : public QObject
{
    Q_OBJECT
private slots:
    void theWholeGamePlaysToVictory()
    {
        const std::vector<std::string> steps = way::scriptLines(false);
        // scriptLines gives one string per step it can play; a shorter list means the way stops
        // before its end.
        QCOMPARE(steps.size(), std::size(way::steps));
        const QMap<way::Stage, Extra> extra = extras();
        QByteArray script = "new\n";
        // State i belongs to stage i, from Cell at 0. Stage s is reached by steps[s - 1], and Cell
        // by "new" alone.
        for (int s = way::Cell; s <= way::last; ++s) {
            if (s > way::Cell)
                script += QByteArray::fromStdString(steps[std::size_t(s - 1)]);
            for (const QString& command : extra.value(way::Stage(s)).commands)
                script += command.toUtf8() + '\n';
            script += "state\n";
        }

        QTemporaryDir config;
        const ReplayRun run = runReplay(script, config);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.states.size(), qsizetype(way::last) + 1);

        // Each stage shows exactly one of these pictures: the member equal to screen.shows must be
        // visible and every other one hidden.
        const std::pair<const char*, Shown Game::*> pictures[] = {
            {"picGame", &Game::picGame}, {"picMutant", &Game::picMutant}, {"picBoss", &Game::picBoss},
            {"picPirat", &Game::picPirat}, {"picVictory", &Game::picVictory}, {"picGameOver", &Game::picGameOver}};
        for (int i = 0; i < run.states.size(); ++i) {
            const way::Stage stage = way::Stage(i);
            const way::Screen screen = way::screenAt(stage);
            const QJsonObject s = run.states.at(i);
            const QString where = QString::fromLatin1(way::name(stage));
            QVERIFY2(!s.isEmpty(), qPrintable(where));
            QCOMPARE(s.value("place").toString(), qstr(shown(screen.place)));
            QCOMPARE(s.value("picture").toString(), qstr(screen.picture));
            QCOMPARE(strings(at(s, "obj.items")), words(screen.objects));
            QCOMPARE(strings(at(s, "act.items")), words(screen.actions));
            for (const auto& [name, member] : pictures)
                QVERIFY2(at(s, QStringLiteral("visible.") + QLatin1String(name)).toBool() == (member == screen.shows),
                         qPrintable(where + QLatin1String(": ") + QLatin1String(name)));
            for (const auto& [path, value] : extra.value(stage).values)
                QVERIFY2(at(s, path) == value, qPrintable(where + ": " + path + " is " +
                                                          QString::fromUtf8(QJsonDocument(QJsonArray{at(s, path)}).toJson(QJsonDocument::Compact))));
            if (stage == way::Victory) {
                // The epilogue alone: two paragraphs, no separator line.
                const QString log = s.value("log").toString();
                // One CRLF means two paragraphs and nothing from earlier play left in the log.
                QCOMPARE(log.count(QStringLiteral("\r\n")), 1);
                QVERIFY(!log.contains(QString(70, QLatin1Char('-'))));
                QVERIFY(log.size() > 200);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestWholeGame)
#include "tst_wholegame.moc"
