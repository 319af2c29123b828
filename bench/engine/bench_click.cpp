// One press of the execute button through the engine, without windows, with
// an empty log and with a 1 MB log. The floor is writing the same reply into
// the log directly, measured in the same run.
#include <engine/checkpointstore.h>
#include <engine/game.h>
#include <engine/random.h>
#include <world/world.h>
#include <support/memorystore.h>

#include <bench/support/timing.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::unique_ptr<Game> gameWithLog(RandomSource& random, CheckpointStore& store, std::size_t logSize)
{
    auto g = world::newGame(random, store);
    g->txtGame.replace(std::string(logSize, 'x'));
    g->chooseObj(std::string_view("картофелина"));
    g->chooseAct(std::string_view("осмотреть"));
    return g;
}

} // namespace

int main()
{
    ScriptedRandom random;
    MemoryStore store;
    const int runs = 5000;

    double medians[2] = {};
    const std::size_t sizes[2] = {0, 1024 * 1024};
    for (int i = 0; i < 2; ++i) {
        auto g = gameWithLog(random, store, sizes[i]);
        const auto before = g->txtGame.pieceCount();
        const auto us = timeEach(runs, [&] { g->clickExe(); });
        if (g->txtGame.pieceCount() == before)
            std::printf("warning: the click wrote nothing\n");
        report(i == 0 ? "click, empty log" : "click, 1 MB log", us);
        medians[i] = percentile(us, 0.5);
    }

    auto g = gameWithLog(random, store, sizes[1]);
    static constexpr Text reply{"", "Полусгнившая картофелина. На планете Гракса картофель тоже выращивают."};
    const auto floor = timeEach(runs, [&] { g->entry(reply); });
    report("floor: one log entry written directly", floor);
    const double floorMedian = std::max(percentile(floor, 0.5), 1e-3);
    std::printf("ratio click/floor: empty log %.1f, 1 MB log %.1f; 1 MB/empty %.2f (target: both medians under 20 us)\n",
                medians[0] / floorMedian, medians[1] / floorMedian, medians[1] / std::max(medians[0], 1e-3));
    return 0;
}
