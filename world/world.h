#pragma once

#include <memory>

class Game;
class RandomSource;
class CheckpointStore;

namespace world {
// Puts the place and fight blocks into the game's command chain, each with
// its guard, the rank update after them, and the checkpoints behind the save
// and load buttons.
void install(Game& g);
// The load handler of a new game: the gauges at their starting values, the
// prologue and the cell.
void Form_Load(Game& g);
// A fresh game as "новая игра" opens it: initial state, the world installed,
// then the load handler.
std::unique_ptr<Game> newGame(RandomSource& random, CheckpointStore& store);
}
