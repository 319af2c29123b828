#pragma once

// Every word of the world: the places, ranks, pictures, the lists'
// placeholders, the objects and actions, the fight targets, and the scenes
// made of them. The rules compare these constants, never the letters, so a
// misspelt word does not compile and a translation cannot change what the
// game does. Each is looked up through shown() for the player.

#include <engine/game.h>
#include <engine/text.h>

#include <string_view>
#include <vector>

namespace world {

namespace place {
inline constexpr Text cell{"place", "камера"};
inline constexpr Text floor1{"place", "1 этаж"};
inline constexpr Text floor2{"place", "2 этаж"};
inline constexpr Text surveillance{"place", "наблюдение"};
inline constexpr Text niche{"place", "ниша"};
inline constexpr Text floor3{"place", "3 этаж"};
inline constexpr Text battle{"place", "битва"}; // shown during the mutant fight
inline constexpr Text laboratory{"place", "лаборатория"};
inline constexpr Text floor4{"place", "4 этаж"};
inline constexpr Text office{"place", "кабинет"};
inline constexpr Text hangar{"place", "ангар"};
inline constexpr Text space{"place", "космос"};
// Every place, once: the tests and the descriptions take them from here.
inline const Text* const all[] = {&cell, &floor1, &floor2, &surveillance, &niche, &floor3,
                                  &battle, &laboratory, &floor4, &office, &hangar, &space};
} // namespace place

// The hero's titles, from the cell to the end.
namespace rank {
inline constexpr Text prisoner{"rank", "заключённый"};
inline constexpr Text crook{"rank", "жулик"};
inline constexpr Text killer{"rank", "убийца"};
inline constexpr Text serialKiller{"rank", "серийный убийца"};
inline constexpr Text destroyer{"rank", "уничтожитель"};
inline const Text* const all[] = {&prisoner, &crook, &killer, &serialKiller, &destroyer};
} // namespace rank

// The hidden images whose picture a place shows, by their names; a place
// picture fills a frame of exactly this size, in pixels.
namespace picture {
inline constexpr std::string_view cell = "imgKamera";
inline constexpr std::string_view portal = "imgPortal";
inline constexpr std::string_view floor3 = "imgLevel3";
inline constexpr std::string_view surveillance = "imgVideo";
inline constexpr std::string_view laboratory = "imgLab";
inline constexpr std::string_view office = "imgWindow";
inline constexpr std::string_view hangar = "imgShip";
inline constexpr std::string_view all[] = {cell, portal, floor3, surveillance, laboratory, office, hangar};
constexpr int width = 256;
constexpr int height = 164;
} // namespace picture

// What the lists show when nothing of them is chosen. The fight lists'
// guard shows the fight placeholders; a fight sets its own words, which the
// guard turns into them at once.
namespace list {
inline constexpr Text object{"list", "объект"};
inline constexpr Text action{"list", "действие"};
inline constexpr Text fightObject{"list", "куда бить/стрелять"};
inline constexpr Text fightAction{"list", "чем бить/стрелять"};
inline constexpr Text whereToHit{"list", "куда бить"};
inline constexpr Text whatToHitWith{"list", "чем бить"};
inline constexpr Text whereToShoot{"list", "куда стрелять"};
inline constexpr Text whatToShootWith{"list", "чем стрелять"};
inline constexpr Game::Placeholders placeholders{&object, &action, &fightObject, &fightAction};
} // namespace list

// The fights' lists. The mutant's and the general's objects are the same
// eight targets; the striking parts share three words with them.
namespace fight {
inline constexpr Text head{"fight", "голова"};
inline constexpr Text throat{"fight", "горло"};
inline constexpr Text leftShoulder{"fight", "левое плечо"};
inline constexpr Text rightShoulder{"fight", "правое плечо"};
inline constexpr Text chest{"fight", "грудь"};
inline constexpr Text groin{"fight", "пах"};
inline constexpr Text leftLeg{"fight", "левая нога"};
inline constexpr Text rightLeg{"fight", "правая нога"};
inline constexpr Text leftFist{"fight", "левый кулак"};
inline constexpr Text rightFist{"fight", "правый кулак"};
inline constexpr Text claws{"fight", "когти"};
inline constexpr Text pistol{"fight", "пистолет"};
inline constexpr Text cockpit{"fight", "кабина"};
inline constexpr Text charge{"fight", "импульсный заряд"};
inline const std::vector<const Text*> targets = {&head, &throat, &leftShoulder, &rightShoulder,
                                                 &chest, &groin, &leftLeg, &rightLeg};
inline const std::vector<const Text*> strikers = {&head, &leftFist, &rightFist, &claws, &leftLeg, &rightLeg};
} // namespace fight

// The objects of the places.
namespace obj {
inline constexpr Text potato{"object", "картофелина"};
inline constexpr Text guard{"object", "охранник"};
inline constexpr Text switch_{"object", "переключатель"};
inline constexpr Text portal{"object", "портал"};
inline constexpr Text corpse{"object", "труп"};
inline constexpr Text camera{"object", "камера"};
inline constexpr Text room{"object", "комната"};
inline constexpr Text cameras{"object", "видео-наблюдение"};
inline constexpr Text monitor{"object", "главный монитор"};
inline constexpr Text door{"object", "дверь"};
inline constexpr Text workers{"object", "работники"};
inline constexpr Text corridor{"object", "коридор"};
inline constexpr Text laboratory{"object", "лаборатория"};
inline constexpr const Text& pistol = fight::pistol; // picked up where the mutant threw it
inline constexpr Text doorway{"object", "дверной проём"};
inline constexpr Text crystal{"object", "кристалл"};
inline constexpr Text professor{"object", "труп профессора"};
inline constexpr Text safe{"object", "сейф"};
inline constexpr Text hangar{"object", "ангар"};
} // namespace obj

// The actions of the places.
namespace act {
inline constexpr Text throw_{"action", "бросить"};
inline constexpr Text goIn{"action", "зайти"};
inline constexpr Text press{"action", "нажать"};
inline constexpr Text examine{"action", "осмотреть"};
inline constexpr Text kill{"action", "убить"};
inline constexpr Text fool{"action", "обмануть"};
inline constexpr Text leave{"action", "выйти"};
inline constexpr Text change{"action", "изменить"};
inline constexpr Text runOut{"action", "выбежать"};
inline constexpr Text walk{"action", "идти"};
inline constexpr Text pickUp{"action", "поднять"};
inline constexpr Text take{"action", "взять"};
inline constexpr Text hide{"action", "спрятаться"};
inline constexpr Text open_{"action", "открыть"};
inline constexpr Text flyAway{"action", "улететь"};
} // namespace act

// Replies that more than one place gives.
namespace reply {
inline constexpr Text notAllowed{"", "Это действие недопустимо."};
inline constexpr Text missed{"", "Гракс промазал."};
} // namespace reply

// What the player sees of a place. A part left empty stays as it was; the
// lists show the given words, which the lists' guard turns into the
// placeholder of the moment.
struct Scene
{
    const Text* place;
    std::string_view picture;
    std::vector<const Text*> objects;
    std::vector<const Text*> actions;
    const Text* objectText = &list::object;
    const Text* actionText = &list::action;
    // A checkpoint: arriving there allows a save, arriving anywhere else
    // forbids it.
    bool checkpoint = false;
};

// A move: sets the scene's parts in this order: place, picture, objects,
// actions; a scene with a place also switches the save button. Fight and
// ending pictures are shown or hidden by the caller first, since the
// placeholders depend on them.
void enter(Game& g, const Scene& scene);
// The same without touching the save button: a load puts the hero back
// without allowing a save.
void show(Game& g, const Scene& scene);

namespace scene {
// A new game.
inline const Scene cell{&place::cell, picture::cell,
                        {&obj::potato, &obj::guard, &obj::switch_, &obj::portal},
                        {&act::throw_, &act::goIn, &act::press, &act::examine, &act::kill}};
// Out of the cell: the picture and the actions stay.
inline const Scene floor1{&place::floor1, {}, {&obj::guard, &obj::switch_, &obj::portal}, {}};
inline const Scene floor1GuardsDead{nullptr, {}, {&obj::switch_, &obj::portal, &obj::corpse}, {}};
inline const Scene floor2{&place::floor2, picture::portal,
                          {&obj::camera, &obj::room, &obj::guard, &obj::portal},
                          {&act::goIn, &act::fool, &act::examine, &act::kill}};
inline const Scene floor2GuardDead{nullptr, {}, {&obj::room, &obj::corpse}, {&act::goIn, &act::examine}};
inline const Scene surveillance{&place::surveillance, picture::surveillance,
                                {&obj::cameras, &obj::monitor, &obj::door},
                                {&act::leave, &act::change, &act::examine},
                                &list::object, &list::action, true};
// The niche is a corner of the surveillance room: its picture stays.
inline const Scene niche{&place::niche, {}, {&obj::door, &obj::workers}, {&act::runOut, &act::fool, &act::kill}};
inline const Scene floor2WorkersFooled{&place::floor2, picture::portal, {&obj::portal, &obj::corpse},
                                       {&act::goIn, &act::examine}};
inline const Scene floor3{&place::floor3, picture::floor3, {&obj::corridor}, {&act::walk},
                          &list::object, &list::action, true};
inline const Scene mutantFight{&place::battle, {}, fight::targets, fight::strikers,
                               &list::whereToHit, &list::whatToHitWith};
// The corridor after the mutant: its picture stays.
inline const Scene floor3MutantDead{&place::floor3, {}, {&obj::laboratory, &obj::pistol, &obj::corpse},
                                    {&act::goIn, &act::examine, &act::pickUp}};
inline const Scene laboratory{&place::laboratory, picture::laboratory,
                              {&obj::doorway, &obj::crystal, &obj::professor},
                              {&act::take, &act::leave, &act::examine}};
inline const Scene floor3Portal{&place::floor3, picture::floor3, {&obj::portal}, {&act::goIn, &act::hide}};
inline const Scene generalFight{&place::floor4, {}, fight::targets, {&fight::pistol},
                                &list::whereToShoot, &list::fightAction};
inline const Scene office{&place::office, picture::office, {&obj::door, &obj::safe, &obj::corpse},
                          {&act::goIn, &act::examine, &act::open_},
                          &list::object, &list::action, true};
inline const Scene hangar{&place::hangar, picture::hangar, {&obj::hangar}, {&act::flyAway}};
inline const Scene space{&place::space, {}, {&fight::cockpit}, {&fight::charge},
                         &list::fightObject, &list::fightAction};

// Every scene, for tests that hold the tables' words against the lists.
inline const Scene* const all[] = {&cell, &floor1, &floor1GuardsDead, &floor2, &floor2GuardDead, &surveillance,
                                   &niche, &floor2WorkersFooled, &floor3, &mutantFight, &floor3MutantDead,
                                   &laboratory, &floor3Portal, &generalFight, &office, &hangar, &space};
} // namespace scene

} // namespace world
