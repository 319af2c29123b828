#pragma once

class Game;

// The blocks of the command chain, one unit per group of places, each named
// as the chain knows it. Each reads the current object and action when its
// rows are reached.
namespace world {

namespace block {
inline constexpr char cell[] = "cell";                 // "камера" and "1 этаж"
inline constexpr char floor2[] = "floor2";             // "2 этаж"
inline constexpr char surveillance[] = "surveillance"; // "наблюдение"
inline constexpr char niche[] = "niche";               // "ниша"
inline constexpr char corridor[] = "corridor";         // "3 этаж", the corridor
inline constexpr char mutant[] = "mutant";             // while the mutant's picture is shown
inline constexpr char approach[] = "approach";         // "3 этаж", the way to the laboratory
inline constexpr char laboratory[] = "laboratory";     // "лаборатория"
inline constexpr char portal[] = "portal";             // "3 этаж", the portal after the laboratory
inline constexpr char general[] = "general";           // while the general's picture is shown
inline constexpr char office[] = "office";             // "кабинет"
inline constexpr char hangar[] = "hangar";             // "ангар"
inline constexpr char space[] = "space";               // "космос"
} // namespace block

void cellBlock(Game& g);
void floor2Block(Game& g);
void surveillanceBlock(Game& g);
void nicheBlock(Game& g);
void corridorBlock(Game& g);
void mutantBlock(Game& g);
void approachBlock(Game& g);
void laboratoryBlock(Game& g);
void portalBlock(Game& g);
void generalBlock(Game& g);
void officeBlock(Game& g);
void hangarBlock(Game& g);
void spaceBlock(Game& g);

// The mutant fight begins: called by the corridor right after its reply.
void startMutantFight(Game& g);
// The enemies' turns.
void MDie(Game& g);
void Boss(Game& g);
void Pirat(Game& g);
}
