/*
 * Tests the duel with the general on the fourth floor and the office that follows it. Duel brings
 * a World to FightingGeneral, and each test queues rolls on w.random before clicking, so the
 * hero's shot and the general's answer are fixed in advance. The tests use rollFor(n, 10) for the
 * hero's shot, rollFor(n, 30) for the general's turn, and the named rolls generalMisses and
 * heroBest. A hero's roll is queued before the general's, while the log shows the general's line
 * above the hero's. random.pending() shows which rolls a click left undrawn. The office tests
 * follow the corpse, the safe code taken from the token and the door to the hangar.
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <QRegularExpression>
#include <QtTest>

using namespace fixture;

namespace {

// Shared by the miss checks of several tests, so the wording is kept in one place.
const QString kGeneralMissed = QStringLiteral("Генерал промазал.");

// A game in the duel with the general, his first turn a miss.
struct Duel : World
{
    // The result goes into ok because a failed QVERIFY here would only leave the constructor and
    // the test would carry on; each test checks ok itself.
    Duel() { ok = reach(FightingGeneral); }
    // The member initializer runs before the constructor body, so the body's assignment is the
    // value tests read.
    bool ok = false;
};

} // namespace

class TestGeneral : public QObject
{
    Q_OBJECT
private slots:
    // Every target, hit just above its miss limit and missed at it; the
    // shoulders and the legs share their rows.
    void shotsHitAboveTheirMissLimit_data()
    {
        QTest::addColumn<QString>("target");
        // missUpTo is the highest hero roll out of 10 that still misses; damage is what a hit
        // takes off the general's gauge of 200.
        QTest::addColumn<int>("missUpTo");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("hit"); // "" for our own wording

        QTest::newRow("head") << "голова" << 9 << 20 << QString();
        QTest::newRow("throat") << "горло" << 7 << 15 << QString();
        QTest::newRow("chest") << "грудь" << 4 << 8 << "Гракс попал в грудь противнику, но мощные доспехи смягчили выстрел.";
        QTest::newRow("groin") << "пах" << 9 << 20 << "Гракс попал в пах противнику, даже через мощную броню он почустовал боль.";
        // addRow names each row after its side; both sides of a pair expect the same hit line.
        for (const char* side : {"левое плечо", "правое плечо"})
            QTest::addRow("%s", side) << side << 4 << 8 << "Гракс попал в плечо генералу, но доспехи спасли его от сильного ожога.";
        for (const char* side : {"левая нога", "правая нога"})
            QTest::addRow("%s", side) << side << 5 << 10 << "Гракс попал в ногу генералу.";
    }

    void shotsHitAboveTheirMissLimit()
    {
        QFETCH(QString, target);
        QFETCH(int, missUpTo);
        QFETCH(int, damage);
        QFETCH(QString, hit);
        {
            Duel w;
            QVERIFY(w.ok);
            // A roll one above the limit hits: for the head, rollFor(10, 10) takes 20 and the
            // gauge drops from 200 to 180.
            w.random.queue({rollFor(missUpTo + 1, 10), generalMisses});
            QVERIFY(w.press(target, "пистолет"));
            QCOMPARE(mismatch(w.reply(), {kGeneralMissed, hit.isEmpty() ? ours : hit}), QString());
            QCOMPARE(w.g().prgBoss.Value(), 200 - damage);
        }
        {
            // A fresh World in its own scope, so the miss case starts again from 200 instead of
            // the gauge left by the hit.
            Duel w;
            QVERIFY(w.ok);
            // At the limit itself the shot misses: for the head, rollFor(9, 10) leaves the gauge
            // at 200.
            w.random.queue({rollFor(missUpTo, 10), generalMisses});
            QVERIFY(w.press(target, "пистолет"));
            QCOMPARE(w.reply(), (QStringList{kGeneralMissed, QStringLiteral("Гракс промазал.")}));
            QCOMPARE(w.g().prgBoss.Value(), 200);
        }
    }

    void withoutATargetTheGeneralStillShoots()
    {
        Duel w;
        QVERIFY(w.ok);
        Game& g = w.g();
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("4 этаж"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"голова", "горло", "левое плечо", "правое плечо", "грудь", "пах", "левая нога", "правая нога"}));
        QCOMPARE(shownItems(g.cmbExe), QStringList{"пистолет"});
        // Only an action is chosen and no target, so the hero draws no roll.
        QVERIFY(g.chooseAct("пистолет"));
        w.random.queue({rollFor(5, 30)}); // the general's roll only
        w.setMark();
        g.clickExe();
        // Roll 5 out of 30 hits the chest for 15: one line, health from 100 to 85 and the chest
        // mark shown.
        QCOMPARE(w.added(), QStringLiteral("Генерал попал Граксу в грудь.") + crlf);
        // Nothing left in the queue means the click drew exactly one roll, the general's.
        QCOMPARE(w.random.pending(), 0);
        QVERIFY(g.shpPuzo.visible);
        QCOMPARE(g.prgHealth.Value(), 85);
    }

    void theGeneralsTurnsFollowHisRoll_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<QString>("line"); // "" for our own wording
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("wound");
        // Rolls 1 to 5 each hit a body part for the listed damage; the rows for 0, 6 and 30 all
        // expect a miss.
        QTest::newRow("1") << 1 << "Генерал попал Граксу в плечою" << 10 << "shpArmL";
        QTest::newRow("2") << 2 << "Генерал попал Граксу в ногу" << 12 << "shpLegR";
        // An empty line stands for ours, so the check only asks for more than 20 characters and no
        // miss text.
        QTest::newRow("3: the head") << 3 << QString() << 20 << "shpHead";
        QTest::newRow("4") << 4 << "Генерал чирком попал Граксу в шею." << 15 << "";
        QTest::newRow("5") << 5 << "Генерал попал Граксу в грудь." << 15 << "shpPuzo";
        QTest::newRow("6: a miss") << 6 << kGeneralMissed << 0 << "";
        QTest::newRow("30: a miss") << 30 << kGeneralMissed << 0 << "";
        QTest::newRow("0: a miss") << 0 << kGeneralMissed << 0 << "";
    }

    void theGeneralsTurnsFollowHisRoll()
    {
        QFETCH(int, move);
        QFETCH(QString, line);
        QFETCH(int, damage);
        QFETCH(QString, wound);
        Duel w;
        QVERIFY(w.ok);
        Game& g = w.g();
        const auto before = snapshot(g);
        // Only the general's roll is queued, since with no target chosen the hero draws none.
        w.random.queue({rollFor(move, 30)});
        w.setMark();
        g.clickExe();
        const QString added = w.added();
        // A single line ending in crlf and no separator: the general's turn writes one entry of
        // one line.
        QVERIFY(added.endsWith(crlf) && added.count(crlf) == 1 && !added.contains(separator));
        if (!line.isEmpty())
            QCOMPARE(added, line + crlf);
        else
            QVERIFY(added.size() > 20 && !added.startsWith(kGeneralMissed));
        QCOMPARE(g.prgHealth.Value(), 100 - damage);
        // enemyMove keeps the roll the general drew.
        QCOMPARE(int(g.enemyMove), move);
        // At most one wound mark, the one of the table.
        auto after = snapshot(g);
        QStringList changedMarks;
        // All six wound marks are compared, so a move that also shows some other mark fails the
        // check.
        for (const char* mark : {"shpHead", "shpArmR", "shpPuzo", "shpArmL", "shpLegR", "shpLegL"})
            if (before.value(mark) != after.value(mark))
                changedMarks << QString::fromLatin1(mark);
        QCOMPARE(changedMarks, wound.isEmpty() ? QStringList() : QStringList{wound});
    }

    void legWoundsMarkTheRightLegThenTheLeft()
    {
        Duel w;
        QVERIFY(w.ok);
        Game& g = w.g();
        for (int i = 0; i < 3; ++i) {
            // Roll 2 hits a leg for 12 each time; the right-leg mark shows first, the left one
            // later, and three hits leave 100 - 36 = 64.
            w.random.queue({rollFor(2, 30)});
            g.clickExe();
        }
        QVERIFY(g.shpLegR.visible && g.shpLegL.visible);
        QCOMPARE(g.prgHealth.Value(), 64);
    }

    void theGeneralFallsInTheCommandThatEmptiesHisGauge()
    {
        Duel w;
        QVERIFY(w.ok);
        Game& g = w.g();
        // Kills start at 5, so felling the general makes 6 and the status "уничтожитель".
        g.kills = 5;
        // A gauge of 12 against the head's 20 would go to -8; the check below shows it stops at 0.
        g.prgBoss.setValue(12);
        w.random.queue({heroBest}); // no roll of the general
        QVERIFY(w.press("голова", "пистолет"));
        // The single queued roll was drawn and the general took none, so he falls before his turn.
        QCOMPARE(w.random.pending(), 0);
        QCOMPARE(g.prgBoss.Value(), 0); // the gauge clamps
        // Entries are split at crlf, separator, crlf; exactly two come out, each a single
        // paragraph.
        const QStringList entries = w.added().split(crlf + separator + crlf, Qt::SkipEmptyParts);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(mismatch(entries.at(0).split(crlf), {ours}), QString());
        QCOMPARE(mismatch(entries.at(1).split(crlf), {ours}), QString());

        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("кабинет"));
        QVERIFY(g.picGame.visible && !g.picBoss.visible);
        QCOMPARE(g.picGamePicture, QStringLiteral("imgWindow"));
        QVERIFY(g.cmdSave.enabled);
        QCOMPARE(g.kills, qint16(6));
        QCOMPARE(shownQ(g.lblStatus), QStringLiteral("уничтожитель"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"дверь", "сейф", "труп"}));
        QCOMPARE(shownItems(g.cmbExe), (QStringList{"зайти", "осмотреть", "открыть"}));
        // Both combos return to the placeholder texts of world::list.
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::object));
        QCOMPARE(qstr(g.cmbExe.shownText()), shownQ(world::list::action));
    }

    void aHeroAtZeroShootsOnceMore_data()
    {
        QTest::addColumn<int>("bossHealth");
        QTest::addColumn<bool>("heroSurvives");
        QTest::newRow("the last shot fells the general") << 10 << true;
        QTest::newRow("the general survives it") << 11 << false;
    }

    void aHeroAtZeroShootsOnceMore()
    {
        QFETCH(int, bossHealth);
        QFETCH(bool, heroSurvives);
        Duel w;
        QVERIFY(w.ok);
        Game& g = w.g();
        // Health 10 against the arm shot's 10 damage leaves exactly 0, the case under test.
        g.prgHealth.setValue(10);
        QVERIFY(g.chooseAct("пистолет"));
        w.random.queue({rollFor(1, 30)});
        g.clickExe();
        QCOMPARE(g.prgHealth.Value(), 0);
        // At zero health the execute button stays enabled, so the hero gets one more shot.
        QVERIFY(g.cmdExe.enabled);

        g.prgBoss.setValue(bossHealth);
        w.random.queue({heroBest});
        // The left leg takes 10: a gauge of 10 ends at 0 and the general falls, while 11 leaves 1
        // and his last shot kills the hero.
        QVERIFY(w.press("левая нога", "пистолет"));
        QCOMPARE(w.random.pending(), 0);
        if (heroSurvives) {
            QCOMPARE(shownQ(g.lblPlace), QStringLiteral("кабинет"));
            QCOMPARE(g.prgHealth.Value(), 0);
            QVERIFY(g.cmdExe.enabled);
        } else {
            // The general's final line comes above the hero's hit, as in the other replies.
            QCOMPARE(w.reply(), (QStringList{QStringLiteral("Последним выстрелом генерал убил Гракса..."),
                                             QStringLiteral("Гракс попал в ногу генералу.")}));
            QVERIFY(g.picGameOver.visible && !g.picBoss.visible);
            QVERIFY(!g.cmdExe.enabled && !g.cmdSave.enabled && !g.cmbObj.enabled && !g.cmbExe.enabled);
        }
    }

    void officeReplies_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected");
        const QStringList refused{notAllowed};
        // At the Office stage, before the safe is opened, the door will not let the hero leave.
        QTest::newRow("door, locked in by the safe") << Office << "дверь" << "зайти"
                                                     << QStringList{"Гракс не мог уйти просто так - его держал тут сейф."};
        QTest::newRow("door, look") << Office << "дверь" << "осмотреть" << QStringList{"Дверь из какого-то очень прочного металла."};
        QTest::newRow("door, open") << Office << "дверь" << "открыть" << QStringList{"Дверь открыта."};
        QTest::newRow("safe, enter") << Office << "сейф" << "зайти" << refused;
        QTest::newRow("safe, look") << Office << "сейф" << "осмотреть" << QStringList{"Сейф с кодовым замком."};
        // At the Office stage the corpse is not yet searched, and opening the safe only tells of a
        // failed guess.
        QTest::newRow("safe, guessed") << Office << "сейф" << "открыть"
                                       << QStringList{"Гракс попробовал набрать пароль, но угадать одиннадцатизначный пароль оказалось ему не под силу."};
        QTest::newRow("corpse, enter") << Office << "труп" << "зайти" << refused;
        QTest::newRow("corpse, open") << Office << "труп" << "открыть" << refused;
        QTest::newRow("corpse, searched already") << GeneralSearched << "труп" << "осмотреть"
                                                  << QStringList{"Там больше нечего не было."};
        QTest::newRow("placeholders") << Office << "" << "" << QStringList{};
    }

    void officeReplies()
    {
        QFETCH(Stage, stage);
        QFETCH(QString, object);
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        QCOMPARE(onlyTheLogChanges(stage, object, action, expected), QString());
    }

    void theCorpseThenTheSafeThenTheDoor()
    {
        World w;
        QVERIFY(w.reach(Office));
        Game& g = w.g();
        // Searching the corpse shows the white crystal and the token before the safe is tried
        // below.
        QVERIFY(w.press("труп", "осмотреть"));
        QCOMPARE(w.reply(), QStringList{"Гракс осмотрел трупа и нашёл свой белый кристалл и сорвал с генерала металлический жетон на память."});
        QVERIFY(g.generalSearched && g.imgGem5.visible);

        QVERIFY(w.press("сейф", "открыть"));
        const QStringList safe = w.reply();
        // The second paragraph, ours, carries the token's code that is checked below.
        QCOMPARE(mismatch(safe, {QStringLiteral("Пришелец ввёл цифры кода и сейф автоматически открылся. В нём не было ничего кроме жёлтого кристалла..."), ours}), QString());
        QVERIFY(g.safeOpened && g.imgGem6.visible);

        // The token shows eleven groups of "I", one to five each, and the
        // passage names the number they spell.
        const QRegularExpression groups(QStringLiteral("(?<![I\\w])(I{1,5}(?: I{1,5}){10})(?![I\\w])"));
        const auto m = groups.match(safe.at(1));
        QVERIFY2(m.hasMatch(), qPrintable(safe.at(1)));
        QString digits;
        // Each group's length is one digit: a group of three I's adds "3".
        for (const QString& group : m.captured(1).split(QLatin1Char(' ')))
            digits += QString::number(group.size());
        QCOMPARE(digits.size(), 11);
        // The eleven digits must also appear as text in the same paragraph.
        QVERIFY2(safe.at(1).contains(digits), qPrintable(digits));
        QVERIFY(safe.at(1).contains(QStringLiteral("одиннадцат")));

        // Opening it again repeats the entry and changes nothing else.
        auto before = snapshot(g);
        QVERIFY(w.press("сейф", "открыть"));
        QCOMPARE(w.reply(), safe);
        auto after = snapshot(g);
        // The log differs because the entry is written again, so it is dropped before comparing.
        before.remove(QStringLiteral("log"));
        after.remove(QStringLiteral("log"));
        QCOMPARE(differences(before, after), QStringList());

        // The door now leads to the hangar, where saving is off.
        QVERIFY(w.press("дверь", "зайти"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QCOMPARE(sceneDiffers(g, world::scene::hangar), QString());
        QVERIFY(!g.cmdSave.enabled);
        // The maximum rises first, so the value is not clamped to 100.
        QCOMPARE(g.prgHealth.Max(), 1000);
        QCOMPARE(g.prgHealth.Value(), 1000);
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::object));
        QCOMPARE(qstr(g.cmbExe.shownText()), shownQ(world::list::action));
    }
};

QTEST_GUILESS_MAIN(TestGeneral)
#include "tst_general.moc"
