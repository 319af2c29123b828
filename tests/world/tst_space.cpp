/*
 * Tests the take-off from the hangar and the fight with the pirate in space, each starting from a
 * World fixture brought to a stage. Each test queues the dice rolls in the order the game draws
 * them, the hero's shot first and then the pirate's, presses a command, and then compares the
 * reply lines, the health gauge, the pirate's bar width and the visible pictures. Flight is a
 * World already in space with a helper for the one acting pair. Further tests cover what a
 * checkpoint load does to a fight's state, and replaying the third floor's checkpoint after the
 * take-off.
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <QtTest>

using namespace fixture;

namespace {

// The exact lines the game writes for the hero's shot and the pirate's, matched whole in the
// replies.
const QString kHit = QStringLiteral("Гракс попал зарядом по пирату.");
const QString kMissed = QStringLiteral("Гракс не успел прицелиться и промазал.");
const QString kPirateMissed = QStringLiteral("Пират промазал.");
const QString kLost = QStringLiteral("Пират разнёс на атомы истребитель Гракса и отправился на поиски новых жертв.");

// Rolls of the hero's shot: 0 to 4 hit, 5 to 10 miss.
const double shotHits = rollFor(4, 10);
// shotMisses is the lowest missing roll. pirateMisses uses 10, which the table below shows as a
// pirate miss.
const double shotMisses = rollFor(5, 10);
const double pirateMisses = rollFor(10, 10);

// A World brought to the space fight. ok records whether reaching it worked, and every test checks
// it before going on.
struct Flight : World
{
    Flight() { ok = reach(Space); }
    bool ok = false;
    // Plays the only pair that acts in space, so every shot goes through the same command.
    bool shoot() { return play(QStringLiteral("кабина"), QStringLiteral("импульсный заряд")); }
};

} // namespace

class TestSpace : public QObject
{
    Q_OBJECT
private slots:
    void takingOffStopsTheBombAndMeetsThePirate()
    {
        World w;
        QVERIFY(w.reach(Hangar));
        Game& g = w.g();
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("ангар"));
        QCOMPARE(g.picGamePicture, QStringLiteral("imgShip"));
        QCOMPARE(shownItems(g.cmbObj), QStringList{"ангар"});
        QCOMPARE(shownItems(g.cmbExe), QStringList{"улететь"});
        // In the hangar the bomb's timer still runs and its picture shows. The take-off must
        // switch off both.
        QVERIFY(g.tmrNuke.enabled && g.picNuke.visible);
        QVERIFY(w.press("ангар", "улететь"));
        QCOMPARE(mismatch(w.reply(), {QStringLiteral("Пират очень хорошо прятал хвост и двигатель, так что стрелять можно было только в лоб его кораблю."),
                                      ours, ours}), QString());
        QVERIFY(!g.tmrNuke.enabled && !g.picNuke.visible);
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("космос"));
        QVERIFY(!g.picGame.visible && g.picPirat.visible);
        QCOMPARE(shownItems(g.cmbObj), QStringList{"кабина"});
        QCOMPARE(shownItems(g.cmbExe), QStringList{"импульсный заряд"});
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::fightObject));
        QCOMPARE(qstr(g.cmbExe.shownText()), shownQ(world::list::fightAction));
        QCOMPARE(g.hitRoll, qint16(10)); // no shot was fired in this command
        // The pirate's bar starts full, at 2100.
        QCOMPARE(g.lblPHealth.width, 2100.0f);
    }

    // Placeholders or half of the pair, in either place. Each row expects no reply and no change
    // but the log.
    void onlyTheOnePairActsInTheHangarAndInSpace_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::newRow("hangar placeholders") << Hangar << "" << "";
        QTest::newRow("hangar, object only") << Hangar << "ангар" << "";
        QTest::newRow("hangar, action only") << Hangar << "" << "улететь";
        QTest::newRow("space placeholders") << Space << "" << "";
        QTest::newRow("space, object only") << Space << "кабина" << "";
        QTest::newRow("space, action only") << Space << "" << "импульсный заряд";
    }

    void onlyTheOnePairActsInTheHangarAndInSpace()
    {
        QFETCH(Stage, stage);
        QFETCH(QString, object);
        QFETCH(QString, action);
        QCOMPARE(onlyTheLogChanges(stage, object, action, {}), QString());
    }

    // The hero's shot hits on 0 to 4; the pirate answers every shot that
    // leaves his ship whole, as a top paragraph.
    void aShotAndThePiratesAnswer_data()
    {
        // damage is taken off a health of 1000, and bar is the pirate's width afterwards. For
        // example, the first row's hit at roll 0 takes 2100 to 1800, and the pirate's roll 0
        // strikes the engine for 120, leaving 880.
        QTest::addColumn<double>("shot");
        QTest::addColumn<int>("pirateRoll");
        QTest::addColumn<QString>("heroLine");
        QTest::addColumn<QString>("pirateLine");
        QTest::addColumn<int>("damage");
        QTest::addColumn<float>("bar");
        const char* engine = "Пират попал самонаводящимся импульсом в двигатель истребителя Гракса.";
        const char* cockpit = "Пират попал самонаводящимся импульсом в кабину истребителя Гракса.";
        const char* fuselage = "Пират очередью расстрелял фюзеляж истребителя Гракса.";
        QTest::newRow("hit at 0, engine") << rollFor(0, 10) << 0 << kHit << engine << 120 << 1800.0f;
        QTest::newRow("hit at 4, cockpit (1)") << shotHits << 1 << kHit << cockpit << 100 << 1800.0f;
        QTest::newRow("miss at 5, fuselage (2)") << shotMisses << 2 << kMissed << fuselage << 90 << 2100.0f;
        QTest::newRow("miss at 10, cockpit (3)") << rollFor(10, 10) << 3 << kMissed << cockpit << 100 << 2100.0f;
        QTest::newRow("hit, fuselage (4)") << shotHits << 4 << kHit << fuselage << 90 << 1800.0f;
        QTest::newRow("hit, a miss (5)") << shotHits << 5 << kHit << kPirateMissed << 0 << 1800.0f;
        QTest::newRow("hit, a miss (10)") << shotHits << 10 << kHit << kPirateMissed << 0 << 1800.0f;
    }

    void aShotAndThePiratesAnswer()
    {
        QFETCH(double, shot);
        QFETCH(int, pirateRoll);
        QFETCH(QString, heroLine);
        QFETCH(QString, pirateLine);
        QFETCH(int, damage);
        QFETCH(float, bar);
        Flight w;
        QVERIFY(w.ok);
        Game& g = w.g();
        // Two rolls are queued per shot, the hero's first and then the pirate's.
        w.random.queue({shot, rollFor(pirateRoll, 10)});
        w.setMark();
        QVERIFY(w.shoot());
        // The pirate's answer comes first in the reply and the hero's shot second.
        QCOMPARE(w.reply(), (QStringList{pirateLine, heroLine}));
        QCOMPARE(g.prgHealth.Value(), 1000 - damage);
        QCOMPARE(g.lblPHealth.width, bar);
        QCOMPARE(int(g.hitRoll), pirateRoll); // the pirate's roll overwrites the hero's
    }

    // Each hit takes 300 twips off the bar: seven hits empty it and the
    // eighth destroys the ship; the log then holds the epilogue alone.
    void theEighthHitWins()
    {
        Flight w;
        QVERIFY(w.ok);
        Game& g = w.g();
        // Each of these seven hits is paired with a pirate miss, so health stays whole. The bar
        // reaches 0 after the seventh hit while the fight and execute stay on.
        for (int hit = 1; hit <= 7; ++hit) {
            w.random.queue({shotHits, pirateMisses});
            QVERIFY(w.shoot());
            QCOMPARE(g.lblPHealth.width, 2100.0f - 300.0f * float(hit));
            QVERIFY(g.picPirat.visible && g.cmdExe.enabled);
        }
        // Only the hero's roll is queued for the eighth shot. With nothing pending afterwards, the
        // pirate drew no roll once his ship was gone.
        w.random.queue({shotHits});
        QVERIFY(w.shoot());
        QCOMPARE(w.random.pending(), 0);
        QVERIFY(g.picVictory.visible && !g.picPirat.visible && !g.picGame.visible);
        QVERIFY(!g.cmdExe.enabled && !g.cmdSave.enabled && !g.cmbObj.enabled && !g.cmbExe.enabled);
        QVERIFY(g.cmdLoad.enabled && g.cmdMenu.enabled);
        // The epilogue's two lines are separated by CRLF, and no separator shows, since nothing
        // else stands in the log.
        const QStringList epilogue = qstr(g.txtGame.text()).split(crlf);
        QCOMPARE(mismatch(epilogue, {ours, ours}), QString());
        QVERIFY(!qstr(g.txtGame.text()).contains(separator));
    }

    // The pirate's shot that takes the fighter to 0 ends nothing; the next
    // valid command loses the fighter without a shot of the hero.
    void aFighterAtZeroIsLostInTheNextCommand()
    {
        Flight w;
        QVERIFY(w.ok);
        Game& g = w.g();
        // From 100, the pirate's roll 1 strikes the cockpit for 100, per the table above, leaving
        // exactly 0.
        g.prgHealth.setValue(100);
        w.random.queue({shotMisses, rollFor(1, 10)});
        QVERIFY(w.shoot());
        QCOMPARE(g.prgHealth.Value(), 0);
        QVERIFY(g.cmdExe.enabled && g.picPirat.visible);

        w.random.queue({shotHits});
        QVERIFY(w.press("кабина", "импульсный заряд"));
        QCOMPARE(w.reply(), QStringList{kLost});
        // The bar stays full, so the queued hit landed nothing; the fighter is lost before the
        // hero shoots.
        QCOMPARE(g.lblPHealth.width, 2100.0f);
        QVERIFY(g.picGameOver.visible && !g.picPirat.visible);
        QVERIFY(!g.cmdExe.enabled && !g.cmbObj.enabled && !g.cmbExe.enabled);
    }

    // A load in the middle of any fight takes the fight down and sets the
    // checkpoint's scene; the fight's own state stays as it was.
    void aLoadInTheMiddleOfAFight_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("place");
        // The rows pair a code with where it puts the hero: code1 the surveillance room, code2 the
        // third floor and code3 the office.
        QTest::newRow("mutant, third floor") << FightingMutant << code2 << "3 этаж";
        QTest::newRow("general, office") << FightingGeneral << code3 << "кабинет";
        QTest::newRow("pirate, surveillance room") << Space << code1 << "наблюдение";
        QTest::newRow("pirate, office") << Space << code3 << "кабинет";
    }

    void aLoadInTheMiddleOfAFight()
    {
        QFETCH(Stage, stage);
        QFETCH(QString, code);
        QFETCH(QString, place);
        World w;
        QVERIFY(w.reach(stage));
        Game& g = w.g();
        // These odd values make it visible after the load that the fight's own state was kept
        // rather than reset.
        g.mutantHealth = 60;
        g.prgMHealth.setValue(60);
        g.prgBoss.setValue(150);
        g.lblPHealth.width = 900.0f;
        // The code is written to the store first, because the load reads the checkpoint from
        // there.
        QVERIFY(w.store.write(utf8(code)));
        g.clickLoad();

        QCOMPARE(shownQ(g.lblPlace), place);
        QCOMPARE(qstr(g.txtGame.text()), QStringLiteral("Игра загружена."));
        QVERIFY(g.picGame.visible && !g.picMutant.visible && !g.picBoss.visible && !g.picPirat.visible);
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::object));
        QCOMPARE(qstr(g.cmbExe.shownText()), shownQ(world::list::action));
        // The health gauge's maximum comes back to 100 even from space, where health is counted
        // out of 1000.
        QCOMPARE(g.prgHealth.Max(), 100);
        QCOMPARE(g.mutantHealth, qint16(60));
        QCOMPARE(g.prgMHealth.Value(), 60);
        QCOMPARE(g.prgBoss.Value(), 150);
        QCOMPARE(g.lblPHealth.width, 900.0f);
        QVERIFY(g.cmdExe.enabled);
    }

    // After the take-off the bomb is off; checkpoint 2 hands the crystal
    // back to the laboratory so that taking it re-arms the bomb and the
    // doorway lets the hero out again.
    void theThirdFloorCheckpointCanBePassedAgainAfterTheTakeOff()
    {
        World w;
        QVERIFY(w.reach(ThirdFloor));
        Game& g = w.g();
        // Saving on the third floor stores the checkpoint that the later load returns to.
        g.clickSave();
        // Plays every stage in enum order from the mutant fight up to space.
        for (int s = int(FightingMutant); s <= int(Space); ++s)
            QVERIFY(w.playStage(Stage(s)));
        QVERIFY(!g.tmrNuke.enabled && !g.picNuke.visible && g.hasOrangeCrystal);

        g.clickLoad();
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("3 этаж"));
        QVERIFY(!g.hasOrangeCrystal);
        QVERIFY(!g.imgGem2.visible); // the screen agrees: the laboratory holds it
        QVERIFY(g.picNuke.visible);
        // The bomb's picture is back but its timer stays off until the crystal is taken again.
        QVERIFY(!g.tmrNuke.enabled);

        // The mutant is put back to full health by hand, because a load keeps the fight's own
        // state, as the test above shows.
        g.mutantHealth = 100;
        g.prgMHealth.setValue(100);
        for (Stage s : {FightingMutant, MutantDead, PistolTaken, Laboratory}) {
            QVERIFY(w.playStage(s));
        }
        QVERIFY(w.press("кристалл", "взять"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString()); // taken, not "already installed"
        QVERIFY(g.tmrNuke.enabled && g.hasOrangeCrystal && g.imgGem2.visible);
        QVERIFY(w.playStage(Alert));
        QCOMPARE(sceneDiffers(g, world::scene::floor3Portal), QString());
        QVERIFY(g.cmdExe.enabled);
    }
};

QTEST_GUILESS_MAIN(TestSpace)
#include "tst_space.moc"
