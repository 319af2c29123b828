/*
 * Tests the second floor of the text game. Each slot builds a World, advances it to a named stage
 * with reach, picks an object and an action with press, and checks the log reply together with the
 * game's fields, combo lists, pictures and buttons. The recordLaterBlocks helper puts a recorder
 * in place of every block after the floor2 link of the game's chain. A test can then tell which
 * later blocks run within the same click and what selections they find. The table-driven slot
 * hands each row to onlyTheLogChanges and passes only when that helper returns an empty string.
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <QtTest>

#include <cstring>

using namespace fixture;

namespace {

// Puts a recorder into every block after the second floor's, so a test sees
// which of them ran in a click and what object and action they found.
void recordLaterBlocks(Game& g, QStringList& seen)
{
    // Becomes true only after the floor2 link has been visited, so floor2 keeps its real block and
    // only the links behind it get recorders; with a chain ending floor2, corridor, approach,
    // portal, the last three are replaced.
    bool later = false;
    // Iterates by reference, so assigning link.block replaces the block inside the game's own
    // chain rather than in a copy.
    for (Game::Link& link : g.chain()) {
        if (later)
            link.block = [&seen, name = link.name](Game& game) {
                // Writes entries such as "corridor:объект+действие": the block name, then the
                // shown object and action joined by a plus.
                seen << QStringLiteral("%1:%2+%3").arg(QString::fromLatin1(name), qstr(game.cmbObj.shownText()),
                                                       qstr(game.cmbExe.shownText()));
            };
        // std::strcmp compares the names by content, so the match does not rely on both pointers
        // being the same.
        later = later || std::strcmp(link.name, world::block::floor2) == 0;
    }
}

} // namespace

class TestFloor2 : public QObject
{
    Q_OBJECT
private slots:
    void theWayToTheSurveillanceRoom()
    {
        World w;
        QVERIFY(w.reach(SecondFloor));
        Game& g = w.g();
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("2 этаж"));
        QCOMPARE(g.picGamePicture, QStringLiteral("imgPortal"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"камера", "комната", "охранник", "портал"}));
        QCOMPARE(shownItems(g.cmbExe), (QStringList{"зайти", "обмануть", "осмотреть", "убить"}));
        QStringList seenByBlock3;
        // Wraps the surveillance block in a recorder that still calls world::surveillanceBlock, so
        // the scene still changes while the test learns how often the block ran and with which
        // selections.
        setBlock(g, world::block::surveillance, [&](Game& game) {
            seenByBlock3 << qstr(game.cmbObj.shownText()) + QLatin1Char('+') + qstr(game.cmbExe.shownText());
            world::surveillanceBlock(game);
        });

        // The camera is fooled before the guard is shot, since a row of the table shows the kill
        // refused while the camera watches; here fooling costs health down to 88, shows the
        // left-arm mark and brings kills to 3.
        QVERIFY(w.press("камера", "обмануть"));
        QCOMPARE(mismatch(w.reply(), {ours, ours}), QString());
        QVERIFY(g.cameraFooled);
        QCOMPARE(g.prgHealth.Value(), 88);
        QVERIFY(g.shpArmL.visible);
        QCOMPARE(g.kills, qint16(3));
        QCOMPARE(shownQ(g.lblStatus), QStringLiteral("серийный убийца"));

        // After the guard dies the lists shrink to room and corpse, and both combos fall back to
        // their placeholder texts instead of keeping the last choice.
        QVERIFY(w.press("охранник", "убить"));
        QCOMPARE(mismatch(w.reply(),
                          {"Гракс подбежал к двери и сел рядом с трупом, прижав пистолет к груди.", ours}),
                 QString());
        QVERIFY(g.guard3Dead);
        QCOMPARE(g.kills, qint16(4));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"комната", "труп"}));
        QCOMPARE(shownItems(g.cmbExe), (QStringList{"зайти", "осмотреть"}));
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));
        QCOMPARE(qstr(g.cmbExe.shownText()), QStringLiteral("действие"));

        // The blue crystal fills health to 100, lifts strength to 18 and hides the left-arm mark
        // shown while fooling the camera.
        QVERIFY(w.press("труп", "осмотреть"));
        QCOMPARE(mismatch(w.reply(), {"Этот кристалл даёт Граксу быструю регенерацию, добавляет силы и усиливает "
                                      "остроту зрения.",
                                      ours}),
                 QString());
        QVERIFY(g.hasBlueCrystal);
        QVERIFY(g.imgGem4.visible);
        QCOMPARE(g.prgHealth.Value(), 100);
        QCOMPARE(g.prgStrong.Value(), 18);
        QVERIFY(!g.shpArmL.visible);

        QVERIFY(w.press("комната", "осмотреть"));
        QCOMPARE(mismatch(w.reply(), {"Множество мониторов, пультов и не единой души! Гракс знал, что сейчас у всех "
                                      "время приёма пищи."}),
                 QString());

        // Saving is off before the room is entered and on after, so entering the surveillance room
        // is the click that enables it.
        QVERIFY(!g.cmdSave.enabled);
        QVERIFY(w.press("комната", "зайти"));
        QCOMPARE(mismatch(w.reply(), {"Гракс аккуратно толкнул дверь, она оказалась незаперта. Огляделся - никого "
                                      "нет."}),
                 QString());
        QCOMPARE(sceneDiffers(g, world::scene::surveillance), QString());
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));
        QCOMPARE(qstr(g.cmbExe.shownText()), QStringLiteral("действие"));
        QVERIFY(g.cmdSave.enabled);
        // The block ran exactly once in the entering click and found the placeholders, so the
        // combos are reset before it runs.
        QCOMPARE(seenByBlock3, (QStringList{"объект+действие"}));
    }

    void thePortalUpstairsAfterTheNiche()
    {
        World w;
        QVERIFY(w.reach(BackOnSecondFloor));
        Game& g = w.g();
        // Back from the niche: only the portal and the guard's corpse.
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("2 этаж"));
        QCOMPARE(g.picGamePicture, QStringLiteral("imgPortal"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"портал", "труп"}));
        QCOMPARE(shownItems(g.cmbExe), (QStringList{"зайти", "осмотреть"}));
        QStringList seen;
        // With the later blocks replaced by recorders, the third-floor scene checked below can
        // only come from the floor2 block itself.
        recordLaterBlocks(g, seen);

        QVERIFY(w.press("портал", "зайти"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QCOMPARE(sceneDiffers(g, world::scene::floor3), QString());
        QVERIFY(g.cmdSave.enabled);
        QVERIFY(g.picGame.visible && !g.picGameOver.visible);
        // Entering the portal adds no kill; the count stays at the 4 reached with the guard.
        QCOMPARE(g.kills, qint16(4));
        // The three third-floor blocks run in the same click and find only
        // the placeholders.
        QCOMPARE(seen, (QStringList{"corridor:объект+действие", "approach:объект+действие", "portal:объект+действие"}));
    }

    void thePortalWithoutRaisedCamerasEndsTheGame()
    {
        World w;
        // The false argument reaches the stage with camerasRaised unset, as the next check
        // confirms.
        QVERIFY(w.reach(BackOnSecondFloor, false));
        Game& g = w.g();
        QVERIFY(!g.camerasRaised);
        QStringList seen;
        recordLaterBlocks(g, seen);

        QVERIFY(w.press("портал", "зайти"));
        // One entry of three paragraphs, and nothing from a later block.
        QCOMPARE(mismatch(w.reply(), {ours, ours, ours}), QString());
        // The place label still moves to the third floor although the game ends in this click.
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("3 этаж"));
        QVERIFY(g.picGameOver.visible);
        QVERIFY(!g.picGame.visible);
        QVERIFY(!g.cmdExe.enabled);
        QVERIFY(!g.cmdSave.enabled);
        QVERIFY(!g.cmbObj.enabled);
        QVERIFY(!g.cmbExe.enabled);
        // Nothing was recorded, so once the game ends in this click none of the blocks after
        // floor2 run.
        QCOMPARE(seen, QStringList());
    }

    // Health always ends at 100 while strength rises by 3 up to a cap of 100: 15 gives 18, 40
    // gives 43, and 99 gives 100 rather than 102.
    void theBlueCrystalHealsFully_data()
    {
        QTest::addColumn<int>("health");
        QTest::addColumn<int>("strength");
        QTest::addColumn<int>("strengthAfter");
        QTest::newRow("as on the way through") << 88 << 15 << 18;
        QTest::newRow("nearly dead") << 3 << 15 << 18;
        QTest::newRow("unhurt") << 100 << 40 << 43;
        QTest::newRow("strength at the top") << 50 << 99 << 100;
    }

    void theBlueCrystalHealsFully()
    {
        QFETCH(int, health);
        QFETCH(int, strength);
        QFETCH(int, strengthAfter);
        World w;
        QVERIFY(w.reach(Guard3Dead));
        Game& g = w.g();
        // Both values are set after reach and override whatever the stage left, so the rows cover
        // health from 3 up to 100.
        g.prgHealth.setValue(health);
        g.prgStrong.setValue(strength);
        QVERIFY(w.press("труп", "осмотреть"));
        QCOMPARE(g.prgHealth.Value(), 100);
        QCOMPARE(g.prgStrong.Value(), strengthAfter);
        // The arm mark goes whatever the starting health, the unhurt row included.
        QVERIFY(!g.shpArmL.visible);
    }

    // Every row: the reply (none for silence) and no change but the log.
    void commandsThatChangeOnlyTheLog_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("reply");
        // Every refused row expects this single notAllowed line.
        const QStringList refused{notAllowed};

        QTest::newRow("nothing picked on arrival") << SecondFloor << "" << "" << QStringList();
        QTest::newRow("camera looked at")
            << SecondFloor << "камера" << "осмотреть"
            << QStringList{"Еле заметная камера видео-наблюдения сливается с серыми стенами, а по форме и размеру "
                           "напоминает шарик для пинг-понга."};
        // Starts from CameraFooled, so a second attempt must leave health where the first one put
        // it.
        QTest::newRow("camera fooled twice costs no health")
            << CameraFooled << "камера" << "обмануть" << QStringList{"Гракс и не думает об очередном обмане камеры..."};
        QTest::newRow("guard fooled")
            << SecondFloor << "охранник" << "обмануть"
            << QStringList{"Этот охранник - настоящий воин, он служит уже восемь лет и даже своим видом внушает "
                           "уважение, его не обмануть."};
        QTest::newRow("guard looked at")
            << SecondFloor << "охранник" << "осмотреть"
            << QStringList{"Форма одета как надо, стоит смирно. Его лицо украшает шрам."};
        // From SecondFloor the camera still watches, so the kill is refused with a reason instead
        // of notAllowed.
        QTest::newRow("guard shot before the camera is fooled")
            << SecondFloor << "охранник" << "убить"
            << QStringList{"Камера могла засейчь Гракса, поэтому он повременил с убийством."};
        // The portal refuses here, yet from BackOnSecondFloor it leads to the third floor, as the
        // slot above shows.
        QTest::newRow("portal before the niche")
            << SecondFloor << "портал" << "зайти"
            << QStringList{"Гракс твёрдо решил не уходить с этого этажа пока не узнает и не обыщет тут всё."};
        QTest::newRow("portal looked at")
            << SecondFloor << "портал" << "осмотреть" << QStringList{"Портал, идентичный тому, что на первом этаже."};
        QTest::newRow("portal looked at after the niche")
            << BackOnSecondFloor << "портал" << "осмотреть"
            << QStringList{"Портал, идентичный тому, что на первом этаже."};
        QTest::newRow("room while the guard lives")
            << SecondFloor << "комната" << "зайти"
            << QStringList{"Сейчас это невозможно - бдительный охранник защищает эту комнату, а прямо под его рукой "
                           "кнопка \"тревога\""};
        QTest::newRow("room looked at while the guard lives")
            << SecondFloor << "комната" << "осмотреть"
            << QStringList{"Без жёлтого кртисталла Гракс не может смотреть сквозь стены."};
        // CrystalFound and BackOnSecondFloor give the same empty-pockets reply, so the crystal
        // cannot be found twice.
        QTest::newRow("corpse searched again")
            << CrystalFound << "труп" << "осмотреть" << QStringList{"Больше ничего интересного у этого бедняги нет."};
        QTest::newRow("corpse searched after the niche")
            << BackOnSecondFloor << "труп" << "осмотреть"
            << QStringList{"Больше ничего интересного у этого бедняги нет."};

        QTest::newRow("camera entered") << SecondFloor << "камера" << "зайти" << refused;
        QTest::newRow("camera killed") << SecondFloor << "камера" << "убить" << refused;
        QTest::newRow("guard entered") << SecondFloor << "охранник" << "зайти" << refused;
        QTest::newRow("portal fooled") << SecondFloor << "портал" << "обмануть" << refused;
        QTest::newRow("portal killed") << SecondFloor << "портал" << "убить" << refused;
        QTest::newRow("room fooled") << SecondFloor << "комната" << "обмануть" << refused;
        QTest::newRow("room killed") << SecondFloor << "комната" << "убить" << refused;
        // The corpse exists only from Guard3Dead on, so its rows start at that stage or later.
        QTest::newRow("corpse entered") << Guard3Dead << "труп" << "зайти" << refused;
        QTest::newRow("corpse entered after the niche") << BackOnSecondFloor << "труп" << "зайти" << refused;
    }

    void commandsThatChangeOnlyTheLog()
    {
        QFETCH(Stage, stage);
        QFETCH(QString, object);
        QFETCH(QString, action);
        QFETCH(QStringList, reply);
        // Comparing with an empty QString makes any text the helper returns appear in the failure
        // message.
        QCOMPARE(onlyTheLogChanges(stage, object, action, reply), QString());
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFloor2)
#include "tst_floor2.moc"
