#pragma once

#include <memory>

class Game;
class RandomSource;
class CheckpointStore;

namespace world {
// Puts the place and fight blocks into the game's command chain and the rank
// update after them.
void install(Game& g);
// A fresh game as "новая игра" opens it: initial state, the world installed,
// then the load handler (prologue and the cell).
std::unique_ptr<Game> newGame(RandomSource& random, CheckpointStore& store);
}
