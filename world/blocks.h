#pragma once

class Game;

// The blocks of the command chain, one unit per group of places. Each reads
// the current object and action when its tests are reached.
namespace world {
void cellBlock(Game& g);         // 1: "камера" and "1 этаж"
void floor2Block(Game& g);       // 2: "2 этаж"
void surveillanceBlock(Game& g); // 3: "наблюдение"
void nicheBlock(Game& g);        // 4: "ниша"
void corridorBlock(Game& g);     // 5: "3 этаж", the corridor
void mutantBlock(Game& g);       // 6: while the mutant's picture is shown
void approachBlock(Game& g);     // 7: "3 этаж", the way to the laboratory
void laboratoryBlock(Game& g);   // 8: "лаборатория"
void portalBlock(Game& g);       // 9: "3 этаж", the portal after the laboratory
void generalBlock(Game& g);      // 10: while the general's picture is shown
void officeBlock(Game& g);       // 11: "кабинет"
void hangarBlock(Game& g);       // 12: "ангар"
void spaceBlock(Game& g);        // 13: "космос"

// The mutant fight begins: called by the corridor right after its reply.
void startMutantFight(Game& g);
// The enemies' turns.
void MDie(Game& g);
void Boss(Game& g);
void Pirat(Game& g);
}
