/*
 * Checks the two endings and the rank ladder on a bare Game. Game_Over and Victory both freeze the
 * game: the command buttons and lists are disabled except load and menu, and the game and fight
 * pictures are hidden behind the ending's own picture. Defeat leaves the log exactly as it was,
 * while victory replaces it with two paragraphs. Once frozen, the execute button runs no block. On
 * every execute, the installed rank update sets the title from the kill count.
 */
#include <support/strings.h>
#include <engine/game.h>
#include <engine/random.h>
#include <world/endings.h>

#include <tests/support/memorystore.h>

#include <world/words.h>

#include <QtTest>

namespace {

// random and store are declared before game, so they are constructed first and Game receives
// references to live objects.
struct Fixture
{
    ScriptedRandom random;
    MemoryStore store;
    Game game{random, store};
};

// A failing QVERIFY here records the failure and returns only from this helper; the calling test
// then carries on.
void expectFrozen(const Game& g)
{
    QVERIFY(!g.cmdExe.enabled);
    QVERIFY(!g.cmdSave.enabled);
    QVERIFY(!g.cmbObj.enabled);
    QVERIFY(!g.cmbExe.enabled);
    QVERIFY(g.cmdLoad.enabled); // loading and the menu always work
    QVERIFY(g.cmdMenu.enabled);
    QVERIFY(!g.picGame.visible && !g.picMutant.visible && !g.picBoss.visible && !g.picPirat.visible);
}

} // namespace

class TestEndings : public QObject
{
    Q_OBJECT
private slots:
    void defeatReplacesAnyFightPictureAndKeepsTheLog()
    {
        Fixture f;
        Game& g = f.game;
        g.picGame.visible = false;
        // A fight picture is made visible and the game picture hidden, to show that defeat hides
        // whichever picture is showing.
        g.picMutant.visible = true;
        g.cmdSave.enabled = true;
        g.txtGame.replace("пролог");
        g.txtGame.addEntry("смерть");
        const QString log = qstr(g.txtGame.text());
        world::Game_Over(g);
        expectFrozen(g);
        QVERIFY(g.picGameOver.visible);
        QVERIFY(!g.picVictory.visible);
        QCOMPARE(qstr(g.txtGame.text()), log);
    }

    void victoryLeavesOnlyTheTwoEpilogueParagraphs()
    {
        Fixture f;
        Game& g = f.game;
        g.picPirat.visible = true;
        g.txtGame.replace("пролог");
        g.txtGame.addEntry("Последним выстрелом Гракс разнёс кабину пирату и направился далее.");
        world::Victory(g);
        expectFrozen(g);
        QVERIFY(g.picVictory.visible);
        QVERIFY(!g.picGameOver.visible);
        // Paragraphs are split on CR LF, so exactly two pieces means one line break between the
        // two epilogue paragraphs.
        const QStringList paragraphs = qstr(g.txtGame.text()).split(QStringLiteral("\r\n"));
        QCOMPARE(paragraphs.size(), 2);
        QVERIFY(!qstr(g.txtGame.text()).contains(QStringLiteral("пирату")));
        // A run of seventy hyphens (one plus 69) must not survive in the victory text.
        QVERIFY(!qstr(g.txtGame.text()).contains(QLatin1Char('-') + QString(69, '-')));
        QVERIFY(paragraphs.at(0).contains(QStringLiteral("кристалл")));
    }

    void frozenGameIgnoresTheExecuteButton()
    {
        Fixture f;
        Game& g = f.game;
        int ran = 0;
        // The condition always holds, so only the frozen state can keep the block from running and
        // leave ran at zero.
        g.addBlock("any", [](const Game&) { return true; }, [&](Game&) { ++ran; });
        world::Game_Over(g);
        g.clickExe();
        QCOMPARE(ran, 0);
    }

    // The rows trace the ladder: zero kills keeps the title, one gives "убийца", two to four give
    // "серийный убийца", five leaves whatever title is set, and six or more give "уничтожитель".
    void rankFollowsTheKillCount_data()
    {
        QTest::addColumn<int>("kills");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("no kill keeps the title") << 0 << "жулик" << "жулик";
        QTest::newRow("first kill") << 1 << "жулик" << "убийца";
        QTest::newRow("second kill") << 2 << "убийца" << "серийный убийца";
        QTest::newRow("fourth kill") << 4 << "серийный убийца" << "серийный убийца";
        QTest::newRow("fifth kill keeps the title") << 5 << "серийный убийца" << "серийный убийца";
        QTest::newRow("fifth kill keeps even a stale title") << 5 << "заключённый" << "заключённый";
        QTest::newRow("sixth kill") << 6 << "серийный убийца" << "уничтожитель";
        QTest::newRow("beyond six") << 7 << "заключённый" << "уничтожитель";
    }
    void rankFollowsTheKillCount()
    {
        QFETCH(int, kills);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Fixture f;
        // This installs world::updateRank as the hook that clickExe runs, which is what the
        // comment on the click relies on.
        f.game.setRankUpdate(world::updateRank);
        f.game.kills = qint16(kills);
        // The starting rank is found by its shown Russian words, so this relies on Russian being
        // the language in force.
        for (const Text* rank : {&world::rank::prisoner, &world::rank::crook, &world::rank::killer,
                                 &world::rank::serialKiller, &world::rank::destroyer})
            if (shownQ(rank) == before)
                f.game.setRank(*rank);
        QCOMPARE(shownQ(f.game.lblStatus), before);
        f.game.clickExe(); // nothing matches; the rank update still runs
        QCOMPARE(shownQ(f.game.lblStatus), after);
    }
};

QTEST_GUILESS_MAIN(TestEndings)
#include "tst_endings.moc"
