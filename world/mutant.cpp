// The fight with the mutant: the hero's blow from a table of targets and
// striking parts, then the mutant's turn, MDie, which also ends the fight
// either way.

#include "blocks.h"
#include "endings.h"
#include "enemyblow.h"

#include <engine/game.h>

#include <iterator>

namespace world {

namespace {

const QString kHead = QStringLiteral("голова");
const QString kThroat = QStringLiteral("горло");
const QString kLeftShoulder = QStringLiteral("левое плечо");
const QString kRightShoulder = QStringLiteral("правое плечо");
const QString kChest = QStringLiteral("грудь");
const QString kGroin = QStringLiteral("пах");
const QString kLeftLeg = QStringLiteral("левая нога");
const QString kRightLeg = QStringLiteral("правая нога");

const QString kLeftFist = QStringLiteral("левый кулак");
const QString kRightFist = QStringLiteral("правый кулак");
const QString kClaws = QStringLiteral("когти");

// The mutant has nothing there to hurt; the same clause ends every groin hit.
const QString kGroinEnding = QStringLiteral(
    ", но бесплодному гибриду, вовсе лишённому половых органов, это не причинило особого "
    "вреда.");

// Miss replies that several rows share.
const QString kMissHeadbutt = QStringLiteral("Гракс сделал удар головой, но мутант успел увернуться.");
const QString kMissFist = QStringLiteral("Гракс резко ударил воздух - мутант увернулся.");
const QString kMissRightFist = QStringLiteral(
    "Гракс ударил правым кулаком воздух - мутант успел заметить его приготовления к удару и "
    "увернулся.");
const QString kMissClaws = QStringLiteral("Гракс лишь рассёк воздух своими когтями.");
const QString kMissKick = QStringLiteral("Гракс сделал удар ногой, но мутант успел увернуться.");
const QString kMissed = QStringLiteral("Гракс промазал.");

struct Blow
{
    const QString* target;  // a shoulder or a leg stands for both sides
    const QString* striker;
    int threshold;          // the least hitRoll that hits
    int damage;
    QString hit;
    QString miss;
};

// In the order the exchange tests them: head, throat, shoulder, chest, leg,
// groin; within a target the striking parts as the action list has them.
const Blow kBlows[] = {
    {&kHead, &kHead, 6, 4, QStringLiteral("Гракс ударил головой мутната по морде."), kMissHeadbutt},
    {&kHead, &kLeftFist, 5, 5, QStringLiteral("Гракс двинул мутнату с левой по морде."), kMissFist},
    {&kHead, &kRightFist, 10, 10, QStringLiteral("Гракс ударил мутанта в лоб правым металлическом кулаком."), kMissRightFist},
    {&kHead, &kClaws, 5, 9, QStringLiteral("Гракс резанул мутанта по морде своими когтями."), kMissClaws},
    {&kHead, &kLeftLeg, 7, 7, QStringLiteral("Гракс двинул мутанта по голове ногой."), kMissKick},
    {&kHead, &kRightLeg, 8, 8, QStringLiteral("Гракс ударил мутанта с разворота ногой по голове."), kMissKick},

    {&kThroat, &kHead, 6, 6, QStringLiteral("Гракс резко прыгнул и попал головой мутанту по горлу, чем сбил ему дыхание."), QStringLiteral("Гракс резко прыгнул и промазал.")},
    {&kThroat, &kLeftFist, 9, 9, QStringLiteral("Гракс ударил кулаком мутанту по горлу. Мутант громко откашлялся."), kMissFist},
    {&kThroat, &kRightFist, 10, 10, QStringLiteral("Гракс ударил кулаком мутанту по горлу. Мутант схватился за гороло и громко откашлялся."), kMissRightFist},
    {&kThroat, &kClaws, 5, 10, QStringLiteral("Гракс резанул мутанта по горлу свими когтями. Мутант истекал кровью..."), QStringLiteral("Гракс лишь рассёк воздух своими когтями - мутант увернулся.")},
    {&kThroat, &kLeftLeg, 7, 7, QStringLiteral("Гракс двинул мутанта по шее ногой, как раз между головой и плечом."), kMissKick},
    {&kThroat, &kRightLeg, 8, 8, QStringLiteral("Гракс ударил мутанта ногой по шее, как раз между головой и плечом."), kMissKick},

    {&kLeftShoulder, &kHead, 2, 2, QStringLiteral("Гракс ударил мутанта головой в плечо - как об стену."), QStringLiteral("Гракс не попал по плечу.")},
    {&kLeftShoulder, &kLeftFist, 3, 3, QStringLiteral("Гракс ударил мутанта по плечу, но особо это на него не повлияло."), kMissed},
    {&kLeftShoulder, &kRightFist, 4, 4, QStringLiteral("Гракс ударил мутанта по плечу, но особо это на него не повлияло."), kMissed},
    {&kLeftShoulder, &kClaws, 5, 5, QStringLiteral("Когти рассекли кожу на плече мутанта."), QStringLiteral("Гракс лишь рассёк воздух своими когтями - мутанту удалось увернуться.")},
    {&kLeftShoulder, &kLeftLeg, 2, 2, QStringLiteral("Гракс ударил мутанта по плечу ногой, но эффекта от этого было мало."), kMissKick},
    {&kLeftShoulder, &kRightLeg, 3, 3, QStringLiteral("Гракс ударил мутанта по плечу ногой, но эффекта от этого было мало."), kMissKick},

    {&kChest, &kHead, 6, 4, QStringLiteral("Гракс ударил головой мутната в грудь."), kMissHeadbutt},
    {&kChest, &kLeftFist, 3, 3, QStringLiteral("Гракс двинул мутнату в грудь и сбил ему дыхание."), kMissFist},
    {&kChest, &kRightFist, 6, 6, QStringLiteral("Гракс двинул мутнату в грудь и сбил ему дыхание."), kMissFist},
    {&kChest, &kClaws, 5, 6, QStringLiteral("Гракс резанул мутанта по груди своими когтями."), kMissClaws},
    {&kChest, &kLeftLeg, 7, 7, QStringLiteral("Гракс двинул мутанта ногой в грудь."), kMissKick},
    {&kChest, &kRightLeg, 8, 8, QStringLiteral("Гракс ударил мутанта ногой в грудь."), kMissKick},

    {&kLeftLeg, &kHead, 10, 1, QStringLiteral("Гракс ухитрился ударить головой ногу мутанта, но эффект был минимальным."), kMissed},
    {&kLeftLeg, &kLeftFist, 4, 4, QStringLiteral("Гракс ударил мутанта по \"сушняку\", после чего мутант стал немного прихрамывать."), kMissed},
    {&kLeftLeg, &kRightFist, 5, 5, QStringLiteral("Гракс ударил мутанта по \"сушняку\", после чего мутант стал немного прихрамывать."), kMissed},
    {&kLeftLeg, &kClaws, 5, 5, QStringLiteral("Когти рассекли кожу на ноге мутанта."), QStringLiteral("Гракс лишь рассёк воздух своими когтями - он не достал.")},
    {&kLeftLeg, &kLeftLeg, 7, 7, QStringLiteral("Гракс попал мутанту по голени, после чего тот даже взревел от боли."), QStringLiteral("Гракс сделал удар ногой, но мутант успел переставить ногу.")},
    {&kLeftLeg, &kRightLeg, 10, 10, QStringLiteral("Гракс попал мутанту по голени, после чего тот даже взревел от боли."), QStringLiteral("Гракс сделал удар ногой, но мутант успел переставить ногу.")},

    {&kGroin, &kHead, 1, 1, QStringLiteral("Гракс ухитрился ударить мутанта головой в пах") + kGroinEnding, kMissed},
    {&kGroin, &kLeftFist, 2, 2, QStringLiteral("Гракс ударил мутанта в пах") + kGroinEnding, kMissed},
    {&kGroin, &kRightFist, 3, 3, QStringLiteral("Гракс ударил мутанта в пах") + kGroinEnding, kMissFist},
    {&kGroin, &kClaws, 5, 9, QStringLiteral("Гракс рассёк мутанту пах") + kGroinEnding, kMissClaws},
    {&kGroin, &kLeftLeg, 4, 4, QStringLiteral("Гракс двинул мутанта ногой в пах") + kGroinEnding, kMissKick},
    {&kGroin, &kRightLeg, 5, 5, QStringLiteral("Гракс ударил мутанта ногой в пах") + kGroinEnding, kMissKick},
};

// The object text as the table knows it: both shoulders share the left
// shoulder's rows, both legs the left leg's.
QString tableTarget(const QString& object)
{
    if (object == kRightShoulder)
        return kLeftShoulder;
    if (object == kRightLeg)
        return kLeftLeg;
    return object;
}

const Blow* findBlow(const Game& g)
{
    const QString target = tableTarget(g.cmbObj.text);
    for (const Blow& blow : kBlows)
        if (*blow.target == target && g.actIs(*blow.striker))
            return &blow;
    return nullptr;
}

// ---- the mutant's turn ----------------------------------------------------

// In the order MDie tests them; rolls above 6 are a miss.
const EnemyBlow kMutantMoves[] = {
    {1, 3, QStringLiteral("Мутант резко мотнул головой и хлестнул Гракса по лицу толстыми "
                          "отростками, похожими на волосы: их он унаследовал от генов "
                          "пришельца.")},
    {2, 12, QStringLiteral("Мутант прыгнул, оттолкнулся задними лапами от одной стены и со всего "
                           "маху врезался плечом Граксу в живот. Пришелец отлетел к "
                           "противоположной, а мутант ещё успел полоснуть его когтями по "
                           "груди.")},
    {3, 6, QStringLiteral("Мутант рассёк левое плечо Граксу своими когтями.")},
    {4, 9, QStringLiteral("Мутант ударил Гракса коленом в пах.")},
    {5, 5, QStringLiteral("Мутант лапой ударил Гракса по плечу.")},
    {6, 8, QStringLiteral("Гибрид лапой ударил Гракса по лицу.")},
    {0, 10, QStringLiteral("Мутант ударил головой Гракса прямо в горло, чём сбил ему дыхание.")},
};
const QString kMutantMissed = QStringLiteral("Мутант махнул лапой, но Гракс успел увернуться.");

const QString kHeroKilled = QStringLiteral(
    "От последнего выпада мутанта Гракс в болевом шоке рухнул на пол. По инерции он ещё успел "
    "нанести один удар, а потом гибрид оторвал ему голову.");

// Top line first: what Гракс saw once the mutant fell.
const QStringList kMutantKilled = {
    QStringLiteral("Гракс посмотрел вперёд: там, откуда появился мутант, виднелась странная "
                   "комната, похожая на лабораторию."),
    QStringLiteral("Получив последний удар, мутант пошатнулся, взревел и, потеряв сознание от "
                   "болевого шока, рухнул на пол. Череп его оказался слишком крепок для когтей, "
                   "и Гракс просто свернул ему шею."),
};

} // namespace

void startMutantFight(Game& g)
{
    g.picGame.visible = false;
    g.picMutant.visible = true;
    g.picBoss.visible = false;
    g.setPlace(QStringLiteral("битва"));
    g.hasPistol = false;
    g.cmdSave.enabled = false;
    g.setObjects({kHead, kThroat, kLeftShoulder, kRightShoulder, kChest, kGroin, kLeftLeg, kRightLeg},
                 QStringLiteral("куда бить"));
    g.setActions({kHead, kLeftFist, kRightFist, kClaws, kLeftLeg, kRightLeg},
                 QStringLiteral("чем бить"));
}

// One exchange: the hero's blow if the pair is in the table (no reply
// otherwise, not even a refusal), then the mutant's turn in every case.
void mutantBlock(Game& g)
{
    if (const Blow* blow = findBlow(g)) {
        g.Uron();
        if (g.hitRoll >= blow->threshold) {
            g.entry(blow->hit);
            g.prgMHealth.setValue(qint16(g.mutantHealth - blow->damage));
            g.mutantHealth = qint16(g.prgMHealth.Value());
        } else {
            g.entry(blow->miss);
        }
    }
    MDie(g);
}

// The mutant's turn. Its own health is tested first, so a blow that kills it
// ends the fight before it can answer; a hero at 0 still strikes once more
// before the mutant finishes him.
void MDie(Game& g)
{
    if (g.mutantHealth > 0) {
        if (g.prgHealth.Value() <= 0) {
            g.top(kHeroKilled);
            Game_Over(g);
            return;
        }
        g.enemyMove = g.roll(21);
        if (!strike(g, kMutantMoves, g.enemyMove))
            g.top(kMutantMissed); // 7 to 21
        return;
    }

    g.reply(kMutantKilled);
    g.picGame.visible = true;
    g.picMutant.visible = false;
    g.setPlace(QStringLiteral("3 этаж"));
    ++g.kills;
    g.setObjects({QStringLiteral("лаборатория"), QStringLiteral("пистолет"), QStringLiteral("труп")});
    g.setActions({QStringLiteral("зайти"), QStringLiteral("осмотреть"), QStringLiteral("поднять")});
}

} // namespace world
