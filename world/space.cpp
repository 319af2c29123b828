// The hangar with the hero's fighter, the take-off, and the duel with the
// space pirate, whose turn is Pirat.

#include "balance.h"
#include "blocks.h"
#include "endings.h"
#include "fight.h"
#include "rules.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

// The explosion of the base, the flight home and the pirate.
constexpr Text kTakeOff[] = {
    {"", "Гракс поднял истребитель в воздух и полетел прочь от планеты. Он ещё не "
                   "успел покинуть атмосферу, когда увидел внизу взрыв, впоследствии "
                   "превративший половину Земли в постъядерную пустыню."},
    {"", "Через несколько часов истребитель вышел на орбиту двойной звезды, вокруг "
                   "которой обращалась родная планета Гракса, и тут на радаре возник пиратский "
                   "корабль, а в эфире прозвучало требование сдаться. Пришелец перепробовал всё "
                   "своё оружие и обнаружил, что остались одни импульсные заряды, да и те нужно "
                   "было наводить вручную."},
    {"", "Пират очень хорошо прятал хвост и двигатель, так что стрелять можно было "
                   "только в лоб его кораблю."},
};

constexpr Text kFighterDestroyed{"",
    "Пират разнёс на атомы истребитель Гракса и отправился на поиски новых жертв."};
constexpr Text kHeroMissed{"","Гракс не успел прицелиться и промазал."};
constexpr Text kHeroHit{"","Гракс попал зарядом по пирату."};
constexpr Text kPirateDestroyed{"",
    "Последним выстрелом Гракс разнёс кабину пирату и направился далее."};

// One charge, aimed by hand: only rolls below 5 hit.
const HeroBlow kShot[] = {
    {fight::cockpit, fight::charge, 0, 0, kHeroHit, kHeroMissed, 4},
};

const Rule kHangar[] = {
    {obj::hangar, act::flyAway, always, passage(kTakeOff), THEN(
        g.tmrNuke.enabled = false;
        g.picNuke.visible = false; // the bomb has gone off
        g.showOnly(g.picPirat);
        enter(g, scene::space))},
};

} // namespace

void hangarBlock(Game& g)
{
    answer(g, kHangar);
}

// One exchange, only for the one valid pair: the hero's shot, then the
// pirate's turn unless his ship was destroyed. A fighter brought to 0 in the
// turn before is lost before the hero can shoot.
void spaceBlock(Game& g)
{
    const HeroBlow* shot = findBlow(g, kShot);
    if (!shot)
        return;
    g.Uron();
    if (heroDown(g)) {
        g.entry(kFighterDestroyed);
        Game_Over(g);
        return;
    }
    if (!lands(*shot, g.hitRoll)) {
        g.entry(shot->miss);
        Pirat(g);
        return;
    }
    g.entry(shot->hit);
    if (g.lblPHealth.width <= balance::pirateBarLast) {
        g.entry(kPirateDestroyed);
        Victory(g);
        return;
    }
    g.lblPHealth.width -= balance::pirateBarPerHit;
    Pirat(g);
}

constexpr Text kPirateMissed{"", "Пират промазал."};

// The pirate's turn: his roll overwrites the hero's hitRoll.
void Pirat(Game& g)
{
    static const EnemyBlow kPirateShots[] = {
        {0, 120, {"","Пират попал самонаводящимся импульсом в двигатель истребителя Гракса."}},
        {1, 100, {"","Пират попал самонаводящимся импульсом в кабину истребителя Гракса."}},
        {3, 100, {"","Пират попал самонаводящимся импульсом в кабину истребителя Гракса."}},
        {2, 90, {"","Пират очередью расстрелял фюзеляж истребителя Гракса."}},
        {4, 90, {"","Пират очередью расстрелял фюзеляж истребителя Гракса."}},
    };
    g.hitRoll = g.roll(10);
    if (!strike(g, kPirateShots, g.hitRoll))
        g.top(kPirateMissed); // 5 to 10
}

} // namespace world
