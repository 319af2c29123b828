#include "worldfixture.h"
#include <tests/support/memorystore.h>

#include <world/story.h>

#include <QtTest>

using namespace fixture;

namespace {

// A new game whose chain holds the world's guards; recordAll puts a
// recorder in the place of every block.
struct Fixture
{
    ScriptedRandom random;
    MemoryStore store;
    std::unique_ptr<Game> game = world::newGame(random, store);
    QStringList ran; // the chain positions (from 1) of the blocks that ran

    void recordAll()
    {
        for (std::size_t order = 1; order <= game->chain().size(); ++order)
            setBlock(*game, order, [this, order](Game&) { ran << QString::number(order); });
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
        QCOMPARE(g.lblPlace, QStringLiteral("камера"));
        QCOMPARE(g.lblStatus, QStringLiteral("заключённый"));
        QCOMPARE(g.prgHealth.Value(), 100);
        QCOMPARE(g.prgHealth.Max(), 100);
        QCOMPARE(g.prgStrong.Value(), 15);
        QCOMPARE(g.prgMHealth.Value(), 100);
        QCOMPARE(g.prgBoss.Value(), 200);
        QCOMPARE(g.prgBoss.Max(), 200);
        QCOMPARE(g.mutantHealth, qint16(100));
        QCOMPARE(g.kills, qint16(0));
        QVERIFY(g.imgGem1.visible);
        for (const Shown* s : {&g.imgGem2, &g.imgGem3, &g.imgGem4, &g.imgGem5, &g.imgGem6, &g.shpHead, &g.shpArmR,
                               &g.shpPuzo, &g.shpArmL, &g.shpLegR, &g.shpLegL, &g.picMutant, &g.picBoss,
                               &g.picPirat, &g.picVictory, &g.picGameOver})
            QVERIFY(!s->visible);
        QVERIFY(g.picGame.visible);
        QVERIFY(g.picNuke.visible);
        QCOMPARE(g.picNukeImage, -1);
        QVERIFY(!g.tmrNuke.enabled);
        QCOMPARE(g.tmrNuke.interval, 1000);
        QVERIFY(!g.cmdSave.enabled);
        QVERIFY(g.cmdExe.enabled && g.cmdLoad.enabled && g.cmdMenu.enabled);
        QCOMPARE(g.lblPHealth.width, 2100.0f);
        QCOMPARE(g.picGamePicture, QStringLiteral("imgKamera"));
        QCOMPARE(g.cmbObj.items, (QStringList{"картофелина", "охранник", "переключатель", "портал"}));
        QCOMPARE(g.cmbObj.text, QStringLiteral("объект"));
        QCOMPARE(g.cmbExe.items, (QStringList{"бросить", "зайти", "нажать", "осмотреть", "убить"}));
        QCOMPARE(g.cmbExe.text, QStringLiteral("действие"));
        QCOMPARE(g.txtGame.text(), story::prologue());
    }

    void prologueHasEightParagraphsAndNoSeparator()
    {
        const QStringList paragraphs = story::prologue().split(QStringLiteral("\r\n"));
        QCOMPARE(paragraphs.size(), 8);
        QCOMPARE(paragraphs.at(1), QStringLiteral("- Эй, существо! На-ка, поешь!"));
        QCOMPARE(paragraphs.at(2), QStringLiteral("Шёл восемнадцатый день, десятый в камере. Гракс уже знал английский, но говорить не мог - нечем."));
        QCOMPARE(paragraphs.at(6), QStringLiteral("Пришельца перевезли на базу в город."));
        for (const QString& p : paragraphs)
            QVERIFY2(!p.trimmed().isEmpty() && !p.contains(QString(70, '-')), qPrintable(p));
        QVERIFY(!story::prologue().endsWith(QStringLiteral("\r\n")));
    }

    void blocksRunInChainOrderWithGuardsReadAnew()
    {
        // A block that moves the hero lets every later block of the new
        // place run in the same click; earlier blocks do not run again.
        Fixture f;
        Game& g = *f.game;
        setBlock(g, 1, [&](Game& game) { f.ran << "1"; game.setPlace(QStringLiteral("2 этаж")); });
        setBlock(g, 2, [&](Game& game) { f.ran << "2"; game.setPlace(QStringLiteral("3 этаж")); });
        setBlock(g, 5, [&](Game& game) { f.ran << "5"; game.picMutant.visible = true; });
        setBlock(g, 6, [&](Game& game) { f.ran << "6"; game.picMutant.visible = false; });
        setBlock(g, 7, [&](Game&) { f.ran << "7"; });
        setBlock(g, 9, [&](Game& game) { f.ran << "9"; game.picBoss.visible = true; game.setPlace(QStringLiteral("ангар")); });
        setBlock(g, 10, [&](Game&) { f.ran << "10"; });
        setBlock(g, 11, [&](Game&) { f.ran << "11"; });
        setBlock(g, 12, [&](Game&) { f.ran << "12"; });
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"1", "2", "5", "6", "7", "9", "10", "12"}));
    }

    void eachGuardOpensOnlyItsOwnBlock_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("cell") << "камера" << "" << QStringList{"1"};
        QTest::newRow("first floor") << "1 этаж" << "" << QStringList{"1"};
        QTest::newRow("second floor") << "2 этаж" << "" << QStringList{"2"};
        QTest::newRow("surveillance") << "наблюдение" << "" << QStringList{"3"};
        QTest::newRow("niche") << "ниша" << "" << QStringList{"4"};
        QTest::newRow("third floor") << "3 этаж" << "" << QStringList{"5", "7", "9"};
        QTest::newRow("mutant fight") << "битва" << "picMutant" << QStringList{"6"};
        QTest::newRow("laboratory") << "лаборатория" << "" << QStringList{"8"};
        QTest::newRow("general fight") << "4 этаж" << "picBoss" << QStringList{"10"};
        QTest::newRow("fourth floor without the general") << "4 этаж" << "" << QStringList{};
        QTest::newRow("office") << "кабинет" << "" << QStringList{"11"};
        QTest::newRow("hangar") << "ангар" << "" << QStringList{"12"};
        QTest::newRow("space") << "космос" << "picPirat" << QStringList{"13"};
        QTest::newRow("case matters") << "Камера" << "" << QStringList{};
    }
    void eachGuardOpensOnlyItsOwnBlock()
    {
        QFETCH(QString, place);
        QFETCH(QString, picture);
        QFETCH(QStringList, expected);
        Fixture f;
        f.recordAll();
        f.game->setPlace(place);
        f.game->picMutant.visible = picture == QLatin1String("picMutant");
        f.game->picBoss.visible = picture == QLatin1String("picBoss");
        f.game->picPirat.visible = picture == QLatin1String("picPirat");
        f.game->clickExe();
        QCOMPARE(f.ran, expected);
    }

};

QTEST_GUILESS_MAIN(TestChain)
#include "tst_chain.moc"
