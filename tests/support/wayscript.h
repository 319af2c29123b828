#pragma once

// The way through (support/way.h) as lines of the replay tool's scripts,
// played out on a game so that each press carries the rolls it really
// draws: the fights last as long as the rules make them.

#include <engine/text.h>
#include <world/world.h>

#include "memorystore.h"
#include "way.h"

#include <cstdio>
#include <string>
#include <vector>

namespace way {

inline std::string rollText(double r)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", r);
    return text;
}

// The lines of every step, in order (element i reaches stage i + 1): for
// each press its "roll" line when it drew rolls, then "obj", "act" and
// "exe", and "state" after it when `states`. The words are those of the
// language of the moment, which the replay tool takes in any language.
// A way that does not play stops before the first step that fails.
inline std::vector<std::string> scriptLines(bool states)
{
    Dice dice;
    MemoryStore store;
    const auto g = world::newGame(dice, store);
    std::vector<std::string> out;
    for (const Step& step : steps) {
        std::string text;
        const bool played = play(*g, step, &dice, [&](const Press& press) {
            if (!press.rolls.empty()) {
                text += "roll";
                for (double r : press.rolls)
                    text += ' ' + rollText(r);
                text += '\n';
            }
            text += "obj " + std::string(shown(step.object)) + "\nact " + std::string(shown(step.action)) + "\nexe\n";
            if (states)
                text += "state\n";
        });
        if (!played || !differences(*g, screenAt(step.stage)).empty())
            break;
        out.push_back(std::move(text));
    }
    return out;
}

// The lines that lead from `from` to `to`.
inline std::string scriptBetween(Stage from, Stage to, bool states)
{
    const std::vector<std::string> lines = scriptLines(states);
    std::string out;
    for (int s = from + 1; s <= to && std::size_t(s - 1) < lines.size(); ++s)
        out += lines[std::size_t(s - 1)];
    return out;
}

} // namespace way
