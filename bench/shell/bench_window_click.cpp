// One press of the execute button in the real game window (offscreen), with
// the view brought up to date and painted, on a 1 MB log. The floor is the
// same press through the engine alone, in the same run.
#include <engine/checkpoint.h>
#include <engine/game.h>
#include <engine/random.h>
#include <shell/frmgame.h>
#include <shell/imagebutton.h>
#include <world/world.h>

#include "support/timing.h"

#include <QApplication>

namespace {

class NoStore : public CheckpointStore
{
public:
    QString read() override { return QString(); }
    bool write(const QString&) override { return true; }
};

std::unique_ptr<Game> gameWithLog(RandomSource& random, CheckpointStore& store)
{
    auto g = world::newGame(random, store);
    // About 1 MB of ordinary log text in lines of 70 characters.
    QString text;
    const QString line = QString(68, QLatin1Char('x')) + QLatin1String("\r\n");
    while (text.size() < 1024 * 1024 / 2)
        text += line;
    g->replaceLog(text);
    g->chooseObj(QStringLiteral("картофелина"));
    g->chooseAct(QStringLiteral("осмотреть"));
    return g;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedRandom random;
    NoStore store;
    const int runs = 1000;

    auto engineOnly = gameWithLog(random, store);
    const auto floor = timeEach(runs, [&] { engineOnly->clickExe(); });

    FrmGame window(gameWithLog(random, store));
    window.show();
    QApplication::processEvents();
    const auto us = timeEach(runs, [&] {
        window.cmdExe()->click();
        window.repaint(); // paint what changed, as the event loop would
    });

    report("floor: click through the engine, 1 MB log", floor);
    report("click in the game window, 1 MB log", us);
    std::printf("ratio window/engine: %.1f (target: window median under 2000 us)\n",
                percentile(us, 0.5) / std::max(percentile(floor, 0.5), 1e-3));
    return 0;
}
