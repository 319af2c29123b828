#pragma once

#include <cmath>

// The numbers the fights are balanced on; the gauges start from them.
namespace world::balance {
constexpr int heroHealth = 100;   // of 100
constexpr int heroStrength = 15;  // of 100
constexpr int mutantHealth = 100; // of 100
constexpr int generalHealth = 200; // also his gauge's maximum
// From the hangar on, the health gauge shows the fighter's condition.
constexpr int fighterCondition = 1000;
// The pirate ship's bar, in twips, and how much of it one hit takes. The
// bar of 2100 is empty after seven hits and the eighth destroys the ship:
// at one pixel row (20) a hit, as first drawn, the fight would take 106 hits
// and could not be won.
constexpr float pirateBar = 2100.0f;
constexpr float pirateBarPerHit = 300.0f;
// A hit that finds the bar at this or less destroys the ship.
constexpr float pirateBarLast = 1.0f;

// The hits the pirate ship can still take with its bar at `bar`: eight at
// the start, one once the bar is empty.
inline int pirateHitsLeft(float bar)
{
    return bar <= pirateBarLast ? 1 : 1 + int(std::ceil((bar - pirateBarLast) / pirateBarPerHit));
}
} // namespace world::balance
