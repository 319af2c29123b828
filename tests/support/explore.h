#pragma once

// A map of the game found by playing it. From a new game the search tries
// every pick the lists offer, the lists being the world's scenes, and lets
// the rules answer; a pick that only moves numbers (a blow in a fight) is
// pressed again until the hero stands somewhere new. Each situation is
// reached again by replaying the picks that found it. The soak's guide
// reads the map to lead the hero to every scene of the world and then to
// the victory, so a new place is on the map as soon as a rule leads there,
// with no word of it written here.

#include <engine/game.h>
#include <engine/random.h>
#include <world/words.h>

#include "memorystore.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace explore {

struct Move
{
    const Text* object = nullptr;
    const Text* action = nullptr;
};

// Which of the six pictures that fill the frame is shown now; 6 for none.
inline char bigPicture(const Game& g)
{
    char which = 0;
    for (const Shown* p : {&g.picGame, &g.picMutant, &g.picBoss, &g.picPirat, &g.picVictory, &g.picGameOver}) {
        if (p->visible)
            return which;
        ++which;
    }
    return which;
}

// What the screen shows: the place, the picture, the lists and the big
// picture. Saved games that mixed their flags look the same here. Words
// are the world's constants, the same in every game, so their addresses
// name them.
inline std::string screen(const Game& g)
{
    std::string key;
    auto add = [&key](const Text* p) { key.append(reinterpret_cast<const char*>(&p), sizeof p); };
    add(g.place());
    key += g.picGamePicture;
    for (const ComboBox* list : {&g.cmbObj, &g.cmbExe}) {
        key += '/' + std::to_string(list->items.size());
        for (const Text* item : list->items)
            add(item);
    }
    key += bigPicture(g);
    key += g.cmdExe.enabled ? '+' : '-';
    return key;
}

// What the guide tells apart: the screen, the world's flags and the bomb's
// timer; not the counters, gauges, rolls or log, so a fight is one
// situation until it ends.
inline std::string situation(const Game& g)
{
    std::string key = screen(g);
    for (const auto& [name, member] : gameFlags)
        key += g.*member ? '1' : '0';
    key += g.tmrNuke.enabled ? 'T' : 't';
    return key;
}

// The situation and the numbers a blow moves: what tells a press that did
// something from one that did not.
inline std::string progress(const Game& g)
{
    std::string key = situation(g);
    for (const auto& [name, member] : gameNumbers)
        if (member != &Game::hitRoll && member != &Game::enemyMove)
            key += std::to_string(g.*member) + ',';
    for (const GaugeValue* gauge : {&g.prgHealth, &g.prgStrong, &g.prgMHealth, &g.prgBoss})
        key += std::to_string(gauge->Value()) + ',';
    key += std::to_string(int(g.lblPHealth.width));
    return key;
}

// The game shows the scene: its place, picture and lists where it sets them.
inline bool shows(const Game& g, const world::Scene& scene)
{
    return (!scene.place || g.place() == scene.place) && (scene.picture.empty() || g.picGamePicture == scene.picture)
        && (scene.objects.empty() || g.cmbObj.items == scene.objects)
        && (scene.actions.empty() || g.cmbExe.items == scene.actions);
}

// The search's dice: the first roll of a press (the hero's, in a fight)
// from a seeded generator, every later one (the enemy's turn) the highest,
// which every enemy misses.
class Dice : public RandomSource
{
public:
    explicit Dice(std::uint64_t seed) : m_seed(seed), m_rolls(seed) {}
    void restart() { m_rolls.reseed(m_seed); }
    void press() { m_drawn = 0; }
    double next() override { return m_drawn++ == 0 ? m_rolls.next() : 0.999999; }

private:
    std::uint64_t m_seed;
    ScriptedRandom m_rolls;
    int m_drawn = 0;
};

class Map
{
public:
    using NewGame = std::function<std::unique_ptr<Game>(RandomSource&, CheckpointStore&)>;

    // Searches from a new game; `scenes` are the guide's goals, the
    // victory and then any ending come after them. Stops at `limit`
    // situations.
    Map(NewGame newGame, std::vector<const world::Scene*> scenes, std::size_t limit = 20000, std::uint64_t seed = 1)
        : m_newGame(std::move(newGame)), m_scenes(std::move(scenes)), m_dice(seed)
    {
        search(limit);
        m_distance.resize(goals());
        m_keeping.resize(goals());
        for (std::size_t t = m_scenes.size(); t < goals(); ++t)
            m_distance[t] = distancesTo(t, false);
        for (std::size_t t = 0; t < m_scenes.size(); ++t) {
            m_distance[t] = distancesTo(t, false);
            m_keeping[t] = distancesTo(t, true);
        }
    }

    std::size_t size() const { return m_nodes.size(); }
    bool complete() const { return m_complete; }

    // The goals no situation of the map shows.
    std::vector<const world::Scene*> unreached() const
    {
        std::vector<const world::Scene*> out;
        for (std::size_t t = 0; t < m_scenes.size(); ++t)
            if (m_distance[t][0] == kFar)
                out.push_back(m_scenes[t]);
        return out;
    }
    bool victoryReached() const { return m_distance[victory()][0] != kFar; }

    // The pick toward the nearest scene not yet `seen` (one flag a scene,
    // in the order given) that leaves the game winnable; else toward any
    // such scene; else toward the victory; else toward any ending, so that
    // a game that can no longer be won ends. A situation the search never
    // met (a load mixes the saved game's state with the game's own) is
    // taken for the one with the same screen and the fewest flags apart.
    // None when the map knows no way on.
    std::optional<Move> guide(const Game& g, const std::vector<bool>& seen) const
    {
        const std::vector<int> here = whereIs(g);
        if (here.empty())
            return std::nullopt;
        // Among the goals from..to of a table, the nearest; then the first
        // step toward it.
        auto toward = [&](const std::vector<std::vector<long>>& table, std::size_t from, std::size_t to) -> const Edge* {
            std::size_t goal = to;
            long goalDistance = kFar;
            for (std::size_t t = from; t < to; ++t) {
                if (t < seen.size() && seen[t])
                    continue;
                for (int n : here)
                    if (table[t][std::size_t(n)] < goalDistance) {
                        goal = t;
                        goalDistance = table[t][std::size_t(n)];
                    }
            }
            if (goalDistance == kFar)
                return nullptr;
            const Edge* best = nullptr;
            long bestCost = kFar;
            for (int n : here)
                for (const Edge& e : m_nodes[std::size_t(n)].edges) {
                    const long rest = table[goal][std::size_t(e.to)];
                    if (rest != kFar && e.cost + rest < bestCost) {
                        best = &e;
                        bestCost = e.cost + rest;
                    }
                }
            return best;
        };
        const Edge* step = toward(m_keeping, 0, m_scenes.size());
        if (!step)
            step = toward(m_distance, 0, m_scenes.size());
        for (std::size_t t = victory(); !step && t < goals(); ++t)
            step = toward(m_distance, t, t + 1);
        if (!step)
            return std::nullopt;
        return step->move;
    }

private:
    static constexpr long kFar = std::numeric_limits<long>::max() / 4;
    // A pick that changed nothing this many presses in a row is a loop.
    static constexpr int kIdle = 30;
    static constexpr int kMaxPresses = 5000;

    struct Edge
    {
        Move move;
        int to;
        long cost; // presses
    };
    struct Node
    {
        int parent;
        Move via;
        std::string situation;
        std::vector<Edge> edges;
        std::vector<bool> shows; // a flag a goal
    };

    // The goals: the scenes, the victory, any ending.
    std::size_t victory() const { return m_scenes.size(); }
    std::size_t goals() const { return m_scenes.size() + 2; }

    // Presses the pick until the situation changes; the presses it took,
    // or 0 when it could not be picked or changed nothing that lasts.
    int pressOn(Game& g, const Move& move)
    {
        const std::string start = situation(g);
        std::string before = progress(g);
        int idle = 0;
        for (int presses = 1; presses <= kMaxPresses; ++presses) {
            if (!g.cmdExe.enabled || !g.chooseObj(*move.object) || !g.chooseAct(*move.action))
                return 0;
            m_dice.press();
            g.clickExe();
            if (situation(g) != start)
                return presses;
            const std::string now = progress(g);
            idle = now == before ? idle + 1 : 0;
            if (idle >= kIdle)
                return 0;
            before = now;
        }
        return 0;
    }

    std::unique_ptr<Game> replay(int node)
    {
        std::vector<Move> path;
        for (int n = node; n > 0; n = m_nodes[std::size_t(n)].parent)
            path.push_back(m_nodes[std::size_t(n)].via);
        m_dice.restart();
        std::unique_ptr<Game> g = m_newGame(m_dice, m_store);
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            pressOn(*g, *it);
        return g;
    }

    int add(const Game& g, int parent, const Move& via)
    {
        Node node{parent, via, situation(g), {}, {}};
        for (const world::Scene* scene : m_scenes)
            node.shows.push_back(shows(g, *scene));
        node.shows.push_back(g.picVictory.visible);
        node.shows.push_back(g.picVictory.visible || g.picGameOver.visible);
        const int id = int(m_nodes.size());
        m_bySituation.emplace(node.situation, id);
        m_nodes.push_back(std::move(node));
        m_byScreen[screen(g)].push_back(id);
        return id;
    }

    void search(std::size_t limit)
    {
        m_dice.restart();
        add(*m_newGame(m_dice, m_store), -1, {});
        for (std::size_t n = 0; n < m_nodes.size(); ++n) {
            if (m_nodes.size() >= limit) {
                m_complete = false;
                return;
            }
            std::vector<Move> moves;
            {
                const std::unique_ptr<Game> g = replay(int(n));
                if (!g->cmdExe.enabled)
                    continue;
                for (const Text* object : g->cmbObj.items)
                    for (const Text* action : g->cmbExe.items)
                        moves.push_back({object, action});
            }
            for (const Move& move : moves) {
                const std::unique_ptr<Game> g = replay(int(n));
                const int presses = pressOn(*g, move);
                if (presses == 0)
                    continue;
                const std::string key = situation(*g);
                const auto known = m_bySituation.find(key);
                const int to = known != m_bySituation.end() ? known->second : add(*g, int(n), move);
                m_nodes[n].edges.push_back({move, to, presses});
            }
        }
    }

    // The situations of the map the game is in: its own, or else those
    // with the same screen and the fewest flags apart.
    std::vector<int> whereIs(const Game& g) const
    {
        const std::string mine = situation(g);
        if (const auto it = m_bySituation.find(mine); it != m_bySituation.end())
            return {it->second};
        std::vector<int> here;
        const auto same = m_byScreen.find(screen(g));
        if (same == m_byScreen.end())
            return here;
        std::size_t fewest = std::string::npos;
        for (int n : same->second) {
            const std::string& theirs = m_nodes[std::size_t(n)].situation;
            std::size_t apart = 0;
            for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
                apart += mine[i] != theirs[i];
            if (apart < fewest)
                here.clear();
            if (apart <= fewest) {
                here.push_back(n);
                fewest = apart;
            }
        }
        return here;
    }

    // Presses from every situation to the nearest that shows goal `t`;
    // when `keeping`, only through situations the victory can be reached
    // from.
    std::vector<long> distancesTo(std::size_t t, bool keeping) const
    {
        auto open_ = [&](std::size_t n) { return !keeping || m_distance[victory()][n] != kFar; };
        std::vector<std::vector<std::pair<int, long>>> into(m_nodes.size());
        for (std::size_t n = 0; n < m_nodes.size(); ++n)
            for (const Edge& e : m_nodes[n].edges)
                if (open_(n) && open_(std::size_t(e.to)))
                    into[std::size_t(e.to)].push_back({int(n), e.cost});
        std::vector<long> d(m_nodes.size(), kFar);
        using Item = std::pair<long, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        for (std::size_t n = 0; n < m_nodes.size(); ++n)
            if (m_nodes[n].shows[t] && open_(n)) {
                d[n] = 0;
                open.push({0, int(n)});
            }
        while (!open.empty()) {
            const auto [dist, n] = open.top();
            open.pop();
            if (dist > d[std::size_t(n)])
                continue;
            for (const auto& [from, cost] : into[std::size_t(n)])
                if (dist + cost < d[std::size_t(from)]) {
                    d[std::size_t(from)] = dist + cost;
                    open.push({d[std::size_t(from)], from});
                }
        }
        return d;
    }

    NewGame m_newGame;
    std::vector<const world::Scene*> m_scenes;
    Dice m_dice;
    MemoryStore m_store;
    std::vector<Node> m_nodes;
    std::unordered_map<std::string, int> m_bySituation;
    std::unordered_map<std::string, std::vector<int>> m_byScreen;
    std::vector<std::vector<long>> m_distance; // a goal, a situation
    std::vector<std::vector<long>> m_keeping;  // the same, the victory kept in reach
    bool m_complete = true;
};

} // namespace explore
