#pragma once

#include "gaugevalue.h"
#include "messagelog.h"
#include "random.h"
#include "text.h"

#include "signal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CheckpointStore;

// A control that can be shown or hidden (pictures, crystals, wound marks).
struct Shown
{
    bool visible = false;
};

// A push button of the screen; only its enabled state matters to the game.
struct Button
{
    bool enabled = true;
};

// A drop-down list: its items and what it shows, an item or the list's
// placeholder, all as words of the game.
struct ComboBox
{
    std::vector<const Text*> items;
    const Text* text = nullptr;
    bool enabled = true;

    bool holds(const Text* word) const;
    // What the player sees.
    std::vector<std::string_view> shownItems() const;
    std::string_view shownText() const { return shown(text); }
};

struct Timer
{
    bool enabled = false;
    int interval = 1000; // ms
};

// The pirate ship's condition bar; its width is kept in twips.
struct Bar
{
    static constexpr float twipsPerPixel = 15.0f;
    float width = 0.0f;
};

// Every state variable of a game, listed once: each line makes a member of
// Game, a key of the replay tool's JSON and a line of the tests' snapshots.
#define GRAX_GAME_FLAGS(X) \
    X(cellOpened) X(cellClosed) X(guard1Dead) X(guard2Dead) X(hasCard) X(hasPistol) X(cameraFooled) \
    X(guard3Dead) X(hasBlueCrystal) X(camerasRaised) X(monitorWatched) X(workersFooled) \
    X(hasOrangeCrystal) X(professorSearched) X(generalSearched) X(safeOpened)
#define GRAX_GAME_NUMBERS(X) X(kills) X(mutantHealth) X(hitRoll) X(enemyMove) X(nukeFrame)
// The controls that are shown or hidden, in the order the JSON lists them.
#define GRAX_GAME_SHOWN(X) \
    X(picGame) X(picMutant) X(picBoss) X(picPirat) X(picVictory) X(picGameOver) X(picNuke) \
    X(imgGem1) X(imgGem2) X(imgGem3) X(imgGem4) X(imgGem5) X(imgGem6) \
    X(shpHead) X(shpArmR) X(shpPuzo) X(shpArmL) X(shpLegR) X(shpLegL)

// What the last operation was, for whoever tells the player about it.
enum class Operation { None, Press, Pick, Type, Save, Load, Tick };

class Game
{
public:
    using Block = std::function<void(Game&)>;
    // Read when its block is reached in the chain.
    using Guard = std::function<bool(const Game&)>;
    struct Link
    {
        const char* name;
        Guard guard;
        Block block;
    };

    // The words a list shows when nothing of it is chosen: the world's.
    struct Placeholders
    {
        const Text* object = nullptr;
        const Text* action = nullptr;
        const Text* fightObject = nullptr;
        const Text* fightAction = nullptr;
    };

    Game(RandomSource& random, CheckpointStore& store);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- state variables ------------------------------------------------
#define GRAX_FLAG_MEMBER(name) bool name = false;
#define GRAX_NUMBER_MEMBER(name) std::int16_t name = 0;
    GRAX_GAME_FLAGS(GRAX_FLAG_MEMBER)
    GRAX_GAME_NUMBERS(GRAX_NUMBER_MEMBER)
#undef GRAX_FLAG_MEMBER
#undef GRAX_NUMBER_MEMBER
    std::string saveCode;

    // ---- controls -------------------------------------------------------
    const Text* lblPlace = nullptr;
    const Text* lblStatus = nullptr;
    std::string picGamePicture; // name of the hidden image whose picture picGame holds

    Shown picGame{true}, picMutant, picBoss, picPirat, picVictory, picGameOver;
    Shown imgGem1{true}, imgGem2, imgGem3, imgGem4, imgGem5, imgGem6;
    Shown shpHead, shpArmR, shpPuzo, shpArmL, shpLegR, shpLegL;
    Shown picNuke{true};
    int picNukeImage = -1; // index of the imgNuke frame shown, -1 while empty
    Timer tmrNuke;
    Bar lblPHealth;

    Button cmdExe, cmdSave{false}, cmdLoad, cmdMenu;
    ComboBox cmbObj, cmbExe;

    GaugeValue prgHealth, prgStrong, prgMHealth, prgBoss;
    MessageLog txtGame;

    // ---- reading the command --------------------------------------------
    const Text* place() const { return lblPlace; }
    bool objIs(const Text& word) const { return cmbObj.text == &word; }
    bool actIs(const Text& word) const { return cmbExe.text == &word; }
    bool fightShown() const;

    // ---- scene operations used by the world -----------------------------
    void setPlace(const Text& place) { lblPlace = &place; }
    void setPicture(std::string_view imageName) { picGamePicture = imageName; }
    // Clear the list, add the items in order, then set the text; the
    // placeholder guard makes the text the placeholder of the fight state.
    void setObjects(const std::vector<const Text*>& items, const Text* text = nullptr);
    void setActions(const std::vector<const Text*>& items, const Text* text = nullptr);
    void setPlaceholders(const Placeholders& words);
    void setRank(const Text& title) { lblStatus = &title; }
    // Exactly one of the six pictures that fill the picture's frame is
    // shown: the place's, a fight's or an ending's.
    void showOnly(Shown& picture);
    // Gauge change: read Value, write Value + delta; the gauge clamps it.
    void changeGauge(GaugeValue& gauge, int delta) { gauge.setValue(gauge.Value() + delta); }

    // ---- log ------------------------------------------------------------
    void entry(const Text& reply) { txtGame.addEntry(reply); }
    void top(const Text& text) { txtGame.addTop(text); }
    void replaceLog(const Text& text) { txtGame.replace(text); }
    void replaceLog(const Passage& passage) { txtGame.replace(passage); }
    // The log keeps the Text itself: a temporary would not outlive the call.
    void entry(const Text&&) = delete;
    void top(const Text&&) = delete;
    void replaceLog(const Text&&) = delete;
    // A reply of several paragraphs, in the order they happen.
    void reply(const Passage& passage) { txtGame.addEntry(passage); }

    // ---- rolls ----------------------------------------------------------
    double rnd() { return m_random.next(); }
    // scale × a uniform number in [0, 1), rounded to the nearest integer,
    // ties to even: 0 and scale are half as likely as the values between.
    std::int16_t roll(int scale);
    // The hero's roll: hitRoll := 10 × a uniform number, ties to even.
    int Uron();

    // ---- the player's input ---------------------------------------------
    // Picking an item from the drop-down: no change notification, so the
    // text is the item. False (and nothing changes) when the item is not in
    // the list or the list is disabled.
    bool chooseObj(const Text& item);
    bool chooseAct(const Text& item);
    // The same by the words the player sees (the replay tool, tests).
    bool chooseObj(std::string_view shownItem);
    bool chooseAct(std::string_view shownItem);
    // Text put into the list that was not picked from it; the placeholder
    // guard answers. False when the list is disabled.
    bool typeObj(std::string_view text);
    bool typeAct(std::string_view text);

    // ---- the buttons and the timer ----------------------------------------
    void clickExe();
    void clickSave();
    void clickLoad();
    void tickNuke();

    // ---- wiring by the world --------------------------------------------
    // Appends a block to the command chain; a click runs the chain in the
    // order the blocks were added, each whose guard holds when reached.
    void addBlock(const char* name, Guard guard, Block block);
    // The chain as added, for tests that put a recorder in a block's place.
    std::vector<Link>& chain() { return m_chain; }
    // The link of that name; null when the chain has none.
    Link* link(const char* name);
    void setRankUpdate(Block update) { m_rankUpdate = std::move(update); }
    // What the save and load buttons do.
    void setCheckpoints(Block save, Block load)
    {
        m_save = std::move(save);
        m_load = std::move(load);
    }
    // Stops the current click: no later block runs (a defeat in one block
    // must not let another block act on the same object and action).
    void endCommand() { m_commandEnded = true; }

    CheckpointStore& store() { return m_store; }

    // ---- what happened last -----------------------------------------------
    Operation lastOperation() const { return m_lastOperation; }
    // Counts every operation, so a listener can tell a new one from the last.
    unsigned operationCount() const { return m_operationCount; }
    // The lists that showed their placeholder when execute was last pressed.
    bool pressLackedObject() const { return m_pressLackedObject; }
    bool pressLackedAction() const { return m_pressLackedAction; }
    // The fight picture that was up at that press; null outside a fight.
    const Shown* pressFight() const { return m_pressFight; }
    // The fight picture shown now; null outside a fight.
    const Shown* fightPicture() const;

    // After every operation the player can cause (click, pick, tick, load);
    // views refresh from the model then.
    Signal<> changed;
    // The first step of a click: the log takes the keyboard focus.
    Signal<> logFocusRequested;

private:
    void setComboText(ComboBox& box, const Text* text, bool objects);
    void typeInto(ComboBox& box, std::string_view text, bool objects);
    void done(Operation operation);

    RandomSource& m_random;
    CheckpointStore& m_store;
    std::vector<Link> m_chain;
    Block m_rankUpdate;
    Block m_save;
    Block m_load;
    bool m_commandEnded = false;
    Placeholders m_placeholders;
    Operation m_lastOperation = Operation::None;
    unsigned m_operationCount = 0;
    bool m_pressLackedObject = false;
    bool m_pressLackedAction = false;
    const Shown* m_pressFight = nullptr;
};

// The lists of every state variable and shown control, by name.
template <typename T>
struct GameField
{
    const char* name;
    T Game::*member;
};
#define GRAX_GAME_FIELD(name) GameField<decltype(Game::name)>{#name, &Game::name},
inline const GameField<bool> gameFlags[] = {GRAX_GAME_FLAGS(GRAX_GAME_FIELD)};
inline const GameField<std::int16_t> gameNumbers[] = {GRAX_GAME_NUMBERS(GRAX_GAME_FIELD)};
inline const GameField<Shown> gameShown[] = {GRAX_GAME_SHOWN(GRAX_GAME_FIELD)};
#undef GRAX_GAME_FIELD
