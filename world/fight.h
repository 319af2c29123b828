#pragma once

// What the three fights share: the rows of the hero's blows and shots, the
// rows of the enemies' turns, and the test of the hero's death.

#include "words.h"

#include <engine/game.h>


namespace world {

// ---- the hero's turn --------------------------------------------------------

// One row of the hero's table: the target (a shoulder or a leg is written
// once, on the left side, for both sides), the striking part, the rolls that
// hit, the damage and the two replies.
struct HeroBlow
{
    const Text& target;
    const Text& striker;
    int hitsFrom; // the least hitRoll that hits
    int damage;
    Text hit;
    Text miss;
    int hitsUpTo = 10; // the greatest hitRoll that hits
};

// The object as a table row names it: both shoulders share the left
// shoulder's row, both legs the left leg's.
inline const Text* oneSide(const Text* object)
{
    if (object == &fight::rightShoulder)
        return &fight::leftShoulder;
    if (object == &fight::rightLeg)
        return &fight::leftLeg;
    return object;
}

// The row for the chosen object and action, or null when the table has no
// such pair.
template <std::size_t N>
const HeroBlow* findBlow(const Game& g, const HeroBlow (&table)[N])
{
    const Text* target = oneSide(g.cmbObj.text);
    for (const HeroBlow& row : table)
        if (&row.target == target && g.actIs(row.striker))
            return &row;
    return nullptr;
}

inline bool lands(const HeroBlow& row, int roll)
{
    return roll >= row.hitsFrom && roll <= row.hitsUpTo;
}

// The hero's blow for the chosen pair, if the table has it: the roll, then
// the hit or miss reply. Returns the row when the blow lands.
template <std::size_t N>
const HeroBlow* heroStrikes(Game& g, const HeroBlow (&table)[N])
{
    const HeroBlow* row = findBlow(g, table);
    if (!row)
        return nullptr;
    if (!lands(*row, g.Uron())) {
        g.entry(row->miss);
        return nullptr;
    }
    g.entry(row->hit);
    return row;
}

// The hero is beaten (or his fighter lost) once his gauge is empty.
inline bool heroDown(const Game& g)
{
    return g.prgHealth.Value() <= 0;
}

// ---- the enemies' turns -----------------------------------------------------

// One row of an enemy's table: the roll that picks it, the damage to the
// hero's gauge and the line written above the hero's.
struct EnemyBlow
{
    int roll;
    int damage;
    Text reply;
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
