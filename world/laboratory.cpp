// The third floor after the mutant fight and the laboratory behind the
// broken door: the pistol, the mutant's corpse, the dying scientist and the
// bomb whose safety catch is the hero's own crystal of strength.

#include "blocks.h"
#include "words.h"
#include "endings.h"

#include <engine/game.h>

namespace world {

namespace {

// ---- the approach -------------------------------------------------------

const QString kPistolLook = QStringLiteral(
    "Лазерный пистолет, что Гракс взял у трупа охранника на первом этаже.");
const QString kPistolAlreadyTaken = QStringLiteral("Гракс уже поднял пистолет");
const QString kPistolTaken = QStringLiteral(
    "Гракс подошёл к пистолету, который мутант выбил у него из руки и отшвырнул далеко в "
    "сторону. Нагнувшись, пришелец поднял оружие и внимательно осмотрел его: ни единой "
    "царапины.");
const QString kMutantCorpseLook = QStringLiteral(
    "Гракс присел на корточки возле мутанта и осмотрел его. Существо напомнило пришельцу его "
    "самого, каким он был когда-то, ещё до того пожара.");
const QString kLabFromAfar = QStringLiteral("Даже издалека видно, что в лаборатории разгром.");

// Top line first: the scientist's death on top, the hero's first steps in
// the laboratory at the bottom.
const QStringList kLabEntered = {
    QStringLiteral("Учёный попытался дотянуться до предмета, но изо рта у него хлынула кровь; "
                   "громко закашлявшись, он упал на пол и умер."),
    QStringLiteral("Проклиная пришельца, учёный нажал какую-то кнопку - Гракс знал, что это не "
                   "тревога. В стене открылась маленькая дверца, и в клубах белого пара "
                   "показался невиданный прежде жёлто-чёрный предмет. Гракс сразу "
                   "заметил, что в него вмонтирован его собственный оранжевый кристалл силы."),
    QStringLiteral("Облитый едким раствором человек зашевелился, с трудом поднялся на ноги, "
                   "обернулся и увидел Гракса. Это был учёный; от реактива кожа его постарела и "
                   "побелела."),
    QStringLiteral("Гракс осторожно вошёл в лабораторию. На полу лежало пять трупов; лицо и "
                   "плечи одного из них были залиты каким-то реактивом."),
};

// ---- the laboratory -----------------------------------------------------

const QString kPocketsEmpty = QStringLiteral("Карманы учёного уже пусты.");
const QString kProfessorSearched = QStringLiteral(
    "Гракс обыскал карманы профессора и нашёл там обычный бумажный блокнот, а ещё кристалл "
    "связи, который тут же вернул на своё место.");
const QString kCrystalInstalled = QStringLiteral("Кристалл уже установлен.");
const QString kCrystalTaken = QStringLiteral(
    "Гракс вынул кристалл из устройства, и оно вдруг включилось. Не обратив на это особого "
    "внимания, пришелец быстро вставил камень в гнездо у себя на шее.");
const QString kCrystalLook = QStringLiteral(
    "Гракс ничего не знал об этом устройстве и даже никогда о таком не слышал, но кристалл "
    "переливался так заманчиво, что ему нестерпимо захотелось его взять.");
const QString kDoorwayLook = QStringLiteral(
    "Дверной проём с обломанными краями - мутант был действительно необычайно силён.");

const QString kNuclearAlert = QStringLiteral(
    "Гракс вышел в коридор и уже направлялся к порталу, когда по внутренней связи заговорил "
    "генерал: «Включён ядерный режим! Всем сапёрам первого класса получить броню, оружие и "
    "средства для обезвреживания ядерных взрывных устройств!»");
// Top line first: the squad arrives after the general's order.
const QStringList kFirstSquad = {
    QStringLiteral("В портале разом появились восемь бойцов первого отряда, и Гракса убили "
                   "прежде, чем он успел что-либо сделать."),
    QStringLiteral("Гракс вышел в коридор и уже направлялся к порталу, когда по внутренней "
                   "связи заговорил генерал: «Лаборатория разгромлена - возможно, сбежал "
                   "мутант. Всем надеть броню и взять импульсные винтовки! Первому отряду "
                   "отправиться на третий уровень и выяснить, что произошло. Любых существ "
                   "нечеловеческого происхождения уничтожать!»"),
};

} // namespace

void approachBlock(Game& g)
{
    if (g.objIs(QStringLiteral("пистолет"))) {
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kPistolLook);
        if (g.actIs(QStringLiteral("поднять"))) {
            if (g.hasPistol) {
                g.entry(kPistolAlreadyTaken);
            } else {
                g.entry(kPistolTaken);
                g.hasPistol = true;
            }
        }
    }

    if (g.objIs(QStringLiteral("труп"))) {
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kMutantCorpseLook);
        if (g.actIs(QStringLiteral("поднять")))
            g.noExe();
    }

    if (g.objIs(QStringLiteral("лаборатория"))) {
        if (g.actIs(QStringLiteral("зайти"))) {
            g.reply(kLabEntered);
            enter(g, scene::laboratory);
        }
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kLabFromAfar);
        if (g.actIs(QStringLiteral("поднять")))
            g.noExe();
    }
}

void laboratoryBlock(Game& g)
{
    if (g.objIs(QStringLiteral("труп профессора"))) {
        if (g.actIs(QStringLiteral("взять")))
            g.noExe();
        if (g.actIs(QStringLiteral("выйти")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть"))) {
            if (g.professorSearched) {
                g.entry(kPocketsEmpty);
            } else {
                g.entry(kProfessorSearched);
                g.professorSearched = true;
                g.imgGem3.visible = true;
            }
        }
    }

    if (g.objIs(QStringLiteral("кристалл"))) {
        if (g.actIs(QStringLiteral("взять"))) {
            if (g.hasOrangeCrystal) {
                g.entry(kCrystalInstalled);
            } else {
                g.entry(kCrystalTaken);
                g.hasOrangeCrystal = true;
                g.imgGem2.visible = true;
                g.prgStrong.setValue(100);
                g.prgHealth.setValue(100);
                g.tmrNuke.enabled = true; // the bomb is armed
            }
        }
        if (g.actIs(QStringLiteral("выйти")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть"))) {
            if (g.hasOrangeCrystal)
                g.entry(kCrystalInstalled);
            else
                g.entry(kCrystalLook);
        }
    }

    if (g.objIs(QStringLiteral("дверной проём"))) {
        if (g.actIs(QStringLiteral("взять")))
            g.noExe();
        if (g.actIs(QStringLiteral("выйти"))) {
            // The bomb's timer, not the crystal flag, tells whether the base
            // is on nuclear alert.
            if (!g.tmrNuke.enabled) {
                g.reply(kFirstSquad);
                g.setPlace(place::floor3);
                Game_Over(g);
            } else {
                g.entry(kNuclearAlert);
                enter(g, scene::floor3Portal);
            }
        }
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kDoorwayLook);
    }
}

} // namespace world
