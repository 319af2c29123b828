#include <engine/game.h>
#include <engine/random.h>
#include <engine/statejson.h>
#include <engine/story.h>

#include "support/memorystore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

struct Fixture
{
    ScriptedRandom random;
    MemoryStore store;
    std::unique_ptr<Game> game = std::make_unique<Game>(random, store);
    QStringList ran; // names of the blocks that ran, in order

    // Puts a recording block into every slot of the chain.
    void recordAll()
    {
        for (int order = 1; order <= Game::blockCount; ++order)
            game->setBlock(order, [this, order](Game&) { ran << QString::number(order); });
    }
};

} // namespace

class TestGame : public QObject
{
    Q_OBJECT
private slots:
    void freshGameHasTheInitialScreen()
    {
        Fixture f;
        Game& g = *f.game;
        g.Form_Load();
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
        g.setBlock(1, [&](Game& game) { f.ran << "1"; game.setPlace(QStringLiteral("2 этаж")); });
        g.setBlock(2, [&](Game& game) { f.ran << "2"; game.setPlace(QStringLiteral("3 этаж")); });
        g.setBlock(5, [&](Game& game) { f.ran << "5"; game.picMutant.visible = true; });
        g.setBlock(6, [&](Game& game) { f.ran << "6"; game.picMutant.visible = false; });
        g.setBlock(7, [&](Game&) { f.ran << "7"; });
        g.setBlock(9, [&](Game& game) { f.ran << "9"; game.picBoss.visible = true; game.setPlace(QStringLiteral("ангар")); });
        g.setBlock(10, [&](Game&) { f.ran << "10"; });
        g.setBlock(11, [&](Game&) { f.ran << "11"; });
        g.setBlock(12, [&](Game&) { f.ran << "12"; });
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

    void endCommandStopsLaterBlocksButNotTheRankUpdate()
    {
        Fixture f;
        Game& g = *f.game;
        g.setPlace(QStringLiteral("2 этаж"));
        g.setBlock(2, [&](Game& game) { f.ran << "2"; game.setPlace(QStringLiteral("3 этаж")); game.endCommand(); });
        g.setBlock(5, [&](Game&) { f.ran << "5"; });
        g.setRankUpdate([&](Game&) { f.ran << "rank"; });
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"2", "rank"}));
        // The next click is a command of its own again.
        f.ran.clear();
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"5", "rank"}));
    }

    void clickFocusesTheLogFirstAndRanksLast()
    {
        Fixture f;
        Game& g = *f.game;
        QSignalSpy focus(&g, &Game::logFocusRequested);
        g.setBlock(1, [&](Game&) { f.ran << QStringLiteral("block, focus %1").arg(focus.count()); });
        g.setRankUpdate([&](Game&) { f.ran << "rank"; });
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"block, focus 1", "rank"}));
    }

    void disabledButtonsDoNothing()
    {
        Fixture f;
        Game& g = *f.game;
        f.recordAll();
        g.setRankUpdate([&](Game&) { f.ran << "rank"; });
        g.cmdExe.enabled = false;
        g.clickExe();
        g.clickSave();
        QVERIFY(f.ran.isEmpty());
        QCOMPARE(f.store.writes, 0);
    }

    void placeholderGuardKeepsTypedTextOut_data()
    {
        QTest::addColumn<bool>("fight");
        QTest::addColumn<QString>("objText");
        QTest::addColumn<QString>("actText");
        QTest::newRow("outside a fight") << false << "объект" << "действие";
        QTest::newRow("during a fight") << true << "куда бить/стрелять" << "чем бить/стрелять";
    }
    void placeholderGuardKeepsTypedTextOut()
    {
        QFETCH(bool, fight);
        QFETCH(QString, objText);
        QFETCH(QString, actText);
        Fixture f;
        Game& g = *f.game;
        g.Form_Load();
        g.picBoss.visible = fight;
        QVERIFY(g.chooseObj(QStringLiteral("охранник")));
        QVERIFY(g.typeObj(QStringLiteral("охранник!")));
        QVERIFY(g.typeAct(QStringLiteral("убить")));  // typed, even if it is an item
        QCOMPARE(g.cmbObj.text, objText);
        QCOMPARE(g.cmbExe.text, actText);
        // A refill shows the placeholder of the moment, whatever text the
        // world asks for.
        g.setObjects({QStringLiteral("голова")}, QStringLiteral("куда стрелять"));
        g.setActions({QStringLiteral("пистолет")}, QStringLiteral("чем бить"));
        QCOMPARE(g.cmbObj.text, objText);
        QCOMPARE(g.cmbExe.text, actText);
    }

    void onlyListItemsCanBeChosen()
    {
        Fixture f;
        Game& g = *f.game;
        g.Form_Load();
        QVERIFY(!g.chooseObj(QStringLiteral("картошка")));
        QVERIFY(!g.chooseObj(QStringLiteral("картофелина ")));
        QCOMPARE(g.cmbObj.text, QStringLiteral("объект"));
        QVERIFY(g.chooseObj(QStringLiteral("картофелина")));
        QCOMPARE(g.cmbObj.text, QStringLiteral("картофелина"));
        g.cmbExe.enabled = false;
        QVERIFY(!g.chooseAct(QStringLiteral("бросить")));
        QVERIFY(!g.typeAct(QStringLiteral("x")));
        QCOMPARE(g.cmbExe.text, QStringLiteral("действие"));
    }

    void noExeWritesOneEntry()
    {
        Fixture f;
        Game& g = *f.game;
        g.Form_Load();
        const QString before = g.txtGame.text();
        g.noExe();
        QCOMPARE(g.txtGame.text(), QStringLiteral("Это действие недопустимо.\r\n") + QString(70, '-')
                     + QStringLiteral("\r\n") + before);
    }

    void replyPutsTheLatestParagraphOnTop()
    {
        Fixture f;
        Game& g = *f.game;
        g.replaceLog(QStringLiteral("old"));
        g.reply({QStringLiteral("later"), QStringLiteral("earlier")});
        QCOMPARE(g.txtGame.text(), QStringLiteral("later\r\nearlier\r\n") + QString(70, '-') + QStringLiteral("\r\nold"));
    }

    void stateJsonKeepsAnyTextIntact()
    {
        // The log is arbitrary text: quotes, control characters and
        // characters beyond the basic plane must come back unchanged.
        Fixture f;
        const QString text = QStringLiteral("«Гракс» \"\\\t\u0001 ") + QString::fromUcs4(U"\U0001F680") + QStringLiteral("\r\n");
        f.game->replaceLog(text);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(stateJson(*f.game), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.object().value("log").toString(), text);
        QVERIFY(!stateJson(*f.game).contains('\n'));
    }

    void bombShowsFrameTwoFirstThenCycles()
    {
        Fixture f;
        Game& g = *f.game;
        g.tickNuke(); // disabled: nothing
        QCOMPARE(g.picNukeImage, -1);
        QCOMPARE(g.nukeFrame, qint16(0));
        g.tmrNuke.enabled = true;
        QList<int> shown;
        for (int i = 0; i < 7; ++i) {
            g.tickNuke();
            shown << g.picNukeImage;
        }
        QCOMPARE(shown, (QList<int>{2, 3, 1, 2, 3, 1, 2}));
        // Stopping and starting again goes on from where it was.
        g.tmrNuke.enabled = false;
        g.tickNuke();
        g.tmrNuke.enabled = true;
        g.tickNuke();
        QCOMPARE(g.picNukeImage, 3);
    }

    void gaugeChangesStopAtTheLimits()
    {
        Fixture f;
        Game& g = *f.game;
        g.changeGauge(g.prgHealth, -250);
        QCOMPARE(g.prgHealth.Value(), 0);
        g.changeGauge(g.prgStrong, 500);
        QCOMPARE(g.prgStrong.Value(), 100);
    }

    void heroRollRoundsTiesToEven_data()
    {
        QTest::addColumn<double>("uniform");
        QTest::addColumn<int>("roll");
        QTest::newRow("2.5 -> 2") << 0.25 << 2;
        QTest::newRow("7.5 -> 8") << 0.75 << 8;
        QTest::newRow("0.5 -> 0") << 0.05 << 0;
        QTest::newRow("2.6 -> 3") << 0.26 << 3;
        QTest::newRow("9.999 -> 10") << 0.9999 << 10;
        QTest::newRow("0 -> 0") << 0.0 << 0;
    }
    void heroRollRoundsTiesToEven()
    {
        QFETCH(double, uniform);
        QFETCH(int, roll);
        Fixture f;
        QVERIFY(f.random.queue({uniform}));
        QCOMPARE(f.game->Uron(), roll);
        QCOMPARE(f.game->hitRoll, qint16(roll));
    }

    void scriptedRollsComeFirstThenTheSeed()
    {
        ScriptedRandom a(7), b(7);
        QVERIFY(!a.queue({0.5, 1.0})); // 1.0 is outside [0, 1): nothing queued
        QCOMPARE(a.pending(), 0);
        QVERIFY(a.queue({0.5, 0.125}));
        QCOMPARE(a.next(), 0.5);
        QCOMPARE(a.next(), 0.125);
        QCOMPARE(a.next(), b.next()); // same seed, same stream
    }

    void clockDiceGiveDistinctUniformDraws()
    {
        // Draws taken within the same microsecond must still differ.
        ClockRandom dice;
        QSet<double> seen;
        double sum = 0;
        for (int i = 0; i < 2000; ++i) {
            const double d = dice.next();
            QVERIFY(d >= 0.0 && d < 1.0);
            seen.insert(d);
            sum += d;
        }
        QCOMPARE(seen.size(), 2000);
        QVERIFY(qAbs(sum / 2000 - 0.5) < 0.05);
    }
};

QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
