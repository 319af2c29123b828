#pragma once

// The way through the game, written once: every stage the tests name, the
// pick that reaches it, the dice a scripted run throws for it, and the
// scene and picture the screen shows after it. The world fixture's stages,
// the autoplayer, the whole-game test and the way through the replay
// scripts (held against this table by the way_scripts test) all come from
// here. A new place on the way is a row here; one off the way is no row at
// all, and the soak finds it by itself.
//
// No Qt: the games benchmark and the screenshot tool play it too.

#include <engine/game.h>
#include <engine/random.h>
#include <world/words.h>

#include <cstddef>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace way {

// How far the hero got, in the order of play; each stage but the first is
// reached by the step of the same name.
enum Stage {
    Cell,              // a fresh game
    FirstFloor,        // the potato thrown
    CellClosed,        // the red button pressed again
    Guard1Dead,        // the lamp
    Guard2Dead,        // "труп" listed
    CorpsesSearched,   // card, pistol and eye
    SecondFloor,       // through the portal
    CameraFooled,      // the electrician; wounded left arm
    Guard3Dead,        // the room's guard shot
    CrystalFound,      // the blue crystal
    Surveillance,      // in the surveillance room
    CamerasRaised,     // the desk used
    Niche,             // the monitor watched
    BackOnSecondFloor, // the workers tricked
    ThirdFloor,        // the portal upstairs
    // From here on the fights need rolls; a scripted run throws them so
    // that the hero wins every fight untouched.
    FightingMutant,    // the corridor walked; the mutant's first turn missed
    MutantDead,        // claw cuts to the throat until it falls
    PistolTaken,       // the pistol picked up again
    Laboratory,        // inside the laboratory
    ProfessorSearched, // the communication crystal
    CrystalTaken,      // the orange crystal; the bomb armed
    Alert,             // out of the laboratory, at the portal
    FightingGeneral,   // hidden behind the portal; the general's first turn missed
    Office,            // shots to the legs until the general falls
    GeneralSearched,   // the white crystal and the token
    SafeOpened,        // the yellow crystal
    Hangar,            // through the door
    Space,             // the take-off
    Victory,           // charges at the cockpit until the pirate is destroyed
};

// A number in [0, 1) that makes Game::roll(scale) come out as `value`.
constexpr double rollFor(int value, int scale)
{
    return value >= scale ? 0.999999 : double(value) / scale;
}
// The highest roll of any scale: the hero's best blow or shot, and a miss
// of every enemy.
inline constexpr double top = rollFor(10, 10);
// A hand-aimed charge hits only on the lowest rolls.
inline constexpr double bottom = rollFor(0, 10);
inline constexpr double none = -1.0;

struct Step
{
    Stage stage;
    const char* name; // the stage as scripts and messages spell it
    const Text* object;
    const Text* action;
    // The scene the step enters; its empty parts leave the screen as it
    // was. Null: the lists stay.
    const world::Scene* scene = nullptr;
    // The one of the six big pictures shown after the step.
    Shown Game::*shows = &Game::picGame;
    // A fight: the pick is pressed again while this picture is shown.
    Shown Game::*fight = nullptr;
    // The rolls a scripted run offers every press, the hero's first (both
    // written out: an array's missing values would be 0, a roll); those a
    // press does not draw are taken back, as an enemy who falls rolls no
    // more.
    double rolls[2] = {none, none};
};

#define GRAX_STAGE(s) s, #s
inline constexpr Step steps[] = {
    {GRAX_STAGE(FirstFloor), &world::obj::potato, &world::act::throw_, &world::scene::floor1},
    {GRAX_STAGE(CellClosed), &world::obj::switch_, &world::act::press},
    {GRAX_STAGE(Guard1Dead), &world::obj::guard, &world::act::kill},
    {GRAX_STAGE(Guard2Dead), &world::obj::guard, &world::act::kill, &world::scene::floor1GuardsDead},
    {GRAX_STAGE(CorpsesSearched), &world::obj::corpse, &world::act::examine},
    {GRAX_STAGE(SecondFloor), &world::obj::portal, &world::act::goIn, &world::scene::floor2},
    {GRAX_STAGE(CameraFooled), &world::obj::camera, &world::act::fool},
    {GRAX_STAGE(Guard3Dead), &world::obj::guard, &world::act::kill, &world::scene::floor2GuardDead},
    {GRAX_STAGE(CrystalFound), &world::obj::corpse, &world::act::examine},
    {GRAX_STAGE(Surveillance), &world::obj::room, &world::act::goIn, &world::scene::surveillance},
    {GRAX_STAGE(CamerasRaised), &world::obj::cameras, &world::act::change},
    {GRAX_STAGE(Niche), &world::obj::monitor, &world::act::examine, &world::scene::niche},
    {GRAX_STAGE(BackOnSecondFloor), &world::obj::workers, &world::act::fool, &world::scene::floor2WorkersFooled},
    {GRAX_STAGE(ThirdFloor), &world::obj::portal, &world::act::goIn, &world::scene::floor3},
    {GRAX_STAGE(FightingMutant), &world::obj::corridor, &world::act::walk, &world::scene::mutantFight,
     &Game::picMutant, nullptr, {top, none}},
    {GRAX_STAGE(MutantDead), &world::fight::throat, &world::fight::claws, &world::scene::floor3MutantDead,
     &Game::picGame, &Game::picMutant, {top, top}},
    {GRAX_STAGE(PistolTaken), &world::obj::pistol, &world::act::pickUp},
    {GRAX_STAGE(Laboratory), &world::obj::laboratory, &world::act::goIn, &world::scene::laboratory},
    {GRAX_STAGE(ProfessorSearched), &world::obj::professor, &world::act::examine},
    {GRAX_STAGE(CrystalTaken), &world::obj::crystal, &world::act::take},
    {GRAX_STAGE(Alert), &world::obj::doorway, &world::act::leave, &world::scene::floor3Portal},
    {GRAX_STAGE(FightingGeneral), &world::obj::portal, &world::act::hide, &world::scene::generalFight,
     &Game::picBoss, nullptr, {top, none}},
    {GRAX_STAGE(Office), &world::fight::leftLeg, &world::fight::pistol, &world::scene::office,
     &Game::picGame, &Game::picBoss, {top, top}},
    {GRAX_STAGE(GeneralSearched), &world::obj::corpse, &world::act::examine},
    {GRAX_STAGE(SafeOpened), &world::obj::safe, &world::act::open_},
    {GRAX_STAGE(Hangar), &world::obj::door, &world::act::goIn, &world::scene::hangar},
    {GRAX_STAGE(Space), &world::obj::hangar, &world::act::flyAway, &world::scene::space, &Game::picPirat},
    {GRAX_STAGE(Victory), &world::fight::cockpit, &world::fight::charge, nullptr,
     &Game::picVictory, &Game::picPirat, {bottom, top}},
};
#undef GRAX_STAGE

// Each stage after the first has exactly one step, in the order of play.
constexpr bool inOrder()
{
    for (std::size_t i = 0; i < std::size(steps); ++i)
        if (steps[i].stage != Stage(i + 1))
            return false;
    return true;
}
static_assert(inOrder(), "one step for every stage, in the order of play");

inline constexpr Stage last = Victory;

// The step that reaches `stage` (not Cell, which a new game reaches).
inline const Step& step(Stage stage)
{
    return steps[std::size_t(stage) - 1];
}

inline const char* name(Stage stage)
{
    return stage == Cell ? "Cell" : step(stage).name;
}

// The stage of that name; false when there is none.
inline bool stageNamed(std::string_view text, Stage& stage)
{
    for (int s = Cell; s <= last; ++s)
        if (text == name(Stage(s))) {
            stage = Stage(s);
            return true;
        }
    return false;
}

// The dice of a scripted run: the rolls offered to one press come first;
// those it did not draw are taken back after it. Otherwise a ScriptedRandom,
// so a test can still queue rolls of its own.
class Dice : public ScriptedRandom
{
public:
    using ScriptedRandom::ScriptedRandom;

    void offer(const double (&rolls)[2])
    {
        m_offered.clear();
        m_drawn.clear();
        for (double r : rolls)
            if (r != none)
                m_offered.push_back(r);
    }
    // The offered rolls the press drew, in order; the rest are dropped.
    std::vector<double> settle()
    {
        m_offered.clear();
        return std::move(m_drawn);
    }
    double next() override
    {
        if (m_offered.empty())
            return ScriptedRandom::next();
        const double r = m_offered.front();
        m_offered.pop_front();
        m_drawn.push_back(r);
        return r;
    }

private:
    std::deque<double> m_offered;
    std::vector<double> m_drawn;
};

// What the screen shows at a stage: the scenes entered on the way there,
// each over the last.
struct Screen
{
    const Text* place = nullptr;
    std::string_view picture;
    std::vector<const Text*> objects;
    std::vector<const Text*> actions;
    Shown Game::*shows = &Game::picGame; // null: any
};

inline void enter(Screen& screen, const world::Scene& scene)
{
    if (scene.place)
        screen.place = scene.place;
    if (!scene.picture.empty())
        screen.picture = scene.picture;
    if (!scene.objects.empty())
        screen.objects = scene.objects;
    if (!scene.actions.empty())
        screen.actions = scene.actions;
}

inline Screen screenAt(Stage stage)
{
    Screen screen;
    enter(screen, world::scene::cell);
    for (int s = FirstFloor; s <= stage; ++s) {
        if (step(Stage(s)).scene)
            enter(screen, *step(Stage(s)).scene);
        screen.shows = step(Stage(s)).shows;
    }
    return screen;
}

// How the game differs from `screen`; empty when it shows it.
inline std::string differences(const Game& g, const Screen& screen)
{
    std::string out;
    auto words = [](const std::vector<const Text*>& list) {
        std::string s;
        for (const Text* w : list)
            s += (s.empty() ? "" : "|") + std::string(shown(w));
        return s;
    };
    if (g.place() != screen.place)
        out += "place " + std::string(shown(g.place())) + " instead of " + std::string(shown(screen.place)) + "; ";
    if (g.picGamePicture != screen.picture)
        out += "picture " + g.picGamePicture + " instead of " + std::string(screen.picture) + "; ";
    if (g.cmbObj.items != screen.objects)
        out += "objects " + words(g.cmbObj.items) + " instead of " + words(screen.objects) + "; ";
    if (g.cmbExe.items != screen.actions)
        out += "actions " + words(g.cmbExe.items) + " instead of " + words(screen.actions) + "; ";
    for (const auto& [name, member] : gameShown) {
        const bool big = member == &Game::picGame || member == &Game::picMutant || member == &Game::picBoss
            || member == &Game::picPirat || member == &Game::picVictory || member == &Game::picGameOver;
        if (screen.shows && big && (g.*member).visible != (member == screen.shows))
            out += std::string(name) + ((g.*member).visible ? " shown; " : " hidden; ");
    }
    return out;
}

// A press the way made: what it picked, pressed, and the offered rolls it
// drew (none without dice).
struct Press
{
    const Step& step;
    std::vector<double> rolls;
};

// A fight ends within a few hundred exchanges; more is a fault.
inline constexpr int maxExchanges = 100000;

// Plays one step on `g` as it stands: the pick, pressed again while the
// step's fight is shown and the game goes on. With dice, every press draws
// the step's rolls first. `pressed` hears each press. False when a pick is
// not in its list or a fight does not end.
template <typename Pressed>
bool play(Game& g, const Step& step, Dice* dice, Pressed&& pressed)
{
    for (int i = 0; i < (step.fight ? maxExchanges : 1); ++i) {
        if (step.fight && (!(g.*step.fight).visible || !g.cmdExe.enabled))
            return true;
        if (!g.chooseObj(*step.object) || !g.chooseAct(*step.action))
            return false;
        if (dice)
            dice->offer(step.rolls);
        g.clickExe();
        pressed(Press{step, dice ? dice->settle() : std::vector<double>{}});
    }
    return !step.fight;
}

inline bool play(Game& g, const Step& step, Dice* dice = nullptr)
{
    return play(g, step, dice, [](const Press&) {});
}

} // namespace way
