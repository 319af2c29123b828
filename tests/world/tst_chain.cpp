/*
 * Tests the chain of blocks a Game runs on each click, and the screen a new game starts with. A
 * local Fixture builds a game with world::newGame over a ScriptedRandom and a MemoryStore.
 * recordAll swaps every link's block for a recorder, so a click lists which blocks' guards passed
 * without running any game logic. Single blocks replaced through setBlock move the hero from place
 * to place, showing that the blocks of the new place run in the same click while earlier ones do
 * not. A table then checks, for each place and fight picture, which blocks open.
 */
#include "worldfixture.h"
#include <support/strings.h>
#include <tests/support/memorystore.h>

#include <world/blocks.h>
#include <world/story.h>

#include <QtTest>

using namespace fixture;

namespace {

// A new game whose chain holds the world's guards; recordAll puts a
// recorder in the place of every block.
struct Fixture
{
    // random and store are declared before game, so C++ member order constructs them first; game's
    // initializer needs both.
    ScriptedRandom random;
    MemoryStore store;
    std::unique_ptr<Game> game = world::newGame(random, store);
    // Recorders append names in the order the chain runs them.
    QStringList ran; // the names of the blocks that ran

    void recordAll()
    {
        // Only the block is swapped, so whatever else the link holds still decides whether it
        // runs. The name is captured by value because the lambda outlives the loop, and this is
        // captured so results land in ran; the Fixture must outlive any click.
        for (Game::Link& link : game->chain())
            link.block = [this, name = link.name](Game&) { ran << QString::fromLatin1(name); };
    }
};

} // namespace

class TestChain : public QObject
{
    Q_OBJECT
private slots:
    void freshGameHasTheInitialScreen()
    {
        Fixture f;
        Game& g = *f.game;
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("камера"));
        QCOMPARE(shownQ(g.lblStatus), QStringLiteral("заключённый"));
        // Health starts full at 100 of 100, and the boss bar starts full at 200 of 200.
        QCOMPARE(g.prgHealth.Value(), 100);
        QCOMPARE(g.prgHealth.Max(), 100);
        QCOMPARE(g.prgStrong.Value(), 15);
        QCOMPARE(g.prgMHealth.Value(), 100);
        QCOMPARE(g.prgBoss.Value(), 200);
        QCOMPARE(g.prgBoss.Max(), 200);
        QCOMPARE(g.mutantHealth, qint16(100));
        QCOMPARE(g.kills, qint16(0));
        QVERIFY(g.imgGem1.visible);
        // Of all the gems, wounds and fight or ending pictures, only the first gem starts visible.
        for (const Shown* s : {&g.imgGem2, &g.imgGem3, &g.imgGem4, &g.imgGem5, &g.imgGem6, &g.shpHead, &g.shpArmR,
                               &g.shpPuzo, &g.shpArmL, &g.shpLegR, &g.shpLegL, &g.picMutant, &g.picBoss,
                               &g.picPirat, &g.picVictory, &g.picGameOver})
            QVERIFY(!s->visible);
        QVERIFY(g.picGame.visible);
        QVERIFY(g.picNuke.visible);
        // The nuke picture has no image yet (-1), and its timer is off but already set to 1000.
        QCOMPARE(g.picNukeImage, -1);
        QVERIFY(!g.tmrNuke.enabled);
        QCOMPARE(g.tmrNuke.interval, 1000);
        QVERIFY(!g.cmdSave.enabled);
        QVERIFY(g.cmdExe.enabled && g.cmdLoad.enabled && g.cmdMenu.enabled);
        QCOMPARE(g.lblPHealth.width, 2100.0f);
        QCOMPARE(g.picGamePicture, QStringLiteral("imgKamera"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"картофелина", "охранник", "переключатель", "портал"}));
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));
        QCOMPARE(shownItems(g.cmbExe), (QStringList{"бросить", "зайти", "нажать", "осмотреть", "убить"}));
        QCOMPARE(qstr(g.cmbExe.shownText()), QStringLiteral("действие"));
        // The expected log is built the same way, by replacing an empty MessageLog with the
        // prologue, so the comparison covers its exact text and line breaks.
        MessageLog prologue;
        prologue.replace(story::prologue());
        QCOMPARE(qstr(g.txtGame.text()), prologue.text());
    }

    // The prologue splits into 8 paragraphs on CRLF. None is blank, none contains a run of 70
    // dashes, and there is no trailing CRLF, so the first reply adds the only separator.
    void prologueHasEightParagraphsAndNoSeparator()
    {
        MessageLog log;
        log.replace(story::prologue());
        const QString text = qstr(log.text());
        const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
        QCOMPARE(paragraphs.size(), 8);
        QCOMPARE(paragraphs.at(1), QStringLiteral("- Эй, существо! На-ка, поешь!"));
        QCOMPARE(paragraphs.at(2), QStringLiteral("Шёл восемнадцатый день, десятый в камере. Гракс уже знал английский, но говорить не мог - нечем."));
        QCOMPARE(paragraphs.at(6), QStringLiteral("Пришельца перевезли на базу в город."));
        for (const QString& p : paragraphs)
            QVERIFY2(!p.trimmed().isEmpty() && !p.contains(QString(70, '-')), qPrintable(p));
        QVERIFY(!text.endsWith(QStringLiteral("\r\n")));
    }

    // Each stub names itself, and some move the hero or raise a fight picture, to show that every
    // guard is checked anew as the chain goes on.
    void blocksRunInChainOrderWithGuardsReadAnew()
    {
        // A block that moves the hero lets every later block of the new
        // place run in the same click; earlier blocks do not run again.
        Fixture f;
        Game& g = *f.game;
        namespace b = world::block;
        namespace p = world::place;
        setBlock(g, b::cell, [&](Game& game) { f.ran << "cell"; game.setPlace(p::floor2); });
        setBlock(g, b::floor2, [&](Game& game) { f.ran << "floor2"; game.setPlace(p::floor3); });
        // Raising picMutant here is what lets the mutant block's guard pass in the same click; the
        // mutant stub lowers it again.
        setBlock(g, b::corridor, [&](Game& game) { f.ran << "corridor"; game.picMutant.visible = true; });
        setBlock(g, b::mutant, [&](Game& game) { f.ran << "mutant"; game.picMutant.visible = false; });
        setBlock(g, b::approach, [&](Game&) { f.ran << "approach"; });
        // Raising picBoss and moving to the hangar lets the general block run, because its guard
        // reads the picture, and then the hangar block.
        setBlock(g, b::portal, [&](Game& game) { f.ran << "portal"; game.picBoss.visible = true; game.setPlace(p::hangar); });
        setBlock(g, b::general, [&](Game&) { f.ran << "general"; });
        setBlock(g, b::office, [&](Game&) { f.ran << "office"; });
        setBlock(g, b::hangar, [&](Game&) { f.ran << "hangar"; });
        g.clickExe();
        // Trace: cell moves to floor 2, floor2 moves to floor 3, and corridor, mutant, approach
        // and portal follow. Portal moves to the hangar, general runs on picBoss, office is
        // skipped because the hero is not in the office, and hangar runs. Cell never runs again.
        QCOMPARE(f.ran, (QStringList{"cell", "floor2", "corridor", "mutant", "approach", "portal", "general", "hangar"}));
    }

    void eachGuardOpensOnlyItsOwnBlock_data()
    {
        // A row gives the place label to start at, which fight picture to raise (empty for none),
        // and the names of the blocks expected to run.
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("cell") << "камера" << "" << QStringList{"cell"};
        // The first floor shares the cell block with the cell.
        QTest::newRow("first floor") << "1 этаж" << "" << QStringList{"cell"};
        QTest::newRow("second floor") << "2 этаж" << "" << QStringList{"floor2"};
        QTest::newRow("surveillance") << "наблюдение" << "" << QStringList{"surveillance"};
        QTest::newRow("niche") << "ниша" << "" << QStringList{"niche"};
        // The third floor opens three blocks in chain order.
        QTest::newRow("third floor") << "3 этаж" << "" << QStringList{"corridor", "approach", "portal"};
        QTest::newRow("mutant fight") << "битва" << "picMutant" << QStringList{"mutant"};
        QTest::newRow("laboratory") << "лаборатория" << "" << QStringList{"laboratory"};
        QTest::newRow("general fight") << "4 этаж" << "picBoss" << QStringList{"general"};
        // Without picBoss the fourth floor opens no block at all.
        QTest::newRow("fourth floor without the general") << "4 этаж" << "" << QStringList{};
        QTest::newRow("office") << "кабинет" << "" << QStringList{"office"};
        QTest::newRow("hangar") << "ангар" << "" << QStringList{"hangar"};
        QTest::newRow("space") << "космос" << "picPirat" << QStringList{"space"};
    }
    // Recorders never move the hero or change a picture, so each row shows only the guards that
    // pass for its starting state.
    void eachGuardOpensOnlyItsOwnBlock()
    {
        QFETCH(QString, place);
        QFETCH(QString, picture);
        QFETCH(QStringList, expected);
        Fixture f;
        f.recordAll();
        // placeShownAs finds the place by its shown label; a label it does not know fails the row
        // here.
        const Text* at = placeShownAs(place);
        QVERIFY(at);
        f.game->setPlace(*at);
        // All three pictures are set on every row, so only the named one is visible.
        f.game->picMutant.visible = picture == QLatin1String("picMutant");
        f.game->picBoss.visible = picture == QLatin1String("picBoss");
        f.game->picPirat.visible = picture == QLatin1String("picPirat");
        f.game->clickExe();
        QCOMPARE(f.ran, expected);
    }

};

QTEST_GUILESS_MAIN(TestChain)
#include "tst_chain.moc"
