#pragma once

// What the player is told, decided once for every front end: after each
// operation, what is new, as data and as the lines a listener hears; and
// at any time, the words for what the screen shows. Front ends show and
// speak it and decide nothing of it.

#include "ear.h"

#include <engine/game.h>
#include <engine/text.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace world {

// What changed in one operation that the player should be told, in the
// order a reader of the screen meets it.
struct News
{
    // A press with a list still on its placeholder: what is missing.
    std::string missingChoice;
    // The log's new paragraphs, in the order they happened.
    std::vector<std::string> reply;
    const Text* place = nullptr; // the hero's new place
    const Text* placeWords = nullptr; // what its picture shows then
    const Text* rank = nullptr;  // a new rank
    bool firstRank = false;      // the rank he starts with
    std::optional<std::string> wounds; // the wounds, when they changed
    std::vector<int> crystalsFound; // 1 to 6
    std::vector<int> crystalsLost;  // by a load
    struct Number
    {
        std::string name;
        int value;
    };
    std::vector<Number> numbers; // gauges and the pirate's hits, when they changed
    // What the ending's picture shows and says; heard last, as nothing
    // comes after an ending.
    std::string ending;
    bool bombStarted = false; // or still ticks after a load
    bool saved = false;       // a save that worked, which the log does not show
    bool saveOff = false;     // a load left «сохранить» off (and out of the Tab order)
    bool nothingSaved = false; // a load that found no saved game, which the log does not show

    // Everything above, as a listener hears it, in whole phrases and with
    // no symbol a speech server would name aloud.
    std::vector<std::string> lines() const;
};

// Follows one game and tells what each operation changed. The first call
// tells the start: the prologue, the place and the rank.
class Teller
{
public:
    explicit Teller(const Game& game) : m_game(game) {}
    News update();

private:
    struct Heard
    {
        const Text* place = nullptr;
        const Text* rank = nullptr;
        unsigned woundMarks = 0; // one bit a mark, as kWounds lists them
        bool started = false;
        unsigned logGeneration = 0;
        std::size_t logPieces = 0;
        bool found[6] = {};
        std::optional<int> numbers[5]; // health, strength, mutant, general, pirate
        bool victory = false, defeat = false, bomb = false;
        unsigned operation = 0;
    };
    const Game& m_game;
    Heard m_heard;
};

// ---- the screen in words, for a screen reader's review ----------------------
// All of it is said as spoken() says it.

// The lists' names: «объект» and «действие», or what a fight asks.
std::string listName(const Game& g, bool objects);
// The hero's gauge: his health, or his fighter's condition from the hangar.
std::string healthName(const Game& g);
// His health alone: the gauge's caption and tooltip, which stay as the
// window first showed them.
std::string healthName();
std::string strengthName();
std::string enemyHealthName();
// «ранены голова и грудь», «ранений нет».
std::string woundsInWords(const Game& g);
// The name of a wound mark, by its control's name: «рана на левом плече».
std::string woundMarkName(std::string_view mark);
// «белый кристалл ума найден», by the crystal's number, 1 to 6.
std::string crystalName(int number, bool found);
std::string bombName(const Game& g);
// What the pirate's number counts: «до победы 7 попаданий».
std::string pirateHitsName();
std::string pirateHitsWords(int hits);
// A number with its name as it is told, and read on review: «Здоровье 88.»;
// with no name, the pirate's hits: «До победы 8 попаданий.»
std::string numberSaid(std::string_view name, int value);
// What the place's picture shows.
std::string pictureWords(const Game& g);
// What a picture that is no place's shows (a fight, an ending, the menu's),
// by its control's name.
std::string pictureWords(const Game* g, std::string_view control);
// The place's name as said aloud: «первый этаж» for «1 этаж».
std::string placeSaid(const Game& g);

} // namespace world
