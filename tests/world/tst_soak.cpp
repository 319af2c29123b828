// Random play, a few hundred thousand commands: random picks, typed junk,
// saves, loads, bomb ticks and new games, part of the time following a
// guide that leads to every scene of the world, then to the victory. The
// guide knows no place: it reads a map the search made by playing the world
// (support/explore.h). After every command the screen must still make
// sense.

#include "worldfixture.h"

#include <support/explore.h>
#include <support/memorystore.h>
#include <support/strings.h>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace fixture;

namespace {

// The world's scenes, every one a goal of the guide.
std::vector<const world::Scene*> allScenes()
{
    // Copies world::scene::all in its own order, so an index into the seen flags below means the
    // same scene as that index here.
    return {std::begin(world::scene::all), std::end(world::scene::all)};
}

// Builds zero to eleven characters, since bounded(0, 12) excludes 12. They are drawn from Cyrillic
// and Latin letters, digits, quotes, slashes, a tab, a no-break space and an em dash. The draws
// are made even when the string is then replaced, so the generator's sequence does not depend on
// that choice.
QString junk(QRandomGenerator& rng)
{
    static const QString alphabet = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяABCxyz 0123-/\\\"'%\t\u00a0\u2014");
    QString s;
    const int n = rng.bounded(0, 12);
    for (int i = 0; i < n; ++i)
        s += alphabet.at(rng.bounded(alphabet.size()));
    if (rng.bounded(4) == 0) // now and then an item of the other list, or a placeholder
        s = rng.bounded(2) ? QStringLiteral("объект") : QStringLiteral("голова");
    return s;
}

// What must hold after any command; "" when it does.
QString broken(const Game& g)
{
    // Each gauge is checked against its own Min and Max, and the first one out of range is
    // reported by name.
    const std::pair<const char*, const GaugeValue*> gauges[] = {
        {"prgHealth", &g.prgHealth}, {"prgStrong", &g.prgStrong}, {"prgMHealth", &g.prgMHealth}, {"prgBoss", &g.prgBoss}};
    for (const auto& [name, gauge] : gauges)
        if (gauge->Value() < gauge->Min() || gauge->Value() > gauge->Max())
            return QStringLiteral("%1 = %2 outside %3..%4").arg(QLatin1String(name)).arg(gauge->Value()).arg(gauge->Min()).arg(gauge->Max());

    // A box's text is sound if it is one of its items. Otherwise it must be a placeholder: an
    // enabled box must show the one that matches whether a fight is on screen, and a disabled box
    // may show either.
    auto listOk = [&g](const ComboBox& box, const QString& normal, const QString& fight) {
        if (box.holds(box.text))
            return true;
        if (!box.enabled) // frozen by an ending as it stood
            return qstr(box.shownText()) == normal || qstr(box.shownText()) == fight;
        return qstr(box.shownText()) == (g.fightShown() ? fight : normal);
    };
    if (!listOk(g.cmbObj, shownQ(world::list::object), shownQ(world::list::fightObject)))
        return QStringLiteral("object text \"%1\" in %2").arg(qstr(g.cmbObj.shownText()), shownQ(g.lblPlace));
    if (!listOk(g.cmbExe, shownQ(world::list::action), shownQ(world::list::fightAction)))
        return QStringLiteral("action text \"%1\" in %2").arg(qstr(g.cmbExe.shownText()), shownQ(g.lblPlace));

    // The visibility flags add up as 0 or 1, so the sum counts the big pictures shown; exactly one
    // is allowed at any time.
    const int pictures = g.picGame.visible + g.picMutant.visible + g.picBoss.visible + g.picPirat.visible
        + g.picVictory.visible + g.picGameOver.visible;
    if (pictures != 1)
        return QStringLiteral("%1 pictures shown in %2").arg(pictures).arg(shownQ(g.lblPlace));
    // An ending must leave nothing playable: execute, save and both lists are all disabled.
    if (g.picGameOver.visible || g.picVictory.visible) {
        if (g.cmdExe.enabled || g.cmdSave.enabled || g.cmbObj.enabled || g.cmbExe.enabled)
            return QStringLiteral("an ending still offers play in %1").arg(shownQ(g.lblPlace));
    }
    // Load and menu stay enabled on every screen, endings included, so the soak can always get
    // out.
    if (!g.cmdLoad.enabled || !g.cmdMenu.enabled)
        return QStringLiteral("load or menu disabled");
    if (g.hitRoll < 0 || g.hitRoll > 10 || g.enemyMove < 0 || g.enemyMove > 30)
        return QStringLiteral("a roll out of range");
    if (g.mutantHealth < 0 || g.mutantHealth > 100 || g.kills < 0 || g.kills > 6 + 100000)
        return QStringLiteral("a counter out of range");
    // The pirate's bar is full at 2100 and each hit takes off 300, so eight hits give 2100 - 8*300
    // = -300. That is the lowest width a game that ended in victory can keep.
    if (g.lblPHealth.width > 2100.0f || g.lblPHealth.width < -300.0f)
        return QStringLiteral("the pirate's bar is %1").arg(double(g.lblPHealth.width));
    return QString();
}

} // namespace

// The two slots share the search map's contract: the first proves it on a quiet game, and the
// second leans on it during noisy play.
class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    // Every scene of the world can be reached from a new game, and the
    // game won: what the guide below relies on. Followed alone in a game of
    // its own, with dice every enemy misses, the guide shows every scene
    // and wins.
    void theSearchReachesEveryScene()
    {
        const std::vector<const world::Scene*> scenes = allScenes();
        const explore::Map map(world::newGame, scenes);
        // Prints the number of situations the search explored.
        qInfo("%zu situations", map.size());
        QVERIFY(map.complete());
        // Fails on the first scene the map cannot reach, naming its place and its first object.
        for (const world::Scene* scene : map.unreached())
            QFAIL(qPrintable(QStringLiteral("no way to the scene of \"%1\" with %2").arg(shownQ(scene->place),
                                                                                 shownQ(scene->objects.front()))));
        QVERIFY(map.victoryReached());

        explore::Dice dice(5);
        MemoryStore store;
        const std::unique_ptr<Game> g = world::newGame(dice, store);
        std::vector<bool> seen(scenes.size(), false);
        // The loop stops when execute is disabled, which only an ending does, or after 2000
        // presses as a guard against a guide that runs in circles.
        for (int press = 0; press < 2000 && g->cmdExe.enabled; ++press) {
            // Scenes are marked before the guide is asked, so it always steers toward one still
            // unseen, and once all are seen, toward the victory.
            for (std::size_t s = 0; s < scenes.size(); ++s)
                seen[s] = seen[s] || explore::shows(*g, *scenes[s]);
            const std::optional<explore::Move> move = map.guide(*g, seen);
            QVERIFY2(move, qPrintable(shownQ(g->place())));
            QVERIFY(g->chooseObj(*move->object) && g->chooseAct(*move->action));
            dice.press();
            g->clickExe();
        }
        // The loop must have ended on the victory and not on a defeat, with no scene left unseen.
        QVERIFY(g->picVictory.visible);
        QCOMPARE(std::count(seen.begin(), seen.end(), false), 0);
    }

    void randomPlayKeepsTheScreenSound()
    {
        // GRAX_SOAK_COMMANDS overrides the count of 300000. A value that does not parse reads as
        // 0, which runs nothing, and any count under 100000 skips the coverage checks at the end.
        const int commands = qEnvironmentVariableIsSet("GRAX_SOAK_COMMANDS") ? qEnvironmentVariableIntValue("GRAX_SOAK_COMMANDS") : 300000;
        const std::vector<const world::Scene*> scenes = allScenes();
        const explore::Map map(world::newGame, scenes);
        // Fixed seeds for the command picker and for the game's dice make a failing run repeat
        // exactly.
        QRandomGenerator rng(4242);
        World w;
        w.random.reseed(777);
        // This is the chance that a command falling past the fixed bands follows the guide instead
        // of a random pick.
        double guidance = 0.9;
        QSet<QString> placesSeen;
        std::vector<bool> scenesSeen(scenes.size(), false);
        int victories = 0, defeats = 0, saves = 0, loads = 0;
        bool ended = false;

        for (int i = 0; i < commands; ++i) {
            Game& g = w.g();
            // A roll of 0..999 chooses the command. Under 2 starts a new game, under 25 loads,
            // under 45 saves, under 90 ticks the bomb and under 110 types junk. After an ending,
            // new games widen to under 60 and loads to under 120, so a frozen ending screen is
            // left soon.
            const int dice = rng.bounded(1000);
            QString what;
            if (dice < 2 || (ended && dice < 60)) {
                what = QStringLiteral("new");
                w.game = world::newGame(w.random, w.store);
                static const double levels[] = {0.0, 0.5, 0.9, 0.97, 1.0};
                // Each new game draws a fresh guidance level, from never guided to always guided.
                guidance = levels[rng.bounded(5)];
            } else if (dice < 25 || (ended && dice < 120)) {
                what = QStringLiteral("load");
                g.clickLoad();
                ++loads;
            } else if (dice < 45) {
                what = QStringLiteral("save");
                g.clickSave();
                ++saves;
            } else if (dice < 90) {
                what = QStringLiteral("tick");
                g.tickNuke();
            } else if (dice < 110) {
                what = QStringLiteral("type");
                rng.bounded(2) ? g.typeObj(utf8(junk(rng))) : g.typeAct(utf8(junk(rng)));
            } else if (rng.generateDouble() < guidance) {
                const std::optional<explore::Move> move = map.guide(g, scenesSeen);
                what = QStringLiteral("guided");
                if (move) {
                    what += QLatin1Char(' ') + shownQ(move->object) + QLatin1Char('/') + shownQ(move->action);
                    g.chooseObj(*move->object);
                    g.chooseAct(*move->action);
                }
                g.clickExe();
            } else if (dice < 400 && !g.cmbObj.shownItems().empty()) {
                what = QStringLiteral("pick object");
                g.chooseObj(g.cmbObj.shownItems().at(rng.bounded(int(g.cmbObj.shownItems().size()))));
            } else if (dice < 700 && !g.cmbExe.shownItems().empty()) {
                what = QStringLiteral("pick action");
                g.chooseAct(g.cmbExe.shownItems().at(rng.bounded(int(g.cmbExe.shownItems().size()))));
            } else {
                what = QStringLiteral("exe");
                g.clickExe();
            }

            // The game is fetched again because a new game replaces w.game, which would leave g
            // pointing at the old one.
            Game& now = w.g();
            const QString fault = broken(now);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("command %1 (%2): %3").arg(i).arg(what, fault)));
            // After a save or a load, the store may hold only nothing or one of the three
            // checkpoint codes.
            if (what == QLatin1String("save") || what == QLatin1String("load")) {
                const QString slot = qstr(w.store.read());
                QVERIFY2(slot.isEmpty() || slot == qstr(world::checkpoint::code1) || slot == qstr(world::checkpoint::code2) || slot == qstr(world::checkpoint::code3),
                         qPrintable(slot));
            }
            // An ending is counted only on the command that reaches it, so later commands on the
            // same ending screen add nothing.
            const bool nowEnded = now.picGameOver.visible || now.picVictory.visible;
            if (nowEnded && !ended)
                (now.picVictory.visible ? victories : defeats)++;
            ended = nowEnded;
            placesSeen.insert(shownQ(now.lblPlace));
            for (std::size_t s = 0; s < scenes.size(); ++s)
                scenesSeen[s] = scenesSeen[s] || explore::shows(now, *scenes[s]);
        }
        qInfo("%d commands: %d victories, %d defeats, %d saves, %d loads, %lld places", commands, victories, defeats,
              saves, loads, qlonglong(placesSeen.size()));
        // The run reached every place and scene, and both endings.
        if (commands >= 100000) {
            QCOMPARE(placesSeen.size(), qsizetype(std::size(world::place::all))); // every place of the game
            QCOMPARE(std::count(scenesSeen.begin(), scenesSeen.end(), true), qsizetype(scenes.size()));
            QVERIFY(victories > 0 && defeats > 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
