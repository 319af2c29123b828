#pragma once

// One row of an enemy's table: the roll that picks it, the damage to the
// hero's gauge and the line written above the hero's.

#include <engine/game.h>

#include <QString>

namespace world {

struct EnemyBlow
{
    int roll;
    int damage;
    QString reply;
};

// The row for `roll`, or null for a miss: the line goes on top of the log
// and the damage comes off the hero's gauge (which stops at 0).
template <std::size_t N>
const EnemyBlow* strike(Game& g, const EnemyBlow (&table)[N], int roll)
{
    for (const EnemyBlow& blow : table) {
        if (blow.roll == roll) {
            g.top(blow.reply);
            g.changeGauge(g.prgHealth, -blow.damage);
            return &blow;
        }
    }
    return nullptr;
}

} // namespace world
