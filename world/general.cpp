// The shooting duel with the general on the fourth level, his turn Boss,
// and his office afterwards: the corpse with the token, the safe and the
// door to the hangar.

#include "balance.h"
#include "blocks.h"
#include "endings.h"
#include "fight.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

const QString kMissed = QStringLiteral("Гракс промазал.");

using namespace fight;

// In the order the fight block compares the object text; rolls below the
// least that hits are a miss.
const HeroBlow kShots[] = {
    {&head, &pistol, 10, 20,
     QStringLiteral("Гракс выстрелил генералу в голову, но заряд лишь скользнул по шлему."), kMissed},
    {&throat, &pistol, 8, 15,
     QStringLiteral("Гракс выстрелил генералу в шею, но лишь слегка задел её."), kMissed},
    {&chest, &pistol, 5, 8,
     QStringLiteral("Гракс попал в грудь противнику, но мощные доспехи смягчили выстрел."), kMissed},
    {&groin, &pistol, 10, 20,
     QStringLiteral("Гракс попал в пах противнику, даже через мощную броню он почустовал боль."), kMissed},
    {&leftShoulder, &pistol, 5, 8,
     QStringLiteral("Гракс попал в плечо генералу, но доспехи спасли его от сильного ожога."), kMissed},
    {&leftLeg, &pistol, 6, 10, QStringLiteral("Гракс попал в ногу генералу."), kMissed},
};

// Rolls 6 to 30, and 0, are a miss.
const EnemyBlow kGeneralMoves[] = {
    {1, 10, QStringLiteral("Генерал попал Граксу в плечою")},
    {2, 12, QStringLiteral("Генерал попал Граксу в ногу")},
    {3, 20, QStringLiteral("Генерал попал Граксу в голову, но броня погасила большую часть заряда.")},
    {4, 15, QStringLiteral("Генерал чирком попал Граксу в шею.")},
    {5, 15, QStringLiteral("Генерал попал Граксу в грудь.")},
};
const QString kGeneralMissed = QStringLiteral("Генерал промазал.");
const QString kHeroShot = QStringLiteral("Последним выстрелом генерал убил Гракса...");
const QString kGeneralFalls = QStringLiteral(
    "Сражённый последним выстрелом, генерал повалился на пол, потерял сознание и больше уже "
    "не очнулся.");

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

// ---- the office -----------------------------------------------------------

const QString kToTheHangar = QStringLiteral(
    "Гракс покинул кабинет генерала, прошёл по коридору к порталу и поднялся на следующий "
    "уровень - в ангар. Там он увидел свой истребитель, открыл его издалека с помощью белого "
    "кристалла и спокойно забрался в кабину. Раздвижная крыша ангара так и стояла открытой "
    "с тех пор, как взлетел «Феникс».");
const QString kSafeHolds = QStringLiteral("Гракс не мог уйти просто так - его держал тут сейф.");
const QString kDoorLook = QStringLiteral("Дверь из какого-то очень прочного металла.");
const QString kDoorOpen = QStringLiteral("Дверь открыта.");
const QString kSafeLook = QStringLiteral("Сейф с кодовым замком.");
const QString kSafeGuessed = QStringLiteral(
    "Гракс попробовал набрать пароль, но угадать одиннадцатизначный пароль оказалось ему не "
    "под силу.");
const QString kCorpseEmpty = QStringLiteral("Там больше нечего не было.");
const QString kCorpseSearched = QStringLiteral(
    "Гракс осмотрел трупа и нашёл свой белый кристалл и сорвал с генерала металлический жетон "
    "на память.");

// Top line first: the safe opens after Гракс has read the token. The stroke
// groups, one digit each, spell the password 31415523421.
const QStringList kSafeOpens = {
    QStringLiteral("Пришелец ввёл цифры кода и сейф автоматически открылся. В нём не было ничего "
                   "кроме жёлтого кристалла..."),
    QStringLiteral("Гравировка по краю жетона шла неровно: одиннадцать групп из букв «I», от "
                   "одной до пяти в каждой, через пробел - III I IIII I IIIII IIIII II III "
                   "IIII II I. Гракс сразу понял, что это одиннадцатизначный пароль: сколько "
                   "букв в группе, такая и цифра. Слева направо получалось 31415523421. Таким "
                   "хитростям его когда-то учили."),
};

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
        g.picGame.visible = true;
        g.picBoss.visible = false;
        g.cmdSave.enabled = true;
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

void officeBlock(Game& g)
{
    if (g.objIs(QStringLiteral("дверь"))) {
        if (g.actIs(QStringLiteral("зайти"))) {
            if (g.safeOpened) {
                g.entry(kToTheHangar);
                g.cmdSave.enabled = false;
                // From here the gauge is the fighter's condition; the new
                // maximum comes first so that it is not clamped to 100.
                g.prgHealth.setMax(balance::fighterCondition);
                g.prgHealth.setValue(balance::fighterCondition);
                enter(g, scene::hangar);
            } else {
                g.entry(kSafeHolds);
            }
        }
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kDoorLook);
        if (g.actIs(QStringLiteral("открыть")))
            g.entry(kDoorOpen);
    }

    if (g.objIs(QStringLiteral("сейф"))) {
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kSafeLook);
        if (g.actIs(QStringLiteral("открыть"))) {
            if (g.generalSearched) {
                g.reply(kSafeOpens);
                g.safeOpened = true;
                g.imgGem6.visible = true;
            } else {
                g.entry(kSafeGuessed);
            }
        }
    }

    if (g.objIs(QStringLiteral("труп"))) {
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть"))) {
            if (g.generalSearched) {
                g.entry(kCorpseEmpty);
            } else {
                g.entry(kCorpseSearched);
                g.generalSearched = true;
                g.imgGem5.visible = true;
            }
        }
        if (g.actIs(QStringLiteral("открыть")))
            g.noExe();
    }
}

} // namespace world
