#pragma once

#include <string_view>

class Game;

namespace world {

// The codes the slot holds for the three checkpoints.
namespace checkpoint {
inline constexpr std::string_view code1 = "vigilarium"; // the surveillance room
inline constexpr std::string_view code2 = "ascendonis"; // the third floor on arrival
inline constexpr std::string_view code3 = "praetorium"; // the general's office
} // namespace checkpoint

// The save button: writes the code of the checkpoint the hero stands at.
void checkpointSave(Game& g);
// The load button: applies the checkpoint whose code is stored.
void checkpointLoad(Game& g);

} // namespace world
