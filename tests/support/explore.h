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
#include <deque>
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

// The picture of the six that fill the frame, shown now.
inline const Shown* bigPicture(const Game& g)
{
    for (const Shown* p : {&g.picGame, &g.picMutant, &g.picBoss, &g.picPirat, &g.picVictory, &g.picGameOver})
        if (p->visible)
            return p;
    return nullptr;
}

// What the screen shows: the place, the picture, the lists and the big
// picture. Saved games that mixed their flags look the same here.
inline std::string screen(const Game& g)
{
    std::string key;
    auto add = [&key](const void* p) { key.append(reinterpret_cast<const char*>(&p), sizeof p); };
    add(g.place());
    key += g.picGamePicture;
    for (const ComboBox* list : {&g.cmbObj, &g.cmbExe}) {
        key += '/' + std::to_string(list->items.size());
        for (const Text* item : list->items)
            add(item);
    }
    add(bigPicture(g));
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
    // victory comes after them. Stops at `limit` situations.
    Map(NewGame newGame, std::vector<const world::Scene*> scenes, std::size_t limit = 20000, std::uint64_t seed = 1)
        : m_newGame(std::move(newGame)), m_scenes(std::move(scenes)), m_dice(seed)
    {
        search(limit);
        for (std::size_t t = 0; t <= m_scenes.size(); ++t)
            m_distance.push_back(distancesTo(t));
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
    bool victoryReached() const { return m_distance[m_scenes.size()][0] != kFar; }

    // The pick toward the nearest scene not yet `seen` (one flag a scene,
    // in the order given), then toward the victory. Where the map has not
    // been, the nearest situation with the same screen stands in for it.
    // None when the map knows no way on.
    std::optional<Move> guide(const Game& g, const std::vector<bool>& seen) const
    {
        std::vector<int> here;
        if (const auto it = m_bySituation.find(situation(g)); it != m_bySituation.end()) {
            here.push_back(it->second);
        } else if (const auto same = m_byScreen.find(screen(g)); same != m_byScreen.end()) {
            here = same->second;
        }
        if (here.empty())
            return std::nullopt;
        auto nearest = [&](std::size_t goal) {
            long best = kFar;
            for (int n : here)
                best = std::min(best, m_distance[goal][std::size_t(n)]);
            return best;
        };
        std::size_t goal = m_scenes.size();
        long goalDistance = kFar;
        for (std::size_t t = 0; t < m_scenes.size(); ++t) {
            const long d = t < seen.size() && seen[t] ? kFar : nearest(t);
            if (d < goalDistance) {
                goal = t;
                goalDistance = d;
            }
        }
        if (goalDistance == kFar && nearest(goal) == kFar)
            return std::nullopt;
        const Edge* best = nullptr;
        long bestCost = kFar;
        for (int n : here)
            for (const Edge& e : m_nodes[std::size_t(n)].edges)
                if (m_distance[goal][std::size_t(e.to)] != kFar && e.cost + m_distance[goal][std::size_t(e.to)] < bestCost) {
                    best = &e;
                    bestCost = e.cost + m_distance[goal][std::size_t(e.to)];
                }
        if (!best)
            return std::nullopt;
        return best->move;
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
        std::vector<Edge> edges;
        std::vector<bool> shows; // a flag a goal
    };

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
        Node node{parent, via, {}, {}};
        for (const world::Scene* scene : m_scenes)
            node.shows.push_back(shows(g, *scene));
        node.shows.push_back(g.picVictory.visible);
        const int id = int(m_nodes.size());
        m_nodes.push_back(std::move(node));
        m_bySituation.emplace(situation(g), id);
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

    // Presses from every situation to the nearest that shows goal `t`.
    std::vector<long> distancesTo(std::size_t t) const
    {
        std::vector<std::vector<std::pair<int, long>>> into(m_nodes.size());
        for (std::size_t n = 0; n < m_nodes.size(); ++n)
            for (const Edge& e : m_nodes[n].edges)
                into[std::size_t(e.to)].push_back({int(n), e.cost});
        std::vector<long> d(m_nodes.size(), kFar);
        using Item = std::pair<long, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        for (std::size_t n = 0; n < m_nodes.size(); ++n)
            if (m_nodes[n].shows[t]) {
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
    std::vector<std::vector<long>> m_distance;
    bool m_complete = true;
};

} // namespace explore
