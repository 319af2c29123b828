#pragma once

class Game;

// The blocks of the command chain, one unit per group of places. Each reads
// the current object and action when its tests are reached.
namespace world {
void cellBlock(Game& g);         // 1: "камера" and "1 этаж"
void floor2Block(Game& g);       // 2: "2 этаж"
void surveillanceBlock(Game& g); // 3: "наблюдение"
void nicheBlock(Game& g);        // 4: "ниша"
}
