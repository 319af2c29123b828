#pragma once

// What the player is told, decided once for every front end: after each
// operation, what is new, as data and as the lines a listener hears; and
// at any time, the words for what the screen shows. Front ends show and
// speak it and decide nothing of it.

#include <engine/game.h>
#include <engine/text.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace world {

// What changed in one operation that the player should be told, in the
// order a reader of the screen meets it.
struct News
{
    // A press with a list still on its placeholder: what is missing.
    QString missingChoice;
    // The log's new paragraphs, in the order they happened, a dash where
    // the story has a spaced hyphen.
    QStringList reply;
    const Text* place = nullptr; // the hero's new place
    const Text* rank = nullptr;  // a new rank
    std::optional<QString> wounds; // the wounds, when they changed
    std::vector<int> crystalsFound; // 1 to 6
    struct Number
    {
        QString name;
        int value;
    };
    std::vector<Number> numbers; // gauges and the pirate's hits, when they changed
    const Text* ending = nullptr; // what the ending's picture shows
    bool bombStarted = false;

    // Everything above, as a listener hears it: no colon, slash or dash
    // that a speech synthesizer would read aloud.
    QStringList lines() const;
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
        QString wounds;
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

// The story writes a dash as a spaced hyphen, which a synthesizer names;
// the ear gets a real dash. The text keeps its length, so offsets into it
// still hold.
QString forTheEar(QString text);

// The lists' names: «объект» and «действие», or what a fight asks.
QString listName(const Game& g, bool objects);
// The hero's gauge: his health, or his fighter's condition from the hangar.
QString healthName(const Game& g);
QString strengthName();
QString enemyHealthName();
// «ранены голова и грудь», «ранений нет».
QString woundsInWords(const Game& g);
// The name of a wound mark, by its control's name.
QString woundMarkName(const QString& mark);
// «белый кристалл ума найден», by the crystal's number, 1 to 6.
QString crystalName(int number, bool found);
QString bombName(const Game& g);
// What the pirate's number counts: «до победы 7 попаданий».
QString pirateHitsName();
QString pirateHitsWords(int hits);
// What the place's picture shows.
QString pictureWords(const Game& g);

} // namespace world
