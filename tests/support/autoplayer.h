#pragma once

// A player with one fixed, sensible way through the whole game: the same
// moves every time, the claws to the mutant's throat, the pistol at the
// general's legs and the charges at the pirate's cockpit. The rolls decide
// the fights. Shared by the balance test and the games-per-second bench.

#include <engine/game.h>
#include <world/words.h>


#include <utility>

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
    using namespace world::obj;
    using namespace world::act;
    using P = std::pair<const Text*, const Text*>;
    static const P toTheThirdFloor[] = {
        {&potato, &throw_}, {&switch_, &press}, {&guard, &kill}, {&guard, &kill}, {&corpse, &examine},
        {&portal, &goIn}, {&camera, &fool}, {&guard, &kill}, {&corpse, &examine}, {&room, &goIn},
        {&cameras, &change}, {&monitor, &examine}, {&workers, &fool}, {&portal, &goIn}, {&corridor, &walk},
    };
    static const P toTheGeneral[] = {
        {&pistol, &pickUp}, {&laboratory, &goIn}, {&professor, &examine},
        {&crystal, &take}, {&doorway, &leave}, {&portal, &hide},
    };
    static const P toSpace[] = {
        {&corpse, &examine}, {&safe, &open_}, {&door, &goIn}, {&hangar, &flyAway},
    };
    auto play = [&g](const P* moves, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (!pick(g, *moves[i].first, *moves[i].second))
                return false;
        return true;
    };
    // A fight ends within a few hundred exchanges; more means a fault.
    auto fight = [&g](const Shown& picture, const Text& object, const Text& action) {
        for (int i = 0; i < 100000 && picture.visible && g.cmdExe.enabled; ++i)
            if (!pick(g, object, action))
                return false;
        return !picture.visible || !g.cmdExe.enabled;
    };

    Outcome o;
    if (!play(toTheThirdFloor, std::size(toTheThirdFloor)) || !g.picMutant.visible) {
        o.stuck = true;
        return o;
    }
    o.metMutant = true;
    if (!fight(g.picMutant, world::fight::throat, world::fight::claws)) {
        o.stuck = true;
        return o;
    }
    if (g.picGameOver.visible)
        return o;
    o.beatMutant = true;
    if (!play(toTheGeneral, std::size(toTheGeneral)) || !g.picBoss.visible) {
        o.stuck = !g.picGameOver.visible;
        return o;
    }
    o.metGeneral = true;
    if (!fight(g.picBoss, world::fight::leftLeg, world::fight::pistol)) {
        o.stuck = true;
        return o;
    }
    if (g.picGameOver.visible)
        return o;
    o.beatGeneral = true;
    if (!play(toSpace, std::size(toSpace)) || !g.picPirat.visible) {
        o.stuck = true;
        return o;
    }
    o.metPirate = true;
    if (!fight(g.picPirat, world::fight::cockpit, world::fight::charge)) {
        o.stuck = true;
        return o;
    }
    o.beatPirate = g.picVictory.visible;
    o.stuck = !g.picVictory.visible && !g.picGameOver.visible;
    return o;
}

} // namespace autoplay
