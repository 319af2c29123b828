/*
 * Tests the third-floor mutant fight through the World fixture. Each test reaches a stage, queues
 * the random values the game will draw, then presses a target and striker pair or clicks execute,
 * and checks the reply paragraphs, both health bars and the widget state. The queue is consumed in
 * order: the hero's blow roll comes first, then the mutant's answer, so pending() shows whether a
 * roll was skipped. Fight starts a test already inside the fight. Data-driven tests cover the
 * whole blow table, each of the mutant's moves and the rounding of rolls.
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <QtTest>

using namespace fixture;

namespace {

// The mutant's turn when its roll names no move; data rows 7 and 21 and the mutantMisses value all
// produce it.
const QString kMutantMissed = QStringLiteral("Мутант махнул лапой, но Гракс успел увернуться.");
// The second paragraph of the encounter reply, below the mutant's first strike.
const QString kCoughed = QStringLiteral("Придёться с ним сражаться голыми руками...");

// The order the object box must list the targets in once the fight begins.
const QStringList kTargets = {"голова", "горло", "левое плечо", "правое плечо", "грудь", "пах", "левая нога", "правая нога"};
// The order the action box lists strikers in; everyGroinHitEndsWithTheSameClause walks it too.
const QStringList kStrikers = {"голова", "левый кулак", "правый кулак", "когти", "левая нога", "правая нога"};

// A game in the mutant fight, the mutant's first turn a miss.
struct Fight : World
{
    // The result of reach is stored rather than asserted, because QVERIFY returns from a void
    // function and cannot be used in a constructor; every test checks ok first.
    Fight() { ok = reach(FightingMutant); }
    bool ok = false;
};

} // namespace

class TestMutant : public QObject
{
    Q_OBJECT
private slots:
    void walkingTheCorridorStartsTheFightAndTheMutantStrikesAtOnce()
    {
        World w;
        QVERIFY(w.reach(ThirdFloor));
        Game& g = w.g();
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("3 этаж"));
        QCOMPARE(g.picGamePicture, QStringLiteral("imgLevel3"));
        QCOMPARE(shownItems(g.cmbObj), QStringList{"коридор"});
        QCOMPARE(shownItems(g.cmbExe), QStringList{"идти"});
        QVERIFY(g.cmdSave.enabled && g.hasPistol);
        // Only the mutant rolls on entering: a roll of 3 on scale 21 is the claw move, which costs
        // 6 points in the move table, so health drops from 100 to 94.
        w.random.queue({rollFor(3, 21)});
        QVERIFY(w.press("коридор", "идти"));

        // The mutant's line on top of the four paragraphs of the encounter,
        // one separator under all of them.
        QCOMPARE(mismatch(w.reply(), {QStringLiteral("Мутант рассёк левое плечо Граксу своими когтями."),
                                      kCoughed, ours, ours, ours}), QString());
        QCOMPARE(g.prgHealth.Value(), 94);
        // The roll is kept in enemyMove; aKillingBlow later checks that a kill leaves it
        // untouched.
        QCOMPARE(g.enemyMove, qint16(3));
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("битва"));
        QVERIFY(!g.picGame.visible && g.picMutant.visible && !g.picBoss.visible);
        // Entering the fight takes the pistol away, which matches the bare-hands paragraph in the
        // reply.
        QVERIFY(!g.hasPistol);
        QVERIFY(!g.cmdSave.enabled);
        QCOMPARE(shownItems(g.cmbObj), kTargets);
        QCOMPARE(shownItems(g.cmbExe), kStrikers);
        // "куда бить" and "чем бить" are shown as the fight placeholders.
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::fightObject));
        QCOMPARE(qstr(g.cmbExe.shownText()), shownQ(world::list::fightAction));
        QCOMPARE(g.mutantHealth, qint16(100));
        QCOMPARE(g.prgMHealth.Value(), 100);
        // An empty queue proves that walking the corridor drew exactly one roll.
        QCOMPARE(w.random.pending(), 0);
    }

    // Executing with both placeholders still gives the mutant its turn, but Grax neither strikes
    // nor is refused.
    void placeholdersGiveTheMutantAFreeTurnAndNoHeroLine()
    {
        Fight w;
        QVERIFY(w.ok);
        // Move 5 is the paw to the shoulder and costs 5 points, so health goes from 100 to 95.
        w.random.queue({rollFor(5, 21)});
        w.setMark();
        w.g().clickExe();
        // A top paragraph only: no separator, no refusal.
        QCOMPARE(w.added(), QStringLiteral("Мутант лапой ударил Гракса по плечу.") + crlf);
        QCOMPARE(w.g().prgHealth.Value(), 95);
        QCOMPARE(w.random.pending(), 0);
    }

    // Typing a target name into the object box does not choose it: the shown text stays the
    // placeholder, and the press only runs the mutant's turn.
    void typedTextIsNoBlow()
    {
        Fight w;
        QVERIFY(w.ok);
        Game& g = w.g();
        QVERIFY(g.typeObj("голова") && g.chooseAct("когти"));
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::fightObject));
        w.random.queue({mutantMisses});
        w.setMark();
        g.clickExe();
        QCOMPARE(w.added(), kMutantMissed + crlf);
        // The mutant's health is unchanged, so the typed word counted as no blow at all.
        QCOMPARE(g.mutantHealth, qint16(100));
    }

    // Every row of the blow table, hit at its threshold and missed just
    // below it; the shoulders and the legs share their rows.
    void blowsHitFromTheirThreshold_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("striker");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("hit"); // a groin hit: its beginning
        QTest::addColumn<QString>("miss");

        // The strings are UTF-8 literals and are converted with fromUtf8 when rows are added.
        struct Row { const char* target; const char* striker; int threshold; int damage; const char* hit; const char* miss; };
        const Row rows[] = {
            {"голова", "голова", 6, 4, "Гракс ударил головой мутната по морде.", "Гракс сделал удар головой, но мутант успел увернуться."},
            {"голова", "левый кулак", 5, 5, "Гракс двинул мутнату с левой по морде.", "Гракс резко ударил воздух - мутант увернулся."},
            {"голова", "правый кулак", 10, 10, "Гракс ударил мутанта в лоб правым металлическом кулаком.", "Гракс ударил правым кулаком воздух - мутант успел заметить его приготовления к удару и увернулся."},
            {"голова", "когти", 5, 9, "Гракс резанул мутанта по морде своими когтями.", "Гракс лишь рассёк воздух своими когтями."},
            {"голова", "левая нога", 7, 7, "Гракс двинул мутанта по голове ногой.", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"голова", "правая нога", 8, 8, "Гракс ударил мутанта с разворота ногой по голове.", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"горло", "голова", 6, 6, "Гракс резко прыгнул и попал головой мутанту по горлу, чем сбил ему дыхание.", "Гракс резко прыгнул и промазал."},
            {"горло", "левый кулак", 9, 9, "Гракс ударил кулаком мутанту по горлу. Мутант громко откашлялся.", "Гракс резко ударил воздух - мутант увернулся."},
            {"горло", "правый кулак", 10, 10, "Гракс ударил кулаком мутанту по горлу. Мутант схватился за гороло и громко откашлялся.", "Гракс ударил правым кулаком воздух - мутант успел заметить его приготовления к удару и увернулся."},
            {"горло", "когти", 5, 10, "Гракс резанул мутанта по горлу свими когтями. Мутант истекал кровью...", "Гракс лишь рассёк воздух своими когтями - мутант увернулся."},
            {"горло", "левая нога", 7, 7, "Гракс двинул мутанта по шее ногой, как раз между головой и плечом.", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"горло", "правая нога", 8, 8, "Гракс ударил мутанта ногой по шее, как раз между головой и плечом.", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"плечо", "голова", 2, 2, "Гракс ударил мутанта головой в плечо - как об стену.", "Гракс не попал по плечу."},
            {"плечо", "левый кулак", 3, 3, "Гракс ударил мутанта по плечу, но особо это на него не повлияло.", "Гракс промазал."},
            {"плечо", "правый кулак", 4, 4, "Гракс ударил мутанта по плечу, но особо это на него не повлияло.", "Гракс промазал."},
            {"плечо", "когти", 5, 5, "Когти рассекли кожу на плече мутанта.", "Гракс лишь рассёк воздух своими когтями - мутанту удалось увернуться."},
            {"плечо", "левая нога", 2, 2, "Гракс ударил мутанта по плечу ногой, но эффекта от этого было мало.", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"плечо", "правая нога", 3, 3, "Гракс ударил мутанта по плечу ногой, но эффекта от этого было мало.", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"грудь", "голова", 6, 4, "Гракс ударил головой мутната в грудь.", "Гракс сделал удар головой, но мутант успел увернуться."},
            {"грудь", "левый кулак", 3, 3, "Гракс двинул мутнату в грудь и сбил ему дыхание.", "Гракс резко ударил воздух - мутант увернулся."},
            {"грудь", "правый кулак", 6, 6, "Гракс двинул мутнату в грудь и сбил ему дыхание.", "Гракс резко ударил воздух - мутант увернулся."},
            {"грудь", "когти", 5, 6, "Гракс резанул мутанта по груди своими когтями.", "Гракс лишь рассёк воздух своими когтями."},
            {"грудь", "левая нога", 7, 7, "Гракс двинул мутанта ногой в грудь.", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"грудь", "правая нога", 8, 8, "Гракс ударил мутанта ногой в грудь.", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"нога", "голова", 10, 1, "Гракс ухитрился ударить головой ногу мутанта, но эффект был минимальным.", "Гракс промазал."},
            {"нога", "левый кулак", 4, 4, "Гракс ударил мутанта по \"сушняку\", после чего мутант стал немного прихрамывать.", "Гракс промазал."},
            {"нога", "правый кулак", 5, 5, "Гракс ударил мутанта по \"сушняку\", после чего мутант стал немного прихрамывать.", "Гракс промазал."},
            {"нога", "когти", 5, 5, "Когти рассекли кожу на ноге мутанта.", "Гракс лишь рассёк воздух своими когтями - он не достал."},
            {"нога", "левая нога", 7, 7, "Гракс попал мутанту по голени, после чего тот даже взревел от боли.", "Гракс сделал удар ногой, но мутант успел переставить ногу."},
            {"нога", "правая нога", 10, 10, "Гракс попал мутанту по голени, после чего тот даже взревел от боли.", "Гракс сделал удар ногой, но мутант успел переставить ногу."},
            {"пах", "голова", 1, 1, "Гракс ухитрился ударить мутанта головой в пах", "Гракс промазал."},
            {"пах", "левый кулак", 2, 2, "Гракс ударил мутанта в пах", "Гракс промазал."},
            {"пах", "правый кулак", 3, 3, "Гракс ударил мутанта в пах", "Гракс резко ударил воздух - мутант увернулся."},
            {"пах", "когти", 5, 9, "Гракс рассёк мутанту пах", "Гракс лишь рассёк воздух своими когтями."},
            {"пах", "левая нога", 4, 4, "Гракс двинул мутанта ногой в пах", "Гракс сделал удар ногой, но мутант успел увернуться."},
            {"пах", "правая нога", 5, 5, "Гракс ударил мутанта ногой в пах", "Гракс сделал удар ногой, но мутант успел увернуться."},
        };
        // The shoulder and leg rows each expand into a left and a right variant, so the 36 table
        // rows become 48 data rows.
        for (const Row& r : rows) {
            QStringList targets{QString::fromUtf8(r.target)};
            if (targets.first() == QStringLiteral("плечо"))
                targets = {QStringLiteral("левое плечо"), QStringLiteral("правое плечо")};
            if (targets.first() == QStringLiteral("нога"))
                targets = {QStringLiteral("левая нога"), QStringLiteral("правая нога")};
            for (const QString& target : targets)
                QTest::addRow("%s with %s", qPrintable(target), r.striker)
                    << target << QString::fromUtf8(r.striker) << r.threshold << r.damage
                    << QString::fromUtf8(r.hit) << QString::fromUtf8(r.miss);
        }
    }

    // Each row runs two fresh fights: one where the roll lands exactly on the threshold and hits,
    // and one a point below where it misses.
    void blowsHitFromTheirThreshold()
    {
        QFETCH(QString, target);
        QFETCH(QString, striker);
        QFETCH(int, threshold);
        QFETCH(int, damage);
        QFETCH(QString, hit);
        QFETCH(QString, miss);

        {
            Fight w;
            QVERIFY(w.ok);
            // The hero rolls on scale 10. mutantMisses then answers, so the blow is the only
            // change to health.
            w.random.queue({rollFor(threshold, 10), mutantMisses});
            QVERIFY(w.press(target, striker));
            const QStringList reply = w.reply();
            // The newest paragraph sits on top, so the mutant's miss comes first and the blow lies
            // below it.
            QCOMPARE(reply.size(), 2);
            QCOMPARE(reply.at(0), kMutantMissed);
            // A groin hit goes on past a comma with a clause that
            // everyGroinHitEndsWithTheSameClause checks, so only its start and its final full stop
            // are compared here.
            if (target == QStringLiteral("пах"))
                QVERIFY2(reply.at(1).startsWith(hit + QLatin1Char(',')) && reply.at(1).endsWith(QLatin1Char('.')), qPrintable(reply.at(1)));
            else
                QCOMPARE(reply.at(1), hit);
            // Example: throat with claws has damage 10, so the mutant's bar reads 90.
            QCOMPARE(w.g().prgMHealth.Value(), 100 - damage);
            QCOMPARE(w.g().mutantHealth, qint16(100 - damage));
        }
        {
            Fight w;
            QVERIFY(w.ok);
            // One below the threshold must miss. For the groin with the head that is a roll of 0.
            w.random.queue({rollFor(threshold - 1, 10), mutantMisses});
            QVERIFY(w.press(target, striker));
            QCOMPARE(w.reply(), (QStringList{kMutantMissed, miss}));
            QCOMPARE(w.g().prgMHealth.Value(), 100);
            QCOMPARE(w.g().mutantHealth, qint16(100));
        }
    }

    // Hits the groin with each striker at the best roll and collects the text from the comma
    // onward.
    void everyGroinHitEndsWithTheSameClause()
    {
        QStringList endings;
        for (const QString& striker : kStrikers) {
            Fight w;
            QVERIFY(w.ok);
            w.random.queue({heroBest, mutantMisses});
            QVERIFY(w.press("пах", striker));
            const QString line = w.reply().value(1);
            // In " в пах," the comma sits 6 characters after the match, and in " пах," it sits 4
            // after, so mid starts at the comma. If neither is found, -1 + 4 gives 3.
            const qsizetype comma = line.indexOf(QStringLiteral(" в пах,")) >= 0 ? line.indexOf(QStringLiteral(" в пах,")) + 6
                                                                                  : line.indexOf(QStringLiteral(" пах,")) + 4;
            // Any real match falls past position 4 because the line begins with the hero's name,
            // so a result of 3, meaning not found, fails here.
            QVERIFY2(comma > 4, qPrintable(line));
            endings << line.mid(comma);
        }
        // All six endings must collapse into one after duplicates are removed.
        endings.removeDuplicates();
        QCOMPARE(endings.size(), 1);
        QVERIFY(endings.first().endsWith(QLatin1Char('.')));
        QCOMPARE(endings.first().count(QLatin1Char('.')), 1); // one clause, one sentence
    }

    void theMutantsTurnsFollowItsRoll_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<QString>("line"); // "" for our own wording
        QTest::addColumn<int>("damage");
        // Moves 1 and 2 use wording the test does not pin. Only their damage, their length and
        // that they are not the miss are checked.
        QTest::newRow("1: the hair") << 1 << QString() << 3;
        QTest::newRow("2: off the wall") << 2 << QString() << 12;
        QTest::newRow("3") << 3 << "Мутант рассёк левое плечо Граксу своими когтями." << 6;
        QTest::newRow("4") << 4 << "Мутант ударил Гракса коленом в пах." << 9;
        QTest::newRow("5") << 5 << "Мутант лапой ударил Гракса по плечу." << 5;
        QTest::newRow("6") << 6 << "Гибрид лапой ударил Гракса по лицу." << 8;
        // Roll 0 is a move of its own and is not a miss.
        QTest::newRow("0: the throat") << 0 << "Мутант ударил головой Гракса прямо в горло, чём сбил ему дыхание." << 10;
        QTest::newRow("7: a miss") << 7 << kMutantMissed << 0;
        // Both 7, just above the moves, and 21, the top of the scale, fall into the miss.
        QTest::newRow("21: a miss") << 21 << kMutantMissed << 0;
    }

    void theMutantsTurnsFollowItsRoll()
    {
        QFETCH(int, move);
        QFETCH(QString, line);
        QFETCH(int, damage);
        Fight w;
        QVERIFY(w.ok);
        Game& g = w.g();
        // No blow is chosen, so the mutant's roll is the only value drawn.
        w.random.queue({rollFor(move, 21)});
        w.setMark();
        g.clickExe();
        const QString added = w.added();
        // A single paragraph with no separator: the mutant's line is added without a hero entry.
        QVERIFY(added.endsWith(crlf) && added.count(crlf) == 1 && !added.contains(separator));
        if (line.isEmpty()) {
            QVERIFY(added.size() > 20 && !added.startsWith(kMutantMissed));
        } else {
            QCOMPARE(added, line + crlf);
        }
        // Example: move 2 costs 12 points, so health reads 88.
        QCOMPARE(g.prgHealth.Value(), 100 - damage);
    }

    // The rolls of the fights: scale × r, halves to the even neighbour.
    void rollsRoundHalvesToEven_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("expected");
        // Rounding goes to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 9.5 gives
        // 10.
        QTest::newRow("10 × 0.05 = 0.5") << 10 << 0.05 << 0;
        QTest::newRow("10 × 0.15 = 1.5") << 10 << 0.15 << 2;
        QTest::newRow("10 × 0.25 = 2.5") << 10 << 0.25 << 2;
        QTest::newRow("10 × 0.95 = 9.5") << 10 << 0.95 << 10;
        QTest::newRow("21 × 0.5 = 10.5") << 21 << 0.5 << 10;
        // 21 × 0.999 is 20.979, which rounds to 21, so the top value of the scale can come up.
        QTest::newRow("21 × almost 1") << 21 << 0.999 << 21;
        QTest::newRow("30 × 0.05 = 1.5") << 30 << 0.05 << 2;
        QTest::newRow("30 × 0.25 = 7.5") << 30 << 0.25 << 8;
        QTest::newRow("30 × 0.75 = 22.5") << 30 << 0.75 << 22;
    }

    void rollsRoundHalvesToEven()
    {
        QFETCH(int, scale);
        QFETCH(double, r);
        QFETCH(int, expected);
        World w;
        w.random.queue({r});
        // roll draws the queued r and returns it scaled and rounded.
        QCOMPARE(int(w.g().roll(scale)), expected);
    }

    void aKillingBlowEndsTheFightBeforeTheMutantAnswers()
    {
        Fight w;
        QVERIFY(w.ok);
        Game& g = w.g();
        // Three points left against the throat-with-claws blow, which deals 10, guarantees a kill.
        g.mutantHealth = 3;
        g.prgMHealth.setValue(3);
        // Only the hero's value is queued; pending() being 0 afterwards together with the death
        // entry shows that the mutant drew nothing.
        w.random.queue({heroBest}); // the mutant must not roll
        QVERIFY(w.press("горло", "когти"));

        // The death entry of two paragraphs above the entry of the blow.
        const QString added = w.added();
        // The log splits on the separator line: the death entry of two paragraphs sits above the
        // blow's entry.
        const QStringList entries = added.split(crlf + separator + crlf, Qt::SkipEmptyParts);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(mismatch(entries.at(0).split(crlf), {ours, ours}), QString());
        QCOMPARE(entries.at(1), QStringLiteral("Гракс резанул мутанта по горлу свими когтями. Мутант истекал кровью..."));
        QCOMPARE(g.prgMHealth.Value(), 0);
        QCOMPARE(g.mutantHealth, qint16(0));
        QCOMPARE(w.random.pending(), 0);
        // 21 is the roll that the first, missed turn set while reaching the fight.
        QCOMPARE(g.enemyMove, qint16(21)); // the first turn's roll, not a new one

        // An empty string from sceneDiffers means the scene matches the mutant-dead scene.
        QCOMPARE(sceneDiffers(g, world::scene::floor3MutantDead), QString());
        QCOMPARE(g.picGamePicture, QStringLiteral("imgLevel3")); // the corridor's, as it was
        QVERIFY(g.picGame.visible && !g.picMutant.visible);
        // The kill raises the count from the 4 held on reaching the third floor to 5, as the load
        // test shows.
        QCOMPARE(g.kills, qint16(5));
        QCOMPARE(shownQ(g.lblStatus), QStringLiteral("серийный убийца")); // five kills leave the title
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(world::list::object));
        QCOMPARE(qstr(g.cmbExe.shownText()), shownQ(world::list::action));
        // Saving stays disabled and the pistol stays lost after the fight, while execute is
        // enabled again.
        QVERIFY(!g.cmdSave.enabled && !g.hasPistol && g.cmdExe.enabled);
    }

    // A hero brought to 0 still strikes once; the mutant finishes him only
    // if that blow leaves it alive.
    void aHeroAtZeroStrikesOnceMore_data()
    {
        QTest::addColumn<int>("mutantHealth");
        QTest::addColumn<bool>("heroSurvives");
        // The best throat-with-claws blow deals 10: a mutant at 10 dies, and one at 11 is left at
        // 1.
        QTest::newRow("the last blow kills the mutant") << 10 << true;
        QTest::newRow("the mutant survives it") << 11 << false;
    }

    void aHeroAtZeroStrikesOnceMore()
    {
        QFETCH(int, mutantHealth);
        QFETCH(bool, heroSurvives);
        Fight w;
        QVERIFY(w.ok);
        Game& g = w.g();
        // Health 5 against move 2's cost of 12 leaves the bar at 0, while the fight stays open.
        g.prgHealth.setValue(5);
        w.random.queue({rollFor(2, 21)}); // 12 points
        g.clickExe();
        QCOMPARE(g.prgHealth.Value(), 0);
        // Reaching 0 does not end the game by itself; execute and the mutant stay up for one more
        // blow.
        QVERIFY(g.cmdExe.enabled && g.picMutant.visible);

        g.mutantHealth = qint16(mutantHealth);
        g.prgMHealth.setValue(mutantHealth);
        w.random.queue({heroBest});
        QVERIFY(w.press("горло", "когти"));
        // In both rows only the hero's value is drawn, so the mutant gets no turn after a hero at
        // 0 strikes.
        QCOMPARE(w.random.pending(), 0); // the mutant does not roll either way
        QCOMPARE(g.prgHealth.Value(), 0);
        if (heroSurvives) {
            QCOMPARE(shownQ(g.lblPlace), QStringLiteral("3 этаж"));
            QVERIFY(g.cmdExe.enabled && g.picGame.visible && !g.picGameOver.visible);
        } else {
            const QStringList reply = w.reply();
            QCOMPARE(reply.size(), 2);
            // The top paragraph is the hero's death, not a mutant move, and the blow lies below
            // it.
            QCOMPARE(mismatch(reply, {ours, QStringLiteral("Гракс резанул мутанта по горлу свими когтями. Мутант истекал кровью...")}), QString());
            QVERIFY(reply.at(0) != kMutantMissed && !reply.at(0).startsWith(QStringLiteral("Мутант ")));
            QCOMPARE(g.mutantHealth, qint16(1));
            QVERIFY(g.picGameOver.visible && !g.picMutant.visible && !g.picGame.visible);
            // Game over disables every control.
            QVERIFY(!g.cmdExe.enabled && !g.cmdSave.enabled && !g.cmbObj.enabled && !g.cmbExe.enabled);
            QCOMPARE(shownQ(g.lblPlace), QStringLiteral("битва"));
        }
    }

    // Nothing resets the mutant's health: walking the corridor again after
    // a load finds it dead in the same press.
    void aDeadMutantDiesAgainWhenTheCorridorIsWalkedAfterALoad()
    {
        World w;
        QVERIFY(w.reach(ThirdFloor));
        Game& g = w.g();
        // The save is taken before the fight, with four kills and the mutant alive.
        g.clickSave();
        for (Stage s : {FightingMutant, MutantDead})
            QVERIFY(w.playStage(s));
        QCOMPARE(g.kills, qint16(5));
        // Loading restores the kill count to 4 but leaves mutantHealth at 0.
        g.clickLoad();
        QCOMPARE(g.kills, qint16(4));
        QCOMPARE(g.mutantHealth, qint16(0));

        // No roll is drawn, because the walk finds the mutant already dead and runs its death in
        // the same press.
        QVERIFY(w.press("коридор", "идти"));
        QCOMPARE(w.random.pending(), 0);
        const QStringList entries = w.added().split(crlf + separator + crlf, Qt::SkipEmptyParts);
        QCOMPARE(entries.size(), 2);
        // A two-paragraph death entry above the four-paragraph corridor entry.
        QCOMPARE(entries.at(0).split(crlf).size(), 2);
        QCOMPARE(entries.at(1).split(crlf).size(), 4);
        // The kill is counted again, bringing the count back to 5.
        QCOMPARE(g.kills, qint16(5));
        QCOMPARE(sceneDiffers(g, world::scene::floor3MutantDead), QString());
        QVERIFY(g.picGame.visible && !g.picMutant.visible);
    }
};

// The tests run without a GUI application, which the Game's widget-like members do not need.
QTEST_GUILESS_MAIN(TestMutant)
#include "tst_mutant.moc"
