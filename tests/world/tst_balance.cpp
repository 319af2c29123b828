// Can a player win? Thousands of whole games with one sensible strategy and
// a seeded generator, each fight's win rate held against its exact odds,
// computed here from the rules alone.

#include "worldfixture.h"

#include <support/strings.h>
#include <support/autoplayer.h>
#include <support/memorystore.h>

#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

using namespace fixture;

namespace {

struct Chance
{
    double p;
    int damage;
};

// The distribution of scale × r rounded half to even: the ends half as
// likely as the values between.
double rollChance(int value, int scale)
{
    return (value == 0 || value == scale) ? 0.5 / scale : 1.0 / scale;
}

// The enemy's damage per turn, merged by amount (0 is a miss).
std::vector<Chance> enemyTurns(int scale, const std::map<int, int>& damageByRoll)
{
    std::map<int, double> byDamage;
    for (int v = 0; v <= scale; ++v) {
        const auto it = damageByRoll.find(v);
        byDamage[it == damageByRoll.end() ? 0 : it->second] += rollChance(v, scale);
    }
    std::vector<Chance> out;
    for (const auto& [damage, p] : byDamage)
        out.push_back({p, damage});
    return out;
}

// A melee or duel: the enemy takes the first turn; then every exchange is the
// hero's blow and the enemy's turn, in which a dead enemy falls first and a
// hero at 0 (who has just struck once more) dies next.
double duelOdds(int enemyHealth, int heroHealth, double hit, int heroDamage, const std::vector<Chance>& turns)
{
    double miss0 = 0;
    for (const Chance& c : turns)
        if (c.damage == 0)
            miss0 += c.p;
    std::map<std::pair<int, int>, double> memo;
    std::function<double(int, int)> exchange; // at the start of an exchange
    std::function<double(int, int)> enemyTurn = [&](int e, int h) -> double {
        if (e <= 0)
            return 1.0;
        if (h <= 0)
            return 0.0;
        double v = 0;
        for (const Chance& c : turns)
            v += c.p * exchange(e, std::max(0, h - c.damage));
        return v;
    };
    exchange = [&](int e, int h) -> double {
        if (h <= 0)
            return e - heroDamage <= 0 ? hit : 0.0;
        const auto key = std::make_pair(e, h);
        if (auto it = memo.find(key); it != memo.end())
            return it->second;
        // Both missing leaves the state as it was: solve for it.
        double rest = 0;
        for (const Chance& c : turns)
            if (c.damage > 0)
                rest += c.p * exchange(e, std::max(0, h - c.damage));
        const double v = (hit * enemyTurn(e - heroDamage, h) + (1 - hit) * rest) / (1 - (1 - hit) * miss0);
        memo[key] = v;
        return v;
    };
    return enemyTurn(enemyHealth, heroHealth);
}

// The space fight: the hero shoots first; a fighter at 0 is lost before it
// can shoot; the hit that finds the bar used up wins.
double pirateOdds(int hitsToEmptyTheBar, int fighter, double hit, const std::vector<Chance>& turns)
{
    double miss0 = 0;
    for (const Chance& c : turns)
        if (c.damage == 0)
            miss0 += c.p;
    std::map<std::pair<int, int>, double> memo;
    std::function<double(int, int)> exchange = [&](int hits, int h) -> double {
        if (h <= 0)
            return 0.0;
        const auto key = std::make_pair(hits, h);
        if (auto it = memo.find(key); it != memo.end())
            return it->second;
        auto pirate = [&](int n, bool withMiss) {
            double v = 0;
            for (const Chance& c : turns)
                if (withMiss || c.damage > 0)
                    v += c.p * exchange(n, std::max(0, h - c.damage));
            return v;
        };
        const double onHit = hits == hitsToEmptyTheBar ? 1.0 : pirate(hits + 1, true);
        const double v = (hit * onHit + (1 - hit) * pirate(hits, false)) / (1 - (1 - hit) * miss0);
        memo[key] = v;
        return v;
    };
    return exchange(0, fighter);
}

// A rate within 4.5 standard errors of the exact chance (and never closer
// than one game in the sample).
QString rateMismatch(const char* fight, int won, int met, double exact)
{
    if (met == 0)
        return QStringLiteral("%1: never met").arg(QLatin1String(fight));
    const double rate = double(won) / met;
    const double tolerance = std::max(4.5 * std::sqrt(exact * (1 - exact) / met), 1.0 / met);
    qInfo("%s: won %d of %d = %.4f, exact %.4f, tolerance %.4f", fight, won, met, rate, exact, tolerance);
    if (std::abs(rate - exact) > tolerance)
        return QStringLiteral("%1: rate %2 is not within %3 of %4").arg(QLatin1String(fight)).arg(rate).arg(tolerance).arg(exact);
    return QString();
}

} // namespace

class TestBalance : public QObject
{
    Q_OBJECT
private slots:
    void theExactOddsAreWhatTheBalanceIntends()
    {
        // The strategy's odds, from the tables: claws at the throat hit on
        // 5 to 10 for 10; the pistol at a leg on 6 to 10 for 10; a charge
        // on 0 to 4, and eight hits destroy the pirate.
        const double mutant = duelOdds(100, 100, 0.55, 10, enemyTurns(21, {{1, 3}, {2, 12}, {3, 6}, {4, 9}, {5, 5}, {6, 8}, {0, 10}}));
        const double general = duelOdds(200, 100, 0.45, 10, enemyTurns(30, {{1, 10}, {2, 12}, {3, 20}, {4, 15}, {5, 15}}));
        const double pirate = pirateOdds(7, 1000, 0.45, enemyTurns(10, {{0, 120}, {1, 100}, {3, 100}, {2, 90}, {4, 90}}));
        qInfo("exact odds: mutant %.4f, general %.4f, pirate %.4f", mutant, general, pirate);
        QVERIFY(std::abs(mutant - 0.997) < 0.003);
        QVERIFY(std::abs(general - 0.48) < 0.03);
        QVERIFY(std::abs(pirate - 0.83) < 0.03);
    }

    // Played through the engine, as a player meets it.
    void everyFightIsWonAsOftenAsItsOddsSay()
    {
        const int games = qEnvironmentVariableIsSet("GRAX_BALANCE_GAMES") ? qEnvironmentVariableIntValue("GRAX_BALANCE_GAMES") : 20000;
        ScriptedRandom random(20261212);
        MemoryStore store;
        int metMutant = 0, beatMutant = 0, metGeneral = 0, beatGeneral = 0, metPirate = 0, beatPirate = 0;
        for (int i = 0; i < games; ++i) {
            auto g = world::newGame(random, store);
            const autoplay::Outcome o = autoplay::playToTheEnd(*g);
            QVERIFY2(!o.stuck, qPrintable(QStringLiteral("game %1 got stuck at \"%2\"").arg(i).arg(shownQ(g->lblPlace))));
            metMutant += o.metMutant;
            beatMutant += o.beatMutant;
            metGeneral += o.metGeneral;
            beatGeneral += o.beatGeneral;
            metPirate += o.metPirate;
            beatPirate += o.beatPirate;
        }
        QCOMPARE(metMutant, games);
        QCOMPARE(metGeneral, beatMutant); // nothing between the fights kills
        QCOMPARE(metPirate, beatGeneral);

        const double mutant = duelOdds(100, 100, 0.55, 10, enemyTurns(21, {{1, 3}, {2, 12}, {3, 6}, {4, 9}, {5, 5}, {6, 8}, {0, 10}}));
        const double general = duelOdds(200, 100, 0.45, 10, enemyTurns(30, {{1, 10}, {2, 12}, {3, 20}, {4, 15}, {5, 15}}));
        const double pirate = pirateOdds(7, 1000, 0.45, enemyTurns(10, {{0, 120}, {1, 100}, {3, 100}, {2, 90}, {4, 90}}));
        QCOMPARE(rateMismatch("mutant", beatMutant, metMutant, mutant), QString());
        QCOMPARE(rateMismatch("general", beatGeneral, metGeneral, general), QString());
        QCOMPARE(rateMismatch("pirate", beatPirate, metPirate, pirate), QString());
        QVERIFY(beatPirate > 0); // the game can be won
    }
};

QTEST_GUILESS_MAIN(TestBalance)
#include "tst_balance.moc"
