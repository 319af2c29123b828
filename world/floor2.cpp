// The second floor: the corridor camera, the guard of the surveillance room,
// his corpse, the portal upstairs and the door of the room.

#include "blocks.h"
#include "words.h"
#include "endings.h"

#include <engine/game.h>

namespace world {

namespace {

// ---- replies ------------------------------------------------------------

const QString kCameraAlreadyFooled = QStringLiteral("Гракс и не думает об очередном обмане камеры...");
const QString kElectrician = QStringLiteral(
    "После резкой вспышки из портала вышел человек - электрик. Гракс схватил его и, зажав "
    "ему рот рукой, утащил за портал, но электрик успел ударить его своим металлическим "
    "чемоданчиком по левому, живому плечу. Тогда Гракс проломил ему голову рукоятью "
    "тяжёлого и громоздкого трофейного пистолета.");
const QString kCameraLamp = QStringLiteral(
    "Гракс метнулся мимо камеры и разбил лампу. Камера повернулась на шум, а он тем временем, "
    "пригнувшись, добежал до портала и спрятался за ним. Камера осветила темноту своей "
    "лампочкой и снова повернулась к проходу.");
const QString kCameraLook = QStringLiteral(
    "Еле заметная камера видео-наблюдения сливается с серыми стенами, а по форме и размеру "
    "напоминает шарик для пинг-понга.");

const QString kGuardNotFooled = QStringLiteral(
    "Этот охранник - настоящий воин, он служит уже восемь лет и даже своим видом внушает "
    "уважение, его не обмануть.");
const QString kGuardLook = QStringLiteral(
    "Форма одета как надо, стоит смирно. Его лицо украшает шрам.");
const QString kGuardCameraWatches = QStringLiteral(
    "Камера могла засейчь Гракса, поэтому он повременил с убийством.");
const QString kGuardShotDoor = QStringLiteral(
    "Гракс подбежал к двери и сел рядом с трупом, прижав пистолет к груди.");
const QString kGuardShot = QStringLiteral(
    "Гракс присел в темноте, оторвал от рукава небольшой лоскут и завесил им камеру. Затем он "
    "тщательно прицелился и нажал на спуск - заряд разнёс охраннику голову.");

const QString kCorpseEmpty = QStringLiteral("Больше ничего интересного у этого бедняги нет.");
const QString kBlueCrystalPower = QStringLiteral(
    "Этот кристалл даёт Граксу быструю регенерацию, добавляет силы и усиливает остроту зрения.");
const QString kBlueCrystalFound = QStringLiteral(
    "В карманах трупа Гракс нашёл голубой кристалл здоровья: видно, этому охраннику доверяли "
    "больше, чем сейфу, - и напрасно. Недолго думая, Гракс вернул кристалл на его законное "
    "место.");

const QString kPortalUp = QStringLiteral(
    "Гракс побежал по коридору, прижимаясь к стене, на которой висели камеры. У портала он "
    "повторил процедуру с картой и глазом и попал на третий уровень базы.");
const QString kDeathAccelerator = QStringLiteral(
    "Гракса с воинскими почестями распылили в ускорителе: генерал считал его храбрым воином "
    "и глубоко уважал.");
const QString kDeathCadets = QStringLiteral(
    "Гракс повторил процедуру с картой и глазом, прошёл через портал и вышел на третьем "
    "уровне, где его уже поджидали пятеро курсантов в броне и с импульсными винтовками.");
const QString kDeathSeen = QStringLiteral(
    "Гракс бежал по коридору, не зная, что генерал, разыскивавший работников комнаты "
    "видео-наблюдения, уже заметил его.");
const QString kNotLeavingYet = QStringLiteral(
    "Гракс твёрдо решил не уходить с этого этажа пока не узнает и не обыщет тут всё.");
const QString kPortalLook = QStringLiteral("Портал, идентичный тому, что на первом этаже.");

const QString kRoomEntered = QStringLiteral(
    "Гракс аккуратно толкнул дверь, она оказалась незаперта. Огляделся - никого нет.");
const QString kRoomGuarded = QStringLiteral(
    "Сейчас это невозможно - бдительный охранник защищает эту комнату, а прямо под его рукой "
    "кнопка \"тревога\"");
const QString kRoomLook = QStringLiteral(
    "Множество мониторов, пультов и не единой души! Гракс знал, что сейчас у всех время "
    "приёма пищи.");
const QString kRoomBehindWalls = QStringLiteral(
    "Без жёлтого кртисталла Гракс не может смотреть сквозь стены.");

} // namespace

void floor2Block(Game& g)
{
    if (g.objIs(QStringLiteral("камера"))) {
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("обмануть"))) {
            if (g.cameraFooled) {
                g.entry(kCameraAlreadyFooled);
            } else {
                g.reply({kElectrician, kCameraLamp});
                g.changeGauge(g.prgHealth, -12);
                g.shpArmL.visible = true;
                ++g.kills;
                g.cameraFooled = true;
            }
        }
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kCameraLook);
        if (g.actIs(QStringLiteral("убить")))
            g.noExe();
    }

    if (g.objIs(QStringLiteral("охранник"))) {
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("обмануть")))
            g.entry(kGuardNotFooled);
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kGuardLook);
        if (g.actIs(QStringLiteral("убить"))) {
            if (!g.cameraFooled) {
                g.entry(kGuardCameraWatches);
            } else if (!g.guard3Dead) {
                g.reply({kGuardShotDoor, kGuardShot});
                g.guard3Dead = true;
                ++g.kills;
                enter(g, scene::floor2GuardDead);
            }
            // Camera fooled and the guard already dead: nothing.
        }
    }

    if (g.objIs(QStringLiteral("труп"))) {
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("обмануть")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть"))) {
            if (g.hasBlueCrystal) {
                g.entry(kCorpseEmpty);
            } else {
                g.reply({kBlueCrystalPower, kBlueCrystalFound});
                g.imgGem4.visible = true;
                g.hasBlueCrystal = true;
                g.prgHealth.setValue(100);
                g.changeGauge(g.prgStrong, 3);
                g.shpArmL.visible = false;
            }
        }
        if (g.actIs(QStringLiteral("убить")))
            g.noExe();
    }

    if (g.objIs(QStringLiteral("портал"))) {
        if (g.actIs(QStringLiteral("зайти"))) {
            if (g.workersFooled && g.camerasRaised) {
                g.entry(kPortalUp);
                g.cmdSave.enabled = true;
                enter(g, scene::floor3);
            } else if (g.workersFooled && !g.camerasRaised) {
                g.reply({kDeathAccelerator, kDeathCadets, kDeathSeen});
                g.setPlace(place::floor3);
                Game_Over(g);
                // The third-floor blocks must not act on this object and
                // action: the hero is dead.
                g.endCommand();
                return;
            } else {
                g.entry(kNotLeavingYet);
            }
        }
        if (g.actIs(QStringLiteral("обмануть")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kPortalLook);
        if (g.actIs(QStringLiteral("убить")))
            g.noExe();
    }

    if (g.objIs(QStringLiteral("комната"))) {
        if (g.actIs(QStringLiteral("зайти"))) {
            if (g.guard3Dead) {
                g.entry(kRoomEntered);
                enter(g, scene::surveillance);
                g.cmdSave.enabled = true;
            } else {
                g.entry(kRoomGuarded);
            }
        }
        if (g.actIs(QStringLiteral("обмануть")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть"))) {
            if (g.guard3Dead)
                g.entry(kRoomLook);
            else
                g.entry(kRoomBehindWalls);
        }
        if (g.actIs(QStringLiteral("убить")))
            g.noExe();
    }
}

} // namespace world
