// One press of the execute button in the real game window (offscreen), on a
// 1 MB log, with the window brought up to date and painted as the event loop
// paints it after a click: only what the click changed (the log, the button).
// For comparison, the same press followed by a repaint of the whole window.
// The floor is the same press through the engine alone, in the same run.
#include <engine/checkpointstore.h>
#include <engine/game.h>
#include <engine/random.h>
#include <shell/frmgame.h>
#include <shell/imagebutton.h>
#include <world/world.h>
#include <support/memorystore.h>

#include <bench/support/timing.h>

#include <QApplication>
#include <QElapsedTimer>

namespace {

std::unique_ptr<Game> gameWithLog(RandomSource& random, CheckpointStore& store)
{
    auto g = world::newGame(random, store);
    // About 1 MB of ordinary log text in the window (half a million
    // characters, two bytes each there) in lines of 70 characters.
    std::string text;
    const std::string line = std::string(68, 'x') + "\r\n";
    while (text.size() < 1024 * 1024 / 2)
        text += line;
    g->txtGame.replace(std::move(text));
    g->chooseObj(std::string_view("картофелина"));
    g->chooseAct(std::string_view("осмотреть"));
    return g;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedRandom random;
    MemoryStore store;
    const int runs = 1000;

    auto engineOnly = gameWithLog(random, store);
    const auto floor = timeEach(runs, [&] { engineOnly->clickExe(); });

    FrmGame window(gameWithLog(random, store));
    window.show();
    QApplication::processEvents();
    // Interleaved, so that drift in the machine's speed hits both alike.
    std::vector<double> us, whole;
    us.reserve(runs);
    whole.reserve(runs);
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        window.cmdExe()->click();
        // The paint the event loop does next: the regions the click marked.
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        us.push_back(double(timer.nsecsElapsed()) / 1000.0);
        timer.start();
        window.cmdExe()->click();
        window.repaint(); // every widget, changed or not
        whole.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }

    report("floor: click through the engine, 1 MB log", floor);
    report("click in the game window, 1 MB log", us);
    report("  the same, then the whole window repainted", whole);
    std::printf("window median %.0f us, p99 %.0f us (target: p99 under 2000 us)\n", percentile(us, 0.5),
                percentile(us, 0.99));
    return 0;
}
