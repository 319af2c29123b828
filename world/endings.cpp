#include "endings.h"

#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

// The epilogue as the log shows it, bottom line first.
constexpr Text kEpilogue[] = {
    {"", "Гракс знал, что планета, где его держали в плену, погибла из-за него. "
         "Знал и то, что семьи у него нет - он ведь солдат."},
    {"", "Ещё до пожара Гракс увлекался астрономией и искал новые миры. Один такой мир он "
         "всё-таки нашёл - спутник шестнадцатой планеты своей звезды. Туда он и направил "
         "истребитель, посадил его у озера, выбрался из кабины и лёг на песок. Немного погодя он "
         "достал свой зелёный кристалл жизни и бросил его в воду. Жизненной энергии ему "
         "оставалось лишь на несколько земных минут, а потом Гракс уснул."},
};

// The screen freezes on the ending's picture.
void freeze(Game& g, Shown& finalPicture)
{
    g.showOnly(finalPicture);
    g.cmdExe.enabled = false;
    g.cmdSave.enabled = false;
    g.cmbObj.enabled = false;
    g.cmbExe.enabled = false;
}

} // namespace

void Game_Over(Game& g)
{
    freeze(g, g.picGameOver);
}

void Victory(Game& g)
{
    freeze(g, g.picVictory);
    g.replaceLog(passage(kEpilogue));
}

// Three separate tests; 0 and 5 kills leave the title as it is.
void updateRank(Game& g)
{
    if (g.kills == 1)
        g.setRank(rank::killer);
    if (g.kills >= 2 && g.kills <= 4)
        g.setRank(rank::serialKiller);
    if (g.kills > 5)
        g.setRank(rank::destroyer);
}

} // namespace world
