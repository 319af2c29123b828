/*
 * Tests the surveillance room, each test starting from a World fixture brought to a stage. The
 * desk raises the cameras. Looking at the monitor leads to the niche whether or not they were
 * raised; there the niche block is wrapped to record what it sees and then run as it stands. A
 * watched monitor keeps the hero in the room, and a data-driven table checks commands that should
 * change nothing but the log.
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <QtTest>

using namespace fixture;

class TestSurveillance : public QObject
{
    Q_OBJECT
private slots:
    void theDeskRaisesTheCameras()
    {
        World w;
        QVERIFY(w.reach(Surveillance));
        QCOMPARE(shownQ(w.g().lblPlace), QStringLiteral("наблюдение"));
        QCOMPARE(w.g().picGamePicture, QStringLiteral("imgVideo"));
        // These are the room's objects and actions as the lists show them, checked before any
        // command.
        QCOMPARE(shownItems(w.g().cmbObj), (QStringList{"видео-наблюдение", "главный монитор", "дверь"}));
        QCOMPARE(shownItems(w.g().cmbExe), (QStringList{"выйти", "изменить", "осмотреть"}));
        QVERIFY(!w.g().camerasRaised);
        QVERIFY(w.press("видео-наблюдение", "изменить"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QVERIFY(w.g().camerasRaised);
        QCOMPARE(shownQ(w.g().lblPlace), QStringLiteral("наблюдение"));
    }

    // Raised or not, the monitor leads on; only the portal upstairs asks.
    void theMonitorHidesTheHeroInTheNiche_data()
    {
        QTest::addColumn<bool>("raised");
        QTest::newRow("cameras raised") << true;
        QTest::newRow("cameras left as they were") << false;
    }

    void theMonitorHidesTheHeroInTheNiche()
    {
        QFETCH(bool, raised);
        World w;
        // The flag decides whether the cameras are raised on the way, and the test checks
        // afterwards that the monitor left the flag as it was.
        QVERIFY(w.reach(CamerasRaised, raised));
        Game& g = w.g();
        QVERIFY(g.cmdSave.enabled);
        QStringList seenByBlock4;
        // The niche's block is swapped for a wrapper that records the two box texts on each call
        // and then runs world::nicheBlock, so play is unchanged.
        setBlock(g, world::block::niche, [&](Game& game) {
            seenByBlock4 << qstr(game.cmbObj.shownText()) + QLatin1Char('+') + qstr(game.cmbExe.shownText());
            world::nicheBlock(game);
        });

        QVERIFY(w.press("главный монитор", "осмотреть"));
        const QStringList reply = w.reply();
        // The reply has eight lines.
        QCOMPARE(mismatch(reply, {ours, ours, ours, ours, ours, ours, ours, ours}), QString());
        // The workers' five lines sit between the hiding place (top) and
        // the run to the rack and the general on the monitor (bottom).
        for (int i = 0; i < reply.size(); ++i)
            QVERIFY2(reply.at(i).startsWith(QLatin1String("- ")) == (i >= 1 && i <= 5), qPrintable(reply.at(i)));

        QVERIFY(g.monitorWatched);
        QCOMPARE(g.camerasRaised, raised);
        QCOMPARE(sceneDiffers(g, world::scene::niche), QString());
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));
        QCOMPARE(qstr(g.cmbExe.shownText()), QStringLiteral("действие"));
        // Saving is disabled in the niche.
        QVERIFY(!g.cmdSave.enabled);
        // The niche block ran once in this command, and it saw both boxes already back at their
        // placeholders.
        QCOMPARE(seenByBlock4, (QStringList{"объект+действие"}));
    }

    // Not reachable by play since a checkpoint load clears the flag, but the
    // table keeps the answer for a watched monitor.
    void aWatchedMonitorKeepsTheHeroInTheRoom()
    {
        World w;
        QVERIFY(w.reach(Surveillance));
        Game& g = w.g();
        // The flag is set by hand, since play cannot reach this state.
        g.monitorWatched = true;
        QVERIFY(g.chooseObj("главный монитор"));
        QVERIFY(g.chooseAct("осмотреть"));
        const auto before = snapshot(g);
        w.setMark();
        g.clickExe();
        QCOMPARE(mismatch(w.reply(), {"Чтобы посмотреть на монитор надо было высунуться и тогда бы Гракса засекли."}),
                 QString());
        auto after = snapshot(g);
        // The earlier log is copied into the later snapshot, so any difference left is a change
        // outside the log.
        after.insert(QStringLiteral("log"), before.value(QStringLiteral("log")));
        QCOMPARE(differences(before, after), QStringList());
    }

    // Every row: the reply (none for silence) and no change but the log.
    void commandsThatChangeOnlyTheLog_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("reply");
        // Rows that expect the game's one refusal line.
        const QStringList refused{notAllowed};

        // With nothing picked, the command gives no reply at all.
        QTest::newRow("nothing picked") << Surveillance << "" << "" << QStringList();
        QTest::newRow("desk looked at") << Surveillance << "видео-наблюдение" << "осмотреть" << QStringList{ours, ours};
        QTest::newRow("cameras raised twice")
            << CamerasRaised << "видео-наблюдение" << "изменить"
            << QStringList{"Камеры уже приподняты - изменять ничего больше не нужно."};
        QTest::newRow("door opened")
            << Surveillance << "дверь" << "выйти"
            << QStringList{"Гракс даже и не задумывался о том, чтобы выйти - его что-то не отпускало отсюда."};
        QTest::newRow("door looked at")
            << Surveillance << "дверь" << "осмотреть"
            << QStringList{"Обычная бронированная дверь с магнитным замком. Несмотря на такую защиту и такой мощный "
                           "замок дверь незаперта."};

        QTest::newRow("desk left") << Surveillance << "видео-наблюдение" << "выйти" << refused;
        QTest::newRow("monitor left") << Surveillance << "главный монитор" << "выйти" << refused;
        QTest::newRow("monitor changed") << Surveillance << "главный монитор" << "изменить" << refused;
        QTest::newRow("door changed") << Surveillance << "дверь" << "изменить" << refused;
    }

    void commandsThatChangeOnlyTheLog()
    {
        QFETCH(Stage, stage);
        QFETCH(QString, object);
        QFETCH(QString, action);
        QFETCH(QStringList, reply);
        QCOMPARE(onlyTheLogChanges(stage, object, action, reply), QString());
    }
};

QTEST_GUILESS_MAIN(TestSurveillance)
#include "tst_surveillance.moc"
