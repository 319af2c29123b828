#pragma once

// A player who takes the way through the whole game (support/way.h) with
// whatever dice the game has: the same moves every time, the table's blow
// in every fight, and the rolls decide the fights. Shared by the balance
// test and the games-per-second bench.

#include <engine/game.h>
#include <world/words.h>

#include "way.h"

namespace autoplay {

// How far a game went.
struct Outcome
{
    bool metMutant = false, beatMutant = false;
    bool metGeneral = false, beatGeneral = false;
    bool metPirate = false, beatPirate = false;
    bool stuck = false; // a move could not be picked: a fault, never a loss
};

inline bool pick(Game& g, const Text& object, const Text& action)
{
    if (!g.chooseObj(object) || !g.chooseAct(action))
        return false;
    g.clickExe();
    return true;
}

// Plays a fresh game (as world::newGame opens it) to one of its endings.
inline Outcome playToTheEnd(Game& g)
{
    Outcome o;
    auto fightOf = [&o](Shown Game::*picture) -> std::pair<bool*, bool*> {
        if (picture == &Game::picMutant)
            return {&o.metMutant, &o.beatMutant};
        if (picture == &Game::picBoss)
            return {&o.metGeneral, &o.beatGeneral};
        return {&o.metPirate, &o.beatPirate};
    };
    for (const way::Step& step : way::steps) {
        if (step.fight) {
            const auto [met, beat] = fightOf(step.fight);
            *met = true;
            if (!way::play(g, step)) {
                o.stuck = true;
                return o;
            }
            if (g.picGameOver.visible)
                return o;
            *beat = true;
        } else if (!way::play(g, step) || g.picGameOver.visible) {
            // Nothing on the way kills outside a fight.
            o.stuck = true;
            return o;
        }
        if (!(g.*step.shows).visible) {
            o.stuck = true;
            return o;
        }
    }
    return o;
}

} // namespace autoplay
