#pragma once

#include <QByteArray>

class Game;

// The whole visible and hidden state of a game as one line of JSON, keys in
// a fixed order (used by the replay tool and by tests).
QByteArray stateJson(const Game& g);
