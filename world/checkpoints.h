#pragma once

#include <QString>

class Game;

namespace world {

// The codes the slot holds for the three checkpoints.
namespace checkpoint {
inline const QString code1 = QStringLiteral("vigilarium"); // the surveillance room
inline const QString code2 = QStringLiteral("ascendonis"); // the third floor on arrival
inline const QString code3 = QStringLiteral("praetorium"); // the general's office
} // namespace checkpoint

// The save button: writes the code of the checkpoint the hero stands at.
void checkpointSave(Game& g);
// The load button: applies the checkpoint whose code is stored.
void checkpointLoad(Game& g);

} // namespace world
