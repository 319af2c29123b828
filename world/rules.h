#pragma once

// A place's rules as a table that reads like its written one: one row for
// each object, action and condition, in the order they are tested, with
// what the log gets and what changes. A refusal is a row of its own;
// silence is no row at all.

#include "words.h"

#include <engine/game.h>
#include <engine/text.h>

#include <cstddef>

namespace world {

using When = bool (*)(const Game&);
using Then = void (*)(Game&);

// The condition and the change of a row, written as the expression itself.
#define WHEN(...) [](const Game& g) { return bool(__VA_ARGS__); }
#define THEN(...) [](Game& g) { __VA_ARGS__; }
// A row that holds whatever the state.
constexpr When always = nullptr;

struct Rule
{
    const Text& object;
    const Text& action;
    When when;
    Passage says;          // in the order it happens
    Then then = nullptr;   // after the reply
};

// "Это действие недопустимо." for this pair (while `when` holds).
inline Rule no(const Text& object, const Text& action, When when = always)
{
    return {object, action, when, {reply::notAllowed}};
}

// Answers the chosen object and action with the first row for them whose
// condition holds; no row, no answer. True when a row answered.
template <std::size_t N>
bool answer(Game& g, const Rule (&rules)[N])
{
    for (const Rule& row : rules) {
        if (!g.objIs(row.object) || !g.actIs(row.action) || (row.when && !row.when(g)))
            continue;
        g.reply(row.says);
        if (row.then)
            row.then(g);
        return true;
    }
    return false;
}

} // namespace world

