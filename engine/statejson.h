#pragma once

#include <string>

class Game;

// The whole visible and hidden state of a game as one line of JSON (UTF-8),
// keys in a fixed order (used by the replay tool and by tests).
std::string stateJson(const Game& g);
