// What the player is told after each operation, decided by the game itself
// with no window: the reply in the order it happened, then what changed on
// screen, each once, in words a speech synthesizer reads well.

#include "worldfixture.h"

#include <support/strings.h>
#include <world/telling.h>

#include <tests/support/screenchanges.h>

#include <QRegularExpression>
#include <QtTest>

using namespace fixture;

namespace {

// The lines told after one operation.
QStringList told(world::Teller& teller)
{
    return qstrs(teller.update().lines());
}

} // namespace

class TestTelling : public QObject
{
    Q_OBJECT
private slots:
    void theStartIsToldOnceInReadingOrder()
    {
        World w;
        world::Teller teller(w.g());
        const QStringList start = told(teller);
        QVERIFY(start.size() >= 3);
        // The prologue from its first sentence, which the log shows at the
        // bottom.
        QVERIFY2(start.first().startsWith(QStringLiteral("Истребитель пришельца сбила")), qPrintable(start.first()));
        // The year in words, in its case.
        QVERIFY(start.at(start.size() - 3).endsWith(QStringLiteral("в две тысячи восемнадцатом году.")));
        // Its spaced hyphens are told as pauses, none where a line starts,
        // and a hyphen in a word as a space.
        QVERIFY(start.contains(QStringLiteral("Эй, существо! На ка, поешь!")));
        QVERIFY(start.contains(QStringLiteral("Гракс в камере. Вид из камеры сквозь решётку. На полу лежит "
                                              "картофелина, снаружи на стене переключатель с красной лампой.")));
        QCOMPARE(start.last(), QStringLiteral("Пока Гракс всего лишь заключённый."));
        QCOMPARE(told(teller), QStringList());
    }

    void aReplyIsToldInTheOrderItHappened()
    {
        World w;
        world::Teller teller(w.g());
        told(teller);
        QVERIFY(w.play(QStringLiteral("картофелина"), QStringLiteral("бросить")));
        const QStringList lines = told(teller);
        QCOMPARE(lines.mid(0, 2), (QStringList{QStringLiteral("Гракс бросил картофелину сквозь решётку прямо в переключатель."),
                                                QStringLiteral("На переключателе загорелась зелёная кнопка и решётки медленно поднялись.")}));
        QCOMPARE(lines.mid(2), (QStringList{QStringLiteral("Гракс на первом этаже. Решётка камеры позади. В коридоре "
                                                           "охрана, переключатель и портал наверх."),
                                            QStringLiteral("Теперь Гракс жулик.")}));
    }

    void aPressWithAPlaceholderSaysWhatIsMissing_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("said");
        QTest::newRow("neither") << Cell << QString() << QString() << QStringLiteral("Выберите объект и действие.");
        QTest::newRow("no object") << Cell << QString() << QStringLiteral("осмотреть") << QStringLiteral("Выберите объект.");
        QTest::newRow("no action") << Cell << QStringLiteral("охранник") << QString() << QStringLiteral("Выберите действие.");
        QTest::newRow("the mutant") << FightingMutant << QString() << QString()
                                    << QStringLiteral("Выберите, куда бить и чем бить.");
        QTest::newRow("the general") << FightingGeneral << QStringLiteral("голова") << QString()
                                     << QStringLiteral("Выберите, чем стрелять.");
    }
    void aPressWithAPlaceholderSaysWhatIsMissing()
    {
        QFETCH(Stage, stage);
        QFETCH(QString, object);
        QFETCH(QString, action);
        QFETCH(QString, said);
        World w;
        QVERIFY(w.reach(stage));
        Game& g = w.g();
        world::Teller teller(g);
        told(teller);
        if (!object.isEmpty())
            QVERIFY(g.chooseObj(utf8(object)));
        if (!action.isEmpty())
            QVERIFY(g.chooseAct(utf8(action)));
        told(teller);
        w.random.queue({rollFor(30, 30), rollFor(21, 21)}); // an enemy misses
        g.clickExe();
        QCOMPARE(told(teller).value(0), said);
        // Only a press asks.
        g.tickNuke();
        QVERIFY(!told(teller).contains(said));
    }

    void eachChangeIsToldOnce_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("said");
        QTest::newRow("place") << "place" << QStringLiteral("Гракс на втором этаже. Длинный серый коридор. В его конце "
                                                            "светится голубой портал.");
        QTest::newRow("rank") << "rank" << QStringLiteral("Теперь Гракс убийца.");
        QTest::newRow("one wound") << "wound" << QStringLiteral("Ранено левое плечо.");
        QTest::newRow("two wounds") << "wounds" << QStringLiteral("Ранены левое плечо и правая нога.");
        QTest::newRow("three wounds") << "three wounds" << QStringLiteral("Ранены голова, грудь и правая нога.");
        QTest::newRow("crystal") << "crystal" << QStringLiteral("Фиолетовый кристалл связи найден.");
        QTest::newRow("health") << "health" << QStringLiteral("Здоровье 42.");
        QTest::newRow("fighter") << "fighter" << QStringLiteral("Исправность истребителя 1000.");
        QTest::newRow("bomb") << "bomb" << QStringLiteral("Бомба тикает.");
        QTest::newRow("defeat") << "defeat" << QStringLiteral("Гракс лежит поверженный в красном свете. Поражение.");
    }
    void eachChangeIsToldOnce()
    {
        QFETCH(QString, change);
        QFETCH(QString, said);
        World w;
        Game& g = w.g();
        world::Teller teller(g);
        told(teller);
        QVERIFY(screenchange::make(g, change));
        g.tickNuke(); // any operation
        QCOMPARE(told(teller), QStringList{said});
        g.tickNuke();
        QCOMPARE(told(teller), QStringList());
    }

    void anEnemysHealthIsToldOnlyWhileHisPictureIsUp()
    {
        World w;
        QVERIFY(w.reach(FightingMutant));
        Game& g = w.g();
        world::Teller teller(g);
        told(teller);
        w.random.queue({heroBest, mutantMisses});
        QVERIFY(w.play(QStringLiteral("горло"), QStringLiteral("когти")));
        QVERIFY(told(teller).contains(QStringLiteral("Здоровье противника 90.")));
        g.picMutant.visible = false;
        g.prgMHealth.setValue(50);
        g.tickNuke();
        QCOMPARE(told(teller), QStringList());
    }

    // The enemy's number is told as his fight starts, once, in the words
    // the fight uses for it after each exchange.
    void aFightStartsWithTheEnemysNumber_data()
    {
        QTest::addColumn<Stage>("fight");
        QTest::addColumn<QString>("said");
        QTest::newRow("the mutant") << FightingMutant << QStringLiteral("Здоровье противника 100.");
        QTest::newRow("the general") << FightingGeneral << QStringLiteral("Здоровье противника 200.");
        QTest::newRow("the pirate") << Space << QStringLiteral("До победы 8 попаданий.");
    }
    void aFightStartsWithTheEnemysNumber()
    {
        QFETCH(Stage, fight);
        QFETCH(QString, said);
        World w;
        QVERIFY(w.reach(Stage(int(fight) - 1)));
        world::Teller teller(w.g());
        QVERIFY(!told(teller).contains(said));
        QVERIFY(w.playStage(fight));
        QCOMPARE(told(teller).count(said), 1);
        // An operation that changes nothing tells nothing again.
        w.g().tickNuke();
        QVERIFY(!told(teller).contains(said));
    }

    // A fight met again after a load starts with the enemy's number again.
    void aFightMetAgainIsToldAgain()
    {
        World w;
        QVERIFY(w.reach(ThirdFloor));
        Game& g = w.g();
        g.clickSave();
        world::Teller teller(g);
        told(teller);
        QVERIFY(w.playStage(FightingMutant));
        QVERIFY(told(teller).contains(QStringLiteral("Здоровье противника 100.")));
        g.clickLoad();
        told(teller);
        QVERIFY(w.playStage(FightingMutant));
        QVERIFY(told(teller).contains(QStringLiteral("Здоровье противника 100.")));
    }

    // A save is confirmed aloud, though the log stays as it is; a load tells
    // where the hero is, even the place he stood at, what it took back
    // (a crystal), what goes on (the bomb) and that «сохранить» is off.
    void savesAndLoadsAreTold()
    {
        World w;
        QVERIFY(w.reach(ThirdFloor));
        Game& g = w.g();
        world::Teller teller(g);
        told(teller);
        const QString log = qstr(g.txtGame.text());
        g.clickSave();
        QCOMPARE(told(teller), QStringList{QStringLiteral("Игра сохранена.")});
        QCOMPARE(qstr(g.txtGame.text()), log);

        // Loaded where it was saved: the place again, nothing else changed.
        g.clickLoad();
        QStringList lines = told(teller);
        QCOMPARE(lines.value(0), QStringLiteral("Игра загружена."));
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("Гракс на третьем этаже. ")), qPrintable(lines.join(QLatin1Char('|'))));
        QCOMPARE(lines.size(), 2);

        // From the laboratory with the crystal taken: the crystal goes, the
        // bomb ticks on, and the save button stays off.
        for (Stage s : {FightingMutant, MutantDead, PistolTaken, Laboratory, ProfessorSearched, CrystalTaken})
            QVERIFY(w.playStage(s));
        QVERIFY(g.tmrNuke.enabled);
        told(teller);
        g.clickLoad();
        lines = told(teller);
        for (const QString& said : {QStringLiteral("Игра загружена."), QStringLiteral("Оранжевый кристалл силы не найден."),
                                    QStringLiteral("Бомба тикает."), QStringLiteral("Сохранить сейчас нельзя.")})
            QVERIFY2(lines.contains(said), qPrintable(said + QLatin1String(" not in ") + lines.join(QLatin1Char('|'))));
        QVERIFY(!lines.contains(QStringLiteral("Игра сохранена.")));

        // A load with nothing to load changes nothing on screen; a listener
        // is told so.
        w.store.write("");
        g.clickLoad();
        QCOMPARE(told(teller), QStringList{QStringLiteral("Сохранённой игры нет.")});
    }

    void thePiratesHitsAreCountedInWords_data()
    {
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("words");
        // One alone in a word: «1 попадание» is read «один попадание».
        QTest::newRow("1") << 1 << QStringLiteral("до победы одно попадание");
        QTest::newRow("2") << 2 << QStringLiteral("до победы 2 попадания");
        QTest::newRow("5") << 5 << QStringLiteral("до победы 5 попаданий");
        QTest::newRow("11") << 11 << QStringLiteral("до победы 11 попаданий");
        QTest::newRow("21") << 21 << QStringLiteral("до победы 21 попадание");
        QTest::newRow("24") << 24 << QStringLiteral("до победы 24 попадания");
    }
    void thePiratesHitsAreCountedInWords()
    {
        QFETCH(int, hits);
        QFETCH(QString, words);
        QCOMPARE(world::pirateHitsWords(hits), words);
    }

    // A whole game to its end: everything told reads well aloud, with no
    // symbol a speech server names, and the victory heard last.
    void aWholeGameIsToldInWordsForTheEar()
    {
        World w;
        Game& g = w.g();
        world::Teller teller(g);
        static const QRegularExpression named(QStringLiteral("[-/·:;«»\"“”„—–()©]|  "));
        QStringList last;
        auto check = [&](const world::News& news) {
            last = qstrs(news.lines());
            for (const QString& line : last)
                QVERIFY2(!line.contains(named), qPrintable(line));
        };
        check(teller.update());
        // After every press of the way through, the fights' included.
        for (const way::Step& step : way::steps)
            QVERIFY(way::play(g, step, &w.random, [&](const way::Press&) { check(teller.update()); }));
        QVERIFY(g.picVictory.visible);
        QCOMPARE(last.last(), QStringLiteral("Истребитель стоит у ночного озера, над водой встаёт огромная планета. Победа."));
    }

    // An ending is the last thing heard of the command that brings it: no
    // place after it, and words that fit the way the game ended.
    void anEndingIsHeardLast_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("ending");
        QTest::newRow("seen on the way up") << "accelerator"
                                            << QStringLiteral("Гракс лежит поверженный в красном свете. Поражение.");
        QTest::newRow("the pirate") << "pirate"
                                    << QStringLiteral("Красный свет и рассыпанные кристаллы. Всё кончено. Поражение.");
    }
    void anEndingIsHeardLast()
    {
        QFETCH(QString, how);
        QFETCH(QString, ending);
        World w;
        Game& g = w.g();
        QStringList lines;
        if (how == QLatin1String("accelerator")) {
            // The cameras left down: the general sees him go up.
            QVERIFY(w.reach(BackOnSecondFloor));
            g.camerasRaised = false;
            world::Teller teller(g);
            told(teller);
            QVERIFY(w.play(QStringLiteral("портал"), QStringLiteral("зайти")));
            lines = told(teller);
        } else {
            QVERIFY(w.reach(Space));
            world::Teller teller(g);
            told(teller);
            for (int shot = 0; shot < 40 && !g.picGameOver.visible; ++shot) {
                w.random.queue({rollFor(10, 10), rollFor(0, 10)}); // Гракс misses, the pirate hits
                QVERIFY(w.play(QStringLiteral("кабина"), QStringLiteral("импульсный заряд")));
                lines = told(teller);
            }
        }
        QVERIFY(g.picGameOver.visible);
        QCOMPARE(lines.last(), ending);
        QCOMPARE(lines.count(ending), 1);
        for (const QString& line : lines)
            QVERIFY2(!line.startsWith(QStringLiteral("Гракс на ")) && !line.startsWith(QStringLiteral("Истребитель Гракса в")),
                     qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestTelling)
#include "tst_telling.moc"
