#include "endings.h"

#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

void freeze(Game& g, Shown& finalPicture)
{
    g.picGame.visible = false;
    g.picMutant.visible = false;
    g.picBoss.visible = false;
    finalPicture.visible = true;
    g.picPirat.visible = false;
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
    g.replaceLog(QStringLiteral(
        "Ещё до пожара Гракс увлекался астрономией и искал новые миры. Один такой мир он "
        "всё-таки нашёл - спутник шестнадцатой планеты своей звезды. Туда он и направил "
        "истребитель, посадил его у озера, выбрался из кабины и лёг на песок. Немного погодя он "
        "достал свой зелёный кристалл жизни и бросил его в воду. Жизненной энергии ему "
        "оставалось лишь на несколько земных минут, а потом Гракс уснул.")
        + QLatin1String("\r\n")
        + QStringLiteral("Гракс знал, что планета, где его держали в плену, погибла из-за него. "
                         "Знал и то, что семьи у него нет - он ведь солдат."));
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
