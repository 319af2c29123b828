// The third floor after the mutant fight and the laboratory behind the
// broken door: the pistol, the mutant's corpse, the dying scientist and the
// bomb whose safety catch is the hero's own crystal of strength.

#include "blocks.h"
#include "rules.h"
#include "words.h"
#include "endings.h"

#include <engine/game.h>

namespace world {

namespace {

// ---- the approach -------------------------------------------------------

constexpr Text kPistolLook{"", "Лазерный пистолет, что Гракс взял у трупа охранника на первом этаже."};
// The answer once hasPistol is true; the unguarded row below it is the one that sets that flag.
constexpr Text kPistolAlreadyTaken{"", "Гракс уже поднял пистолет"};
constexpr Text kPistolTaken{"", "Гракс подошёл к пистолету, который мутант выбил у него из руки и отшвырнул далеко в "
    "сторону. Нагнувшись, пришелец поднял оружие и внимательно осмотрел его: ни единой "
    "царапины."};
constexpr Text kMutantCorpseLook{"", "Гракс присел на корточки возле мутанта и осмотрел его. Существо напомнило пришельцу его "
    "самого, каким он был когда-то, ещё до того пожара."};
constexpr Text kLabFromAfar{"", "Даже издалека видно, что в лаборатории разгром."};

// In the order it happens: the hero's first steps in the laboratory, then
// the scientist's last minute.
constexpr Text kLabEntered[] = {
    {"", "Гракс осторожно вошёл в лабораторию. На полу лежало пять трупов. Лицо и "
                   "плечи одного из них были залиты каким-то реактивом."},
    {"", "Облитый едким раствором человек зашевелился, с трудом поднялся на ноги, "
                   "обернулся и увидел Гракса. Это был учёный. От реактива его кожа постарела и "
                   "побелела."},
    {"", "Проклиная пришельца, учёный нажал какую-то кнопку - Гракс знал, что это не "
                   "тревога. В стене открылась маленькая дверца, и в клубах белого пара "
                   "показался невиданный прежде жёлто-чёрный предмет. Гракс сразу "
                   "заметил, что в него вмонтирован его собственный оранжевый кристалл силы."},
    {"", "Учёный попытался дотянуться до предмета, но изо рта у него хлынула кровь. "
                   "Громко закашлявшись, он упал на пол и умер."},
};

// ---- the laboratory -----------------------------------------------------

constexpr Text kPocketsEmpty{"", "Карманы учёного уже пусты."};
// Told once: its row sets professorSearched, after which kPocketsEmpty is the answer, and it shows
// imgGem3.
constexpr Text kProfessorSearched{"", "Гракс обыскал карманы профессора и нашёл там обычный бумажный блокнот, а ещё кристалл "
    "связи и тут же вернул его на место."};
// Given both to taking and to examining the crystal once hasOrangeCrystal is true.
constexpr Text kCrystalInstalled{"", "Кристалл уже установлен."};
// Its row sets hasOrangeCrystal, shows imgGem2, fills the strength and health gauges to 100 and
// enables tmrNuke, the bomb's timer. That timer later decides how leaving through the doorway
// ends.
constexpr Text kCrystalTaken{"", "Гракс вынул кристалл из устройства, и оно вдруг включилось. Не обратив на это особого "
    "внимания, пришелец быстро вставил камень в гнездо у себя на шее."};
constexpr Text kCrystalLook{"", "Гракс ничего не знал об этом устройстве и даже никогда о таком не слышал, но кристалл "
    "переливался так заманчиво, что ему нестерпимо захотелось его взять."};
constexpr Text kDoorwayLook{"", "Дверной проём с обломанными краями - мутант был действительно необычайно силён."};

// The reply for leaving with tmrNuke enabled, that is, after the crystal was taken. It leads to
// scene::floor3Portal, where hiding with the pistol brings the fight with the general and hiding
// without it ends the game.
constexpr Text kNuclearAlert{"", "Гракс вышел в коридор и уже направлялся к порталу, когда по внутренней связи заговорил "
    "генерал: «Включён ядерный режим! Всем сапёрам первого класса получить броню, оружие и "
    "средства для обезвреживания ядерных взрывных устройств!»"};
// The general's order, then the squad.
constexpr Text kFirstSquad[] = {
    {"", "Гракс вышел в коридор и уже направлялся к порталу, когда по внутренней "
                   "связи заговорил генерал: «Лаборатория разгромлена - возможно, сбежал "
                   "мутант. Всем надеть броню и взять импульсные винтовки! Первому отряду "
                   "отправиться на третий уровень и выяснить, что произошло. Любых существ "
                   "нечеловеческого происхождения уничтожать!»"},
    {"", "В портале разом появились восемь бойцов первого отряда, и Гракса убили "
                   "прежде, чем он успел что-либо сделать."},
};

using namespace obj;
using namespace act;

// The rows for the corridor after the mutant fight. The pistol's pickUp sets hasPistol, which
// floor3portal.cpp reads to choose the general's fight over his fatal shot. Going into the
// laboratory tells kLabEntered in order and enters scene::laboratory.
const Rule kApproach[] = {
    no(pistol, goIn),
    {pistol, examine, always, {kPistolLook}},
    {pistol, pickUp, WHEN(g.hasPistol), {kPistolAlreadyTaken}},
    {pistol, pickUp, always, {kPistolTaken}, THEN(g.hasPistol = true)},

    no(corpse, goIn),
    {corpse, examine, always, {kMutantCorpseLook}},
    no(corpse, pickUp),

    {laboratory, goIn, always, passage(kLabEntered), THEN(enter(g, scene::laboratory))},
    {laboratory, examine, always, {kLabFromAfar}},
    no(laboratory, pickUp),
};

// The rows inside the laboratory. The doorway's leave rows read tmrNuke.enabled, which in this
// table only the crystal's take row sets. Leaving before taking the crystal tells kFirstSquad,
// sets the place to floor3 and calls Game_Over; leaving after it tells kNuclearAlert and moves on.
const Rule kLaboratory[] = {
    no(professor, take),
    no(professor, leave),
    {professor, examine, WHEN(g.professorSearched), {kPocketsEmpty}},
    {professor, examine, always, {kProfessorSearched}, THEN(
        g.professorSearched = true;
        g.imgGem3.visible = true)},

    {crystal, take, WHEN(g.hasOrangeCrystal), {kCrystalInstalled}},
    {crystal, take, always, {kCrystalTaken}, THEN(
        g.hasOrangeCrystal = true;
        g.imgGem2.visible = true;
        g.prgStrong.setValue(100);
        g.prgHealth.setValue(100);
        g.tmrNuke.enabled = true)}, // the bomb is armed
    no(crystal, leave),
    {crystal, examine, WHEN(g.hasOrangeCrystal), {kCrystalInstalled}},
    {crystal, examine, always, {kCrystalLook}},

    no(doorway, take),
    // The bomb's timer, not the crystal flag, tells whether the base is on
    // nuclear alert.
    {doorway, leave, WHEN(!g.tmrNuke.enabled), passage(kFirstSquad), THEN(
        g.setPlace(place::floor3);
        Game_Over(g))},
    {doorway, leave, always, {kNuclearAlert}, THEN(enter(g, scene::floor3Portal))},
    {doorway, examine, always, {kDoorwayLook}},
};

} // namespace

// Answers commands on the third floor before the laboratory is entered, from kApproach.
void approachBlock(Game& g)
{
    answer(g, kApproach);
}

// Answers commands inside the laboratory, from kLaboratory.
void laboratoryBlock(Game& g)
{
    answer(g, kLaboratory);
}

} // namespace world
