#pragma once

// Every word of the world that more than one table uses: the places, the
// pictures, the scenes with their lists and placeholders, and the fight
// targets. Moves, fights and checkpoint loads all take them from here, so a
// scene is written once and a misspelt place cannot compile.
//
// These are inline variables: a unit that includes this header may build
// its own constants from them (they are initialised first).

#include <engine/game.h>

#include <QString>
#include <QStringList>

namespace world {

namespace place {
inline const QString cell = QStringLiteral("камера");
inline const QString floor1 = QStringLiteral("1 этаж");
inline const QString floor2 = QStringLiteral("2 этаж");
inline const QString surveillance = QStringLiteral("наблюдение");
inline const QString niche = QStringLiteral("ниша");
inline const QString floor3 = QStringLiteral("3 этаж");
inline const QString battle = QStringLiteral("битва"); // shown during the mutant fight
inline const QString laboratory = QStringLiteral("лаборатория");
inline const QString floor4 = QStringLiteral("4 этаж");
inline const QString office = QStringLiteral("кабинет");
inline const QString hangar = QStringLiteral("ангар");
inline const QString space = QStringLiteral("космос");
} // namespace place

// The hero's titles, from the cell to the end.
namespace rank {
inline const QString prisoner = QStringLiteral("заключённый");
inline const QString crook = QStringLiteral("жулик");
inline const QString killer = QStringLiteral("убийца");
inline const QString serialKiller = QStringLiteral("серийный убийца");
inline const QString destroyer = QStringLiteral("уничтожитель");
} // namespace rank

// The hidden images whose picture a place shows.
namespace picture {
inline const QString cell = QStringLiteral("imgKamera");
inline const QString portal = QStringLiteral("imgPortal");
inline const QString floor3 = QStringLiteral("imgLevel3");
inline const QString surveillance = QStringLiteral("imgVideo");
inline const QString laboratory = QStringLiteral("imgLab");
inline const QString office = QStringLiteral("imgWindow");
inline const QString hangar = QStringLiteral("imgShip");
inline const QStringList all = {cell, portal, floor3, surveillance, laboratory, office, hangar};
} // namespace picture

// The fights' lists. The mutant's and the general's objects are the same
// eight targets; the striking parts share two words with them.
namespace fight {
inline const QString head = QStringLiteral("голова");
inline const QString throat = QStringLiteral("горло");
inline const QString leftShoulder = QStringLiteral("левое плечо");
inline const QString rightShoulder = QStringLiteral("правое плечо");
inline const QString chest = QStringLiteral("грудь");
inline const QString groin = QStringLiteral("пах");
inline const QString leftLeg = QStringLiteral("левая нога");
inline const QString rightLeg = QStringLiteral("правая нога");
inline const QStringList targets = {head, throat, leftShoulder, rightShoulder, chest, groin, leftLeg, rightLeg};

inline const QString leftFist = QStringLiteral("левый кулак");
inline const QString rightFist = QStringLiteral("правый кулак");
inline const QString claws = QStringLiteral("когти");
inline const QStringList strikers = {head, leftFist, rightFist, claws, leftLeg, rightLeg};

inline const QString pistol = QStringLiteral("пистолет");
inline const QString cockpit = QStringLiteral("кабина");
inline const QString charge = QStringLiteral("импульсный заряд");

// Texts a fight sets in its lists; the lists' guard shows the fight
// placeholders for them at once, since the fight picture is already up.
inline const QString whereToHit = QStringLiteral("куда бить");
inline const QString whatToHitWith = QStringLiteral("чем бить");
inline const QString whereToShoot = QStringLiteral("куда стрелять");
} // namespace fight

// What the player sees of a place. An empty part stays as it was; the lists
// show the given texts, which the lists' guard turns into the placeholder of
// the moment.
struct Scene
{
    QString place;
    QString picture;
    QStringList objects;
    QStringList actions;
    QString objectText = Game::objPlaceholder;
    QString actionText = Game::actPlaceholder;
};

// Sets the scene's parts in this order: place, picture, objects, actions.
// Fight and ending pictures are shown or hidden by the caller first, since
// the placeholders depend on them.
void enter(Game& g, const Scene& scene);

namespace scene {
// A new game.
inline const Scene cell{place::cell, picture::cell,
                        {QStringLiteral("картофелина"), QStringLiteral("охранник"), QStringLiteral("переключатель"),
                         QStringLiteral("портал")},
                        {QStringLiteral("бросить"), QStringLiteral("зайти"), QStringLiteral("нажать"),
                         QStringLiteral("осмотреть"), QStringLiteral("убить")}};
// Out of the cell: the picture and the actions stay.
inline const Scene floor1{place::floor1, {},
                          {QStringLiteral("охранник"), QStringLiteral("переключатель"), QStringLiteral("портал")},
                          {}};
inline const Scene floor1GuardsDead{{}, {},
                                    {QStringLiteral("переключатель"), QStringLiteral("портал"), QStringLiteral("труп")},
                                    {}};
inline const Scene floor2{place::floor2, picture::portal,
                          {QStringLiteral("камера"), QStringLiteral("комната"), QStringLiteral("охранник"),
                           QStringLiteral("портал")},
                          {QStringLiteral("зайти"), QStringLiteral("обмануть"), QStringLiteral("осмотреть"),
                           QStringLiteral("убить")}};
inline const Scene floor2GuardDead{{}, {},
                                   {QStringLiteral("комната"), QStringLiteral("труп")},
                                   {QStringLiteral("зайти"), QStringLiteral("осмотреть")}};
// Checkpoint 1.
inline const Scene surveillance{place::surveillance, picture::surveillance,
                                {QStringLiteral("видео-наблюдение"), QStringLiteral("главный монитор"),
                                 QStringLiteral("дверь")},
                                {QStringLiteral("выйти"), QStringLiteral("изменить"), QStringLiteral("осмотреть")}};
// The niche is a corner of the surveillance room: its picture stays.
inline const Scene niche{place::niche, {},
                         {QStringLiteral("дверь"), QStringLiteral("работники")},
                         {QStringLiteral("выбежать"), QStringLiteral("обмануть"), QStringLiteral("убить")}};
inline const Scene floor2WorkersFooled{place::floor2, picture::portal,
                                       {QStringLiteral("портал"), QStringLiteral("труп")},
                                       {QStringLiteral("зайти"), QStringLiteral("осмотреть")}};
// Checkpoint 2.
inline const Scene floor3{place::floor3, picture::floor3, {QStringLiteral("коридор")}, {QStringLiteral("идти")}};
inline const Scene mutantFight{place::battle, {}, fight::targets, fight::strikers,
                               fight::whereToHit, fight::whatToHitWith};
// The corridor after the mutant: its picture stays.
inline const Scene floor3MutantDead{place::floor3, {},
                                    {QStringLiteral("лаборатория"), fight::pistol, QStringLiteral("труп")},
                                    {QStringLiteral("зайти"), QStringLiteral("осмотреть"), QStringLiteral("поднять")}};
inline const Scene laboratory{place::laboratory, picture::laboratory,
                              {QStringLiteral("дверной проём"), QStringLiteral("кристалл"),
                               QStringLiteral("труп профессора")},
                              {QStringLiteral("взять"), QStringLiteral("выйти"), QStringLiteral("осмотреть")}};
inline const Scene floor3Portal{place::floor3, picture::floor3,
                                {QStringLiteral("портал")},
                                {QStringLiteral("зайти"), QStringLiteral("спрятаться")}};
inline const Scene generalFight{place::floor4, {}, fight::targets, {fight::pistol},
                                fight::whereToShoot, Game::fightActPlaceholder};
// Checkpoint 3.
inline const Scene office{place::office, picture::office,
                          {QStringLiteral("дверь"), QStringLiteral("сейф"), QStringLiteral("труп")},
                          {QStringLiteral("зайти"), QStringLiteral("осмотреть"), QStringLiteral("открыть")}};
inline const Scene hangar{place::hangar, picture::hangar, {place::hangar}, {QStringLiteral("улететь")}};
inline const Scene space{place::space, {}, {fight::cockpit}, {fight::charge},
                         Game::fightObjPlaceholder, Game::fightActPlaceholder};

// Every scene, for tests that hold the tables' words against the lists.
inline const Scene* const all[] = {&cell, &floor1, &floor1GuardsDead, &floor2, &floor2GuardDead, &surveillance,
                                   &niche, &floor2WorkersFooled, &floor3, &mutantFight, &floor3MutantDead,
                                   &laboratory, &floor3Portal, &generalFight, &office, &hangar, &space};
} // namespace scene

} // namespace world
