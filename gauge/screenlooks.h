#pragma once

#include "gaugeshape.h"

#include <optional>
#include <string_view>

// The look of the game screen's four gauges ("prgHealth", "prgStrong",
// "prgMHealth", "prgBoss"); nothing for any other name. Only the look: the
// numbers (Value, Min, Max) are a new gauge's until the game gives its own,
// and the screen sizes each gauge.
std::optional<GaugeLook> screenLook(std::string_view name);
