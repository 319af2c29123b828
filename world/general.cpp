// The shooting duel with the general on the fourth level, and his turn Boss.

#include "blocks.h"
#include "endings.h"
#include "fight.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

using namespace fight;
using reply::missed;

// In the order the fight block compares the object text; rolls below the
// least that hits are a miss.
const HeroBlow kShots[] = {
    {head, pistol, 10, 20,
     {"","Гракс выстрелил генералу в голову, но заряд лишь слегка задел ему висок."}, missed},
    {throat, pistol, 8, 15,
     {"","Гракс выстрелил генералу в шею, но лишь слегка задел её."}, missed},
    {chest, pistol, 5, 8,
     {"","Гракс попал в грудь противнику, но мощные доспехи смягчили выстрел."}, missed},
    {groin, pistol, 10, 20,
     {"","Гракс попал в пах противнику, даже через мощную броню он почустовал боль."}, missed},
    {leftShoulder, pistol, 5, 8,
     {"","Гракс попал в плечо генералу, но доспехи спасли его от сильного ожога."}, missed},
    {leftLeg, pistol, 6, 10, {"","Гракс попал в ногу генералу."}, missed},
};

// Rolls 6 to 30, and 0, are a miss.
const EnemyBlow kGeneralMoves[] = {
    {1, 10, {"","Генерал попал Граксу в плечою"}},
    {2, 12, {"","Генерал попал Граксу в ногу"}},
    {3, 20, {"","Генерал попал Граксу в голову, но броня погасила большую часть заряда."}},
    {4, 15, {"","Генерал чирком попал Граксу в шею."}},
    {5, 15, {"","Генерал попал Граксу в грудь."}},
};
constexpr Text kGeneralMissed{"","Генерал промазал."};
constexpr Text kHeroShot{"","Последним выстрелом генерал убил Гракса..."};
constexpr Text kGeneralFalls{"",
    "Сражённый последним выстрелом, генерал повалился на пол, потерял сознание и больше уже "
    "не очнулся."};

// The wound mark a hit of the general shows: the first leg wound marks the
// right leg, every later one the left.
Shown* woundOf(Game& g, int move)
{
    switch (move) {
    case 1: return &g.shpArmL;
    case 2: return g.shpLegR.visible ? &g.shpLegL : &g.shpLegR;
    case 3: return &g.shpHead;
    case 5: return &g.shpPuzo;
    }
    return nullptr;
}

} // namespace

// One exchange: a shot when the pistol is chosen and the object is a target,
// then the general's turn in every case.
void generalBlock(Game& g)
{
    if (const HeroBlow* shot = heroStrikes(g, kShots))
        g.changeGauge(g.prgBoss, -shot->damage);
    Boss(g);
}

// The general's turn: his fall first, then the hero's death by a wound of
// the turn before, then his shot.
void Boss(Game& g)
{
    if (g.prgBoss.Value() <= 0) {
        g.entry(kGeneralFalls);
        g.showOnly(g.picGame);
        ++g.kills;
        enter(g, scene::office);
        return;
    }
    if (heroDown(g)) {
        g.top(kHeroShot);
        Game_Over(g);
        return;
    }
    g.enemyMove = g.roll(30);
    if (const EnemyBlow* hit = strike(g, kGeneralMoves, g.enemyMove)) {
        if (Shown* wound = woundOf(g, hit->roll))
            wound->visible = true;
        return;
    }
    g.top(kGeneralMissed); // 6 to 30, and 0
}

} // namespace world
