/*
 * Tests the third floor after the mutant, the laboratory and the alert at the portal that leads to
 * the general. Each test reaches a stage such as MutantDead, Laboratory or Alert, presses an
 * object and an action, and checks the reply and the game's fields. Taking the crystal arms the
 * bomb timer tmrNuke. Leaving through the doorway afterwards depends on that timer alone. Hiding
 * behind the portal depends on hasPistol, with the general's first turn fixed by a queued roll.
 * The table-driven slot passes its rows to onlyTheLogChanges, which must return an empty string.
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <QtTest>

using namespace fixture;

class TestLaboratory : public QObject
{
    Q_OBJECT
private slots:
    // The approach and the laboratory: replies that change nothing else.
    void sideReplies_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected"); // empty: nothing written

        // Every refused row expects this single notAllowed line.
        const QStringList refused{notAllowed};
        QTest::newRow("pistol, enter") << MutantDead << "пистолет" << "зайти" << refused;
        QTest::newRow("pistol, look") << MutantDead << "пистолет" << "осмотреть"
                                      << QStringList{"Лазерный пистолет, что Гракс взял у трупа охранника на первом этаже."};
        // From PistolTaken a second pick-up is answered with a reply instead of being refused.
        QTest::newRow("pistol, taken already") << PistolTaken << "пистолет" << "поднять" << QStringList{"Гракс уже поднял пистолет"};
        QTest::newRow("corpse, enter") << MutantDead << "труп" << "зайти" << refused;
        QTest::newRow("corpse, look") << MutantDead << "труп" << "осмотреть" << QStringList{ours};
        QTest::newRow("corpse, pick up") << MutantDead << "труп" << "поднять" << refused;
        QTest::newRow("laboratory, look") << MutantDead << "лаборатория" << "осмотреть"
                                          << QStringList{"Даже издалека видно, что в лаборатории разгром."};
        QTest::newRow("laboratory, pick up") << MutantDead << "лаборатория" << "поднять" << refused;
        // Placeholders at MutantDead, in the laboratory and at Alert all expect nothing written.
        QTest::newRow("placeholders") << MutantDead << "" << "" << QStringList{};

        QTest::newRow("professor, take") << Laboratory << "труп профессора" << "взять" << refused;
        QTest::newRow("professor, leave") << Laboratory << "труп профессора" << "выйти" << refused;
        QTest::newRow("professor, searched already") << ProfessorSearched << "труп профессора" << "осмотреть"
                                                     << QStringList{"Карманы учёного уже пусты."};
        // Once the crystal is installed, taking it and looking at it give the same line.
        QTest::newRow("crystal, taken already") << CrystalTaken << "кристалл" << "взять" << QStringList{"Кристалл уже установлен."};
        QTest::newRow("crystal, leave") << Laboratory << "кристалл" << "выйти" << refused;
        QTest::newRow("crystal, look") << Laboratory << "кристалл" << "осмотреть" << QStringList{ours};
        QTest::newRow("crystal, look when installed") << CrystalTaken << "кристалл" << "осмотреть"
                                                      << QStringList{"Кристалл уже установлен."};
        QTest::newRow("doorway, take") << Laboratory << "дверной проём" << "взять" << refused;
        QTest::newRow("doorway, look") << Laboratory << "дверной проём" << "осмотреть"
                                       << QStringList{"Дверной проём с обломанными краями - мутант был действительно необычайно силён."};
        QTest::newRow("laboratory placeholders") << Laboratory << "" << "" << QStringList{};
        QTest::newRow("portal placeholders") << Alert << "" << "" << QStringList{};
    }

    void sideReplies()
    {
        QFETCH(Stage, stage);
        QFETCH(QString, object);
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        QCOMPARE(onlyTheLogChanges(stage, object, action, expected), QString());
    }

    void thePistolIsPickedUpOnce()
    {
        World w;
        QVERIFY(w.reach(MutantDead));
        QCOMPARE(shownQ(w.g().lblPlace), QStringLiteral("3 этаж"));
        QCOMPARE(shownItems(w.g().cmbObj), (QStringList{"лаборатория", "пистолет", "труп"}));
        QCOMPARE(shownItems(w.g().cmbExe), (QStringList{"зайти", "осмотреть", "поднять"}));
        // The pistol is absent until picked up; a second try is covered by the "pistol, taken
        // already" row.
        QVERIFY(!w.g().hasPistol);
        QVERIFY(w.press("пистолет", "поднять"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QVERIFY(w.g().hasPistol);
    }

    void enteringTheLaboratoryTellsFourParagraphsAndSetsItsScene()
    {
        World w;
        QVERIFY(w.reach(MutantDead)); // without the pistol: allowed
        Game& g = w.g();
        QVERIFY(w.press("лаборатория", "зайти"));
        // Four paragraphs, each accepted as ours.
        QCOMPARE(mismatch(w.reply(), QStringList(4, ours)), QString());
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("лаборатория"));
        QCOMPARE(g.picGamePicture, QStringLiteral("imgLab"));
        QVERIFY(g.picGame.visible);
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"дверной проём", "кристалл", "труп профессора"}));
        QCOMPARE(shownItems(g.cmbExe), (QStringList{"взять", "выйти", "осмотреть"}));
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::object));
        QCOMPARE(qstr(g.cmbExe.shownText()), shownQ(world::list::action));
    }

    void theProfessorHasTheCommunicationCrystal()
    {
        World w;
        QVERIFY(w.reach(Laboratory));
        Game& g = w.g();
        // The gem image appears only once the professor's corpse is searched.
        QVERIFY(!g.imgGem3.visible);
        QVERIFY(w.press("труп профессора", "осмотреть"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QVERIFY(g.professorSearched && g.imgGem3.visible);
    }

    void takingTheCrystalRestoresStrengthAndHealthAndArmsTheBomb()
    {
        World w;
        QVERIFY(w.reach(Laboratory));
        Game& g = w.g();
        // Health is lowered to 37 to show the crystal fills it to 100; strength starts at the 18
        // left by the blue crystal.
        g.prgHealth.setValue(37);
        QCOMPARE(g.prgStrong.Value(), 18);
        QVERIFY(w.press("кристалл", "взять"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QVERIFY(g.hasOrangeCrystal && g.imgGem2.visible);
        QCOMPARE(g.prgStrong.Value(), 100);
        QCOMPARE(g.prgHealth.Value(), 100);
        // Taking the crystal starts the bomb timer with an interval of 1000.
        QVERIFY(g.tmrNuke.enabled);
        QCOMPARE(g.tmrNuke.interval, 1000);

        // The first tick of the game shows frame 2, then 3, 1, 2, 3.
        QList<int> frames;
        // The frames run 1, 2, 3 and wrap back to 1; the first tick already shows 2.
        for (int i = 0; i < 5; ++i) {
            g.tickNuke();
            frames << g.picNukeImage;
        }
        QCOMPARE(frames, (QList<int>{2, 3, 1, 2, 3}));
    }

    // The doorway asks the bomb's timer, not the crystal flag.
    void theDoorwayDecidesByTheBombTimer_data()
    {
        // Survival follows the timer column alone: the flag-alone row dies and the timer-alone row
        // lives.
        QTest::addColumn<bool>("crystal");
        QTest::addColumn<bool>("timer");
        QTest::addColumn<bool>("survives");
        QTest::newRow("crystal taken") << true << true << true;
        QTest::newRow("nothing taken") << false << false << false;
        QTest::newRow("flag alone") << true << false << false;
        QTest::newRow("timer alone") << false << true << true;
    }

    void theDoorwayDecidesByTheBombTimer()
    {
        QFETCH(bool, crystal);
        QFETCH(bool, timer);
        QFETCH(bool, survives);
        World w;
        QVERIFY(w.reach(Laboratory));
        Game& g = w.g();
        // Both are set after reach so the flag and the timer can be set apart from each other.
        g.hasOrangeCrystal = crystal;
        g.tmrNuke.enabled = timer;
        QVERIFY(w.press("дверной проём", "выйти"));
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("3 этаж"));
        if (survives) {
            QCOMPARE(mismatch(w.reply(), {ours}), QString());
            QCOMPARE(g.picGamePicture, QStringLiteral("imgLevel3"));
            QCOMPARE(shownItems(g.cmbObj), QStringList{"портал"});
            QCOMPARE(shownItems(g.cmbExe), (QStringList{"зайти", "спрятаться"}));
            QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::object));
            QVERIFY(g.cmdExe.enabled && g.picGame.visible);
        } else {
            // Two paragraphs, the second mentioning the impulse rifles, and the game is over.
            QCOMPARE(mismatch(w.reply(), {ours, ours}), QString());
            QVERIFY(w.reply().at(1).contains(QStringLiteral("импульсные винтовки")));
            QVERIFY(g.picGameOver.visible && !g.picGame.visible);
            QVERIFY(!g.cmdExe.enabled && !g.cmbObj.enabled && !g.cmbExe.enabled);
            // The doorway stays the object: the portal block cannot act.
            QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("дверной проём"));
        }
    }

    void takingThePortalAtOnceEndsTheGame()
    {
        World w;
        QVERIFY(w.reach(Alert));
        Game& g = w.g();
        // Entering the portal at once ends the game on the fourth floor; the timer keeps its 1000
        // interval, unlike hiding, which sets 100.
        QVERIFY(w.press("портал", "зайти"));
        QCOMPARE(mismatch(w.reply(), {ours, QStringLiteral("Гракс зашёл в портал и опять, с помощью карты и глаза отправился на следующий этаж.")}), QString());
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("4 этаж"));
        QVERIFY(g.picGameOver.visible && !g.picBoss.visible);
        QVERIFY(!g.cmdExe.enabled);
        QCOMPARE(g.tmrNuke.interval, 1000);
    }

    // Hiding behind the portal: seven paragraphs whose first and fourth
    // depend on the pistol; with it the general's first turn stands on top.
    void hidingBehindThePortal_data()
    {
        QTest::addColumn<bool>("pistol");
        QTest::newRow("with the pistol") << true;
        QTest::newRow("unarmed") << false;
    }

    void hidingBehindThePortal()
    {
        QFETCH(bool, pistol);
        World w;
        QVERIFY(w.reach(Alert));
        Game& g = w.g();
        g.hasPistol = pistol;
        // Roll 4 out of 30 is the general's neck shot for 15, drawn only when the hero carries the
        // pistol.
        w.random.queue({rollFor(4, 30)});
        QVERIFY(w.press("портал", "спрятаться"));

        QStringList reply = w.reply();
        // With the pistol the general's line comes before the seven paragraphs; removing it lets
        // both cases compare the same list.
        if (pistol) {
            QCOMPARE(reply.value(0), QStringLiteral("Генерал чирком попал Граксу в шею."));
            reply.removeFirst();
        }
        QCOMPARE(mismatch(reply, {ours, ours, QStringLiteral("Сапёры с грохотом побежали к порталу и телепортировались."),
                                  ours, ours, ours,
                                  QStringLiteral("Гракс быстро спрятался за порталом и почти в ту же секунду в портале показались троё сапёров.")}),
                 QString());
        // The fourth paragraph's ending depends on the pistol, and the sixth ends with a colon.
        QVERIFY(reply.at(3).endsWith(pistol ? QStringLiteral("Наше стальное братство непобедимо!") : QStringLiteral("Удачи!")));
        QVERIFY(reply.at(5).endsWith(QLatin1Char(':')));
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("4 этаж"));
        // Hiding sets the interval to 100 whether or not the hero is armed.
        QCOMPARE(g.tmrNuke.interval, 100);
        QVERIFY(g.tmrNuke.enabled);
        if (pistol) {
            QCOMPARE(w.random.pending(), 0);
            // 100 minus the neck shot's 15 leaves 85.
            QCOMPARE(g.prgHealth.Value(), 85);
            QVERIFY(!g.picGame.visible && g.picBoss.visible && g.cmdExe.enabled);
            QCOMPARE(sceneDiffers(g, world::scene::generalFight), QString());
            QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::fightObject));
            QCOMPARE(qstr(g.cmbExe.shownText()), shownQ(world::list::fightAction));
        } else {
            QCOMPARE(w.random.pending(), 1); // the general did not shoot
            QVERIFY(g.picGameOver.visible && !g.picBoss.visible && !g.cmdExe.enabled);
            QCOMPARE(g.prgHealth.Value(), 100);
        }
    }
};

QTEST_GUILESS_MAIN(TestLaboratory)
#include "tst_laboratory.moc"
