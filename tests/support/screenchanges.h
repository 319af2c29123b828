#pragma once

// Changes of the screen that a player is told about, made directly on a
// game by name, for the tests of what is told (in the core and in the
// window).

#include <engine/game.h>
#include <world/endings.h>
#include <world/words.h>

#include <QString>

namespace screenchange {

// False for a name it does not know.
inline bool make(Game& g, const QString& change)
{
    if (change == QLatin1String("place"))
        g.setPlace(world::place::floor2);
    else if (change == QLatin1String("rank"))
        g.setRank(world::rank::killer);
    else if (change == QLatin1String("wound"))
        g.shpArmL.visible = true;
    else if (change == QLatin1String("wounds"))
        g.shpArmL.visible = g.shpLegR.visible = true;
    else if (change == QLatin1String("three wounds"))
        g.shpHead.visible = g.shpPuzo.visible = g.shpLegR.visible = true;
    else if (change == QLatin1String("crystal"))
        g.imgGem3.visible = true;
    else if (change == QLatin1String("health"))
        g.prgHealth.setValue(42);
    else if (change == QLatin1String("fighter")) {
        g.prgHealth.setMax(1000);
        g.prgHealth.setValue(1000);
    } else if (change == QLatin1String("bomb"))
        g.tmrNuke.enabled = true;
    else if (change == QLatin1String("defeat"))
        world::Game_Over(g);
    else
        return false;
    return true;
}

} // namespace screenchange
