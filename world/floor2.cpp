// The second floor: the corridor camera, the guard of the surveillance room,
// his corpse, the portal upstairs and the door of the room.

#include "blocks.h"
#include "rules.h"
#include "words.h"
#include "endings.h"

#include <engine/game.h>

namespace world {

namespace {

// ---- replies ------------------------------------------------------------

constexpr Text kCameraAlreadyFooled{"", "Гракс и не думает об очередном обмане камеры..."};
// The second reply of the camera's fool row, after kCameraLamp. The shoulder blow it tells of is
// what that row's 12 points off the health gauge and the shown shpArmL wound mark stand for, and
// the electrician's death is why the row adds one to kills.
constexpr Text kElectrician{"", "После резкой вспышки из портала вышел человек - электрик. Гракс схватил его и, зажав "
    "ему рот рукой, утащил за портал, но электрик успел ударить его своим металлическим "
    "чемоданчиком по левому, живому плечу. Тогда Гракс проломил ему голову рукоятью "
    "тяжёлого и громоздкого трофейного пистолета."};
// Told only by the row that also sets cameraFooled; the row above it, guarded by that flag, gives
// kCameraAlreadyFooled to any later try.
constexpr Text kCameraLamp{"", "Гракс метнулся мимо камеры и разбил лампу. Камера повернулась на шум, а он тем временем, "
    "пригнувшись, добежал до портала и спрятался за ним. Камера осветила темноту своей "
    "лампочкой и снова повернулась к проходу."};
constexpr Text kCameraLook{"", "Еле заметная камера видео-наблюдения сливается с серыми стенами, а по форме и размеру "
    "напоминает шарик для пинг-понга."};

constexpr Text kGuardNotFooled{"", "Этот охранник - настоящий воин, он служит уже восемь лет и даже своим видом внушает "
    "уважение, его не обмануть."};
constexpr Text kGuardLook{"", "Форма одета как надо, стоит смирно. Его лицо украшает шрам."};
// The answer to killing the guard while cameraFooled is still false. Nothing changes, so the
// camera has to be fooled first.
constexpr Text kGuardCameraWatches{"", "Камера могла засейчь Гракса, поэтому он повременил с убийством."};
constexpr Text kGuardShotDoor{"", "Гракс подбежал к двери и сел рядом с трупом, прижав пистолет к груди."};
// Told before kGuardShotDoor. Its row sets guard3Dead, counts a kill and enters
// scene::floor2GuardDead, and guard3Dead is what later lets the hero into the room and shows its
// inside.
constexpr Text kGuardShot{"", "Гракс присел в темноте, оторвал от рукава небольшой лоскут и завесил им камеру. Затем он "
    "тщательно прицелился и нажал на спуск - заряд разнёс охраннику голову."};

constexpr Text kCorpseEmpty{"", "Больше ничего интересного у этого бедняги нет."};
// Comes after kBlueCrystalFound, and its row bears it out: health is set to 100, strength goes up
// by 3, and the shoulder's wound mark from the electrician is hidden again.
constexpr Text kBlueCrystalPower{"", "Этот кристалл даёт Граксу быструю регенерацию, добавляет силы и усиливает остроту зрения."};
constexpr Text kBlueCrystalFound{"", "В карманах трупа Гракс нашёл голубой кристалл здоровья: видно, этому охраннику доверяли "
    "больше, чем сейфу, - и напрасно. Недолго думая, Гракс вернул кристалл на его законное "
    "место."};

// Told only when workersFooled and camerasRaised are both true, and it moves the hero on to
// scene::floor3.
constexpr Text kPortalUp{"", "Гракс побежал по коридору, прижимаясь к стене, на которой висели камеры. У портала он "
    "повторил процедуру с картой и глазом и попал на третий уровень базы."};
// The last of three death replies. With workersFooled true but camerasRaised false, the portal
// ends the game here: the place is set to floor3 before Game_Over freezes the screen.
constexpr Text kDeathAccelerator{"", "Гракса с воинскими почестями распылили в ускорителе: генерал считал его храбрым воином "
    "и глубоко уважал."};
constexpr Text kDeathCadets{"", "Гракс повторил процедуру с картой и глазом, прошёл через портал и вышел на третьем "
    "уровне, где его уже поджидали пятеро курсантов в броне и с импульсными винтовками."};
constexpr Text kDeathSeen{"", "Гракс бежал по коридору, не зная, что генерал, разыскивавший работников комнаты "
    "видеонаблюдения, уже заметил его."};
// The portal's answer while workersFooled is false, whatever camerasRaised is; nothing changes.
constexpr Text kNotLeavingYet{"", "Гракс твёрдо решил не уходить с этого этажа пока не узнает и не обыщет тут всё."};
constexpr Text kPortalLook{"", "Портал, идентичный тому, что на первом этаже."};

constexpr Text kRoomEntered{"", "Гракс аккуратно толкнул дверь, она оказалась незаперта. Огляделся - никого нет."};
constexpr Text kRoomGuarded{"", "Сейчас это невозможно - бдительный охранник защищает эту комнату, а прямо под его рукой "
    "кнопка \"тревога\""};
constexpr Text kRoomLook{"", "Множество мониторов, пультов и не единой души! Гракс знал, что сейчас у всех время "
    "приёма пищи."};
// Given when the room is examined while guard3Dead is false; once the guard is dead, kRoomLook,
// listed above it, is the answer.
constexpr Text kRoomBehindWalls{"", "Без жёлтого кртисталла Гракс не может смотреть сквозь стены."};

using namespace obj;
using namespace act;

// Each row names an object, an action, a condition, the replies in story order and, for some,
// effects. Where a pair has several rows, the guarded ones stand above the one marked always.
// Flags chain the rows: cameraFooled from the camera lets the guard be killed, and guard3Dead from
// that kill opens the room.
const Rule kRules[] = {
    no(camera, goIn),
    {camera, fool, WHEN(g.cameraFooled), {kCameraAlreadyFooled}},
    {camera, fool, always, {kCameraLamp, kElectrician}, THEN(
        g.changeGauge(g.prgHealth, -12);
        g.shpArmL.visible = true;
        ++g.kills;
        g.cameraFooled = true)},
    {camera, examine, always, {kCameraLook}},
    no(camera, kill),

    no(guard, goIn),
    {guard, fool, always, {kGuardNotFooled}},
    {guard, examine, always, {kGuardLook}},
    {guard, kill, WHEN(!g.cameraFooled), {kGuardCameraWatches}},
    {guard, kill, WHEN(!g.guard3Dead), {kGuardShot, kGuardShotDoor}, THEN(
        g.guard3Dead = true;
        ++g.kills;
        enter(g, scene::floor2GuardDead))},

    no(corpse, goIn),
    no(corpse, fool),
    {corpse, examine, WHEN(g.hasBlueCrystal), {kCorpseEmpty}},
    {corpse, examine, always, {kBlueCrystalFound, kBlueCrystalPower}, THEN(
        g.imgGem4.visible = true;
        g.hasBlueCrystal = true;
        g.prgHealth.setValue(100);
        g.changeGauge(g.prgStrong, 3);
        g.shpArmL.visible = false)},
    no(corpse, kill),

    {portal, goIn, WHEN(g.workersFooled && g.camerasRaised), {kPortalUp}, THEN(enter(g, scene::floor3))},
    {portal, goIn, WHEN(g.workersFooled), {kDeathSeen, kDeathCadets, kDeathAccelerator}, THEN(
        g.setPlace(place::floor3);
        Game_Over(g);
        // The third-floor blocks must not act on this object and action:
        // the hero is dead.
        g.endCommand())},
    {portal, goIn, always, {kNotLeavingYet}},
    no(portal, fool),
    {portal, examine, always, {kPortalLook}},
    no(portal, kill),

    {room, goIn, WHEN(g.guard3Dead), {kRoomEntered}, THEN(enter(g, scene::surveillance))},
    {room, goIn, always, {kRoomGuarded}},
    no(room, fool),
    {room, examine, WHEN(g.guard3Dead), {kRoomLook}},
    {room, examine, always, {kRoomBehindWalls}},
    no(room, kill),
};

} // namespace

void floor2Block(Game& g)
{
    // Every command on this floor is answered from kRules alone.
    answer(g, kRules);
}

} // namespace world
