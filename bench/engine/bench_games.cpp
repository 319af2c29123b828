// Complete games per second through the engine, with the one fixed strategy
// of the balance test and a seeded generator: how fast a balance question
// is answered by simulation. The floor is the same number of bare commands
// (pick, pick, press) on a game with an empty command chain, measured in the
// same run, so the ratio is what the world's tables and the game set-up add.
#include <engine/checkpointstore.h>
#include <engine/game.h>
#include <engine/random.h>
#include <world/words.h>
#include <world/world.h>

#include <bench/support/timing.h>

#include <support/autoplayer.h>
#include <support/memorystore.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    MemoryStore store;

    // Commands a game takes, counted in a pass of its own.
    long long commands = 0;
    {
        ScriptedRandom random(1);
        for (int i = 0; i < 1000; ++i) {
            auto g = world::newGame(random, store);
            g->logFocusRequested.connect([&commands] { ++commands; });
            autoplay::playToTheEnd(*g);
        }
    }
    const double commandsPerGame = double(commands) / 1000.0;

    ScriptedRandom random(20261212);
    int wins = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto perGame = timeEach(games, [&] {
        auto g = world::newGame(random, store);
        wins += autoplay::playToTheEnd(*g).beatPirate;
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The floor: bare commands on a game whose chain has no blocks.
    Game bare(random, store);
    using namespace world::fight;
    bare.setObjects({&throat, &head});
    bare.setActions({&claws, &head});
    const Text* objects[2] = {&throat, &head};
    int flip = 0;
    const int floorRuns = 200000;
    const auto floor = timeEach(floorRuns, [&] {
        bare.chooseObj(*objects[flip]);
        bare.chooseAct(claws);
        bare.clickExe();
        flip ^= 1;
    });

    report("one whole game, fixed strategy", perGame);
    report("floor: one bare command", floor);
    const double gameUs = percentile(perGame, 0.5);
    const double floorGameUs = percentile(floor, 0.5) * commandsPerGame;
    std::printf("%d games in %.3f s: %.0f games/s (target: at least 100000); %.1f commands a game; %d won\n", games,
                seconds, games / seconds, commandsPerGame, wins);
    std::printf("ratio game/floor (median game against %.1f bare commands): %.2f\n", commandsPerGame,
                gameUs / std::max(floorGameUs, 1e-3));
    return 0;
}
