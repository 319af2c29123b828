// The fight with the mutant: the hero's blow from a table of targets and
// striking parts, then the mutant's turn, MDie, which also ends the fight
// either way.

#include "blocks.h"
#include "endings.h"
#include "fight.h"
#include "rules.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

using namespace fight;
using reply::missed;


// Miss replies that several rows share.
constexpr Text kMissHeadbutt{"","Гракс сделал удар головой, но мутант успел увернуться."};
// Shared by the left-fist rows at head, throat and chest, by the right fist at chest and by the
// right fist at groin.
constexpr Text kMissFist{"","Гракс резко ударил воздух - мутант увернулся."};
// Only the right-fist rows at head and throat use this longer miss; the chest and groin right-fist
// rows fall back to kMissFist.
constexpr Text kMissRightFist{"",
    "Гракс ударил правым кулаком воздух - мутант успел заметить его приготовления к удару и "
    "увернулся."};
// Claw misses at head, chest and groin; the throat, shoulder and leg claw rows carry their own
// wording.
constexpr Text kMissClaws{"","Гракс лишь рассёк воздух своими когтями."};
// Every leg strike misses with this line except the two aimed at the mutant's leg, whose miss says
// it moved its leg away.
constexpr Text kMissKick{"","Гракс сделал удар ногой, но мутант успел увернуться."};

// In the order the exchange tests them: head, throat, shoulder, chest, leg,
// groin; within a target the striking parts as the action list has them.
const HeroBlow kBlows[] = {
    {head, head, 6, 4, {"","Гракс ударил головой мутната по морде."}, kMissHeadbutt},
    {head, leftFist, 5, 5, {"","Гракс двинул мутнату с левой по морде."}, kMissFist},
    {head, rightFist, 10, 10, {"","Гракс ударил мутанта в лоб правым металлическом кулаком."}, kMissRightFist},
    {head, claws, 5, 9, {"","Гракс резанул мутанта по морде своими когтями."}, kMissClaws},
    {head, leftLeg, 7, 7, {"","Гракс двинул мутанта по голове ногой."}, kMissKick},
    {head, rightLeg, 8, 8, {"","Гракс ударил мутанта с разворота ногой по голове."}, kMissKick},

    {throat, head, 6, 6, {"","Гракс резко прыгнул и попал головой мутанту по горлу, чем сбил ему дыхание."}, {"","Гракс резко прыгнул и промазал."}},
    {throat, leftFist, 9, 9, {"","Гракс ударил кулаком мутанту по горлу. Мутант громко откашлялся."}, kMissFist},
    {throat, rightFist, 10, 10, {"","Гракс ударил кулаком мутанту по горлу. Мутант схватился за гороло и громко откашлялся."}, kMissRightFist},
    {throat, claws, 5, 10, {"","Гракс резанул мутанта по горлу свими когтями. Мутант истекал кровью..."}, {"","Гракс лишь рассёк воздух своими когтями - мутант увернулся."}},
    {throat, leftLeg, 7, 7, {"","Гракс двинул мутанта по шее ногой, как раз между головой и плечом."}, kMissKick},
    {throat, rightLeg, 8, 8, {"","Гракс ударил мутанта ногой по шее, как раз между головой и плечом."}, kMissKick},

    {leftShoulder, head, 2, 2, {"","Гракс ударил мутанта головой в плечо - как об стену."}, {"","Гракс не попал по плечу."}},
    {leftShoulder, leftFist, 3, 3, {"","Гракс ударил мутанта по плечу, но особо это на него не повлияло."}, missed},
    {leftShoulder, rightFist, 4, 4, {"","Гракс ударил мутанта по плечу, но особо это на него не повлияло."}, missed},
    {leftShoulder, claws, 5, 5, {"","Когти рассекли кожу на плече мутанта."}, {"","Гракс лишь рассёк воздух своими когтями - мутанту удалось увернуться."}},
    {leftShoulder, leftLeg, 2, 2, {"","Гракс ударил мутанта по плечу ногой, но эффекта от этого было мало."}, kMissKick},
    {leftShoulder, rightLeg, 3, 3, {"","Гракс ударил мутанта по плечу ногой, но эффекта от этого было мало."}, kMissKick},

    {chest, head, 6, 4, {"","Гракс ударил головой мутната в грудь."}, kMissHeadbutt},
    {chest, leftFist, 3, 3, {"","Гракс двинул мутнату в грудь и сбил ему дыхание."}, kMissFist},
    {chest, rightFist, 6, 6, {"","Гракс двинул мутнату в грудь и сбил ему дыхание."}, kMissFist},
    {chest, claws, 5, 6, {"","Гракс резанул мутанта по груди своими когтями."}, kMissClaws},
    {chest, leftLeg, 7, 7, {"","Гракс двинул мутанта ногой в грудь."}, kMissKick},
    {chest, rightLeg, 8, 8, {"","Гракс ударил мутанта ногой в грудь."}, kMissKick},

    {leftLeg, head, 10, 1, {"","Гракс ухитрился ударить головой ногу мутанта, но эффект был минимальным."}, missed},
    {leftLeg, leftFist, 4, 4, {"","Гракс ударил мутанта по \"сушняку\", после чего мутант стал немного прихрамывать."}, missed},
    {leftLeg, rightFist, 5, 5, {"","Гракс ударил мутанта по \"сушняку\", после чего мутант стал немного прихрамывать."}, missed},
    {leftLeg, claws, 5, 5, {"","Когти рассекли кожу на ноге мутанта."}, {"","Гракс лишь рассёк воздух своими когтями - он не достал."}},
    {leftLeg, leftLeg, 7, 7, {"","Гракс попал мутанту по голени, после чего тот даже взревел от боли."}, {"","Гракс сделал удар ногой, но мутант успел переставить ногу."}},
    {leftLeg, rightLeg, 10, 10, {"","Гракс попал мутанту по голени, после чего тот даже взревел от боли."}, {"","Гракс сделал удар ногой, но мутант успел переставить ногу."}},

    {groin, head, 1, 1, {"", "Гракс ухитрился ударить мутанта головой в пах, но бесплодному гибриду, вовсе лишённому половых органов, это не причинило особого вреда."}, missed},
    {groin, leftFist, 2, 2, {"", "Гракс ударил мутанта в пах, но бесплодному гибриду, вовсе лишённому половых органов, это не причинило особого вреда."}, missed},
    {groin, rightFist, 3, 3, {"", "Гракс ударил мутанта в пах, но бесплодному гибриду, вовсе лишённому половых органов, это не причинило особого вреда."}, kMissFist},
    {groin, claws, 5, 9, {"", "Гракс рассёк мутанту пах, но бесплодному гибриду, вовсе лишённому половых органов, это не причинило особого вреда."}, kMissClaws},
    {groin, leftLeg, 4, 4, {"", "Гракс двинул мутанта ногой в пах, но бесплодному гибриду, вовсе лишённому половых органов, это не причинило особого вреда."}, kMissKick},
    {groin, rightLeg, 5, 5, {"", "Гракс ударил мутанта ногой в пах, но бесплодному гибриду, вовсе лишённому половых органов, это не причинило особого вреда."}, kMissKick},
};

// ---- the mutant's turn ----------------------------------------------------

// In the order MDie tests them; rolls above 6 are a miss.
const EnemyBlow kMutantMoves[] = {
    {1, 3, {"","Мутант резко мотнул головой и хлестнул Гракса по лицу толстыми "
                          "отростками, похожими на волосы, - наследством самого пришельца."}},
    {2, 12, {"","Мутант прыгнул, оттолкнулся задними лапами от одной стены и со всего "
                           "маху врезался плечом Граксу в живот. Пришелец отлетел и ударился "
                           "о противоположную стену, а мутант ещё успел полоснуть его когтями "
                           "по груди."}},
    {3, 6, {"","Мутант рассёк левое плечо Граксу своими когтями."}},
    {4, 9, {"","Мутант ударил Гракса коленом в пах."}},
    {5, 5, {"","Мутант лапой ударил Гракса по плечу."}},
    {6, 8, {"","Гибрид лапой ударил Гракса по лицу."}},
    {0, 10, {"","Мутант ударил головой Гракса прямо в горло, чём сбил ему дыхание."}},
};
// Put on top when the roll finds no row in kMutantMoves, so a turn with no matching row still
// leaves a line in the log.
constexpr Text kMutantMissed{"","Мутант махнул лапой, но Гракс успел увернуться."};

// Only reached when heroDown holds at the start of the mutant's turn, which comes after the hero's
// blow of the same exchange has already been dealt.
constexpr Text kHeroKilled{"",
    "От последнего выпада мутанта Гракс в болевом шоке рухнул на пол. По инерции он ещё успел "
    "нанести один удар, а потом гибрид оторвал ему голову."};

// The mutant's fall, then what Гракс saw.
constexpr Text kMutantKilled[] = {
    {"", "Получив последний удар, мутант пошатнулся, взревел и, потеряв сознание от "
         "болевого шока, рухнул на пол. Череп его оказался слишком крепок для когтей, "
         "и Гракс просто свернул ему шею."},
    {"", "Гракс посмотрел вперёд: там, откуда появился мутант, виднелась странная "
         "комната, похожая на лабораторию."},
};

} // namespace

// Sets up the fight: the mutant's picture alone on screen, the pistol gone, then the scene change.
void startMutantFight(Game& g)
{
    // While picMutant is visible, Teller tells the mutant's health from prgMHealth as the picture
    // comes up; once it is hidden again, that number is forgotten.
    g.showOnly(g.picMutant);
    // Cleared before enter, so the fight scene already starts without the pistol.
    g.hasPistol = false;
    enter(g, scene::mutantFight);
}

// One exchange: the hero's blow if the pair is in the table (no reply
// otherwise, not even a refusal), then the mutant's turn in every case.
void mutantBlock(Game& g)
{
    // A non-null row is what deducts its damage; on null the mutant's health is left as it was and
    // only its turn follows.
    if (const HeroBlow* blow = heroStrikes(g, kBlows)) {
        // The gauge is set first and then read back, so mutantHealth takes whatever value the
        // gauge keeps: with health 7 and a blow of 10 the gauge is given -3, and any clamping it
        // does carries into the field.
        g.prgMHealth.setValue(std::int16_t(g.mutantHealth - blow->damage));
        g.mutantHealth = std::int16_t(g.prgMHealth.Value());
    }
    // Called outside the if, so an exchange whose pair has no row still gives the mutant its turn.
    MDie(g);
}

// The mutant's turn. Its own health is tested first, so a blow that kills it
// ends the fight before it can answer; a hero at 0 still strikes once more
// before the mutant finishes him.
void MDie(Game& g)
{
    // Zero and below count as dead: a blow that takes health from 6 to 0 skips straight to the
    // death passage, with no answer from the mutant.
    if (g.mutantHealth > 0) {
        // Tested before the roll, so a hero left at 0 by the previous turn still gets this
        // exchange's blow in and then dies without the mutant rolling again.
        if (heroDown(g)) {
            g.top(kHeroKilled);
            Game_Over(g);
            // Returning here keeps the roll and a second reply out of a game that is already over.
            return;
        }
        // The roll stays in enemyMove; kMutantMoves covers the values 0 to 6, so a roll of 3 gives
        // the claw cut on the left shoulder and anything from 7 up finds no row.
        g.enemyMove = g.roll(21);
        // strike returns false when no row matches the roll, and that is the only case that adds
        // the miss line.
        if (!strike(g, kMutantMoves, g.enemyMove))
            g.top(kMutantMissed); // 7 to 21
        return;
    }

    // The fall and the view of the laboratory go to the log as one passage, in that order.
    g.reply(passage(kMutantKilled));
    // Replacing the mutant's picture with the game picture ends the health readout for the mutant.
    g.showOnly(g.picGame);
    // Counted once, on this death path only.
    ++g.kills;
    enter(g, scene::floor3MutantDead);
}

} // namespace world
