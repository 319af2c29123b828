#pragma once

class Game;

namespace world {
// Defeat: the screen freezes on the defeat picture. The caller writes the
// death message first.
void Game_Over(Game& g);
// Victory: the victory picture, and the log replaced by the epilogue.
void Victory(Game& g);
// The last step of every command: the rank title follows the kill count.
void updateRank(Game& g);
}
