// Prints how many widgets the game window holds, all levels down, so the
// start-up floor can build a window with as many.
#include <engine/checkpointstore.h>
#include <engine/game.h>
#include <engine/random.h>
#include <shell/frmgame.h>
#include <world/world.h>
#include <support/memorystore.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedRandom random;
    MemoryStore store;
    FrmGame window(world::newGame(random, store));
    std::printf("%d\n", int(window.findChildren<QWidget*>().size()));
    return 0;
}
