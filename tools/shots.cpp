// grax-shots: renders every window, and the game screen in every place,
// fight and ending, to PNG files in the folder given on the command line.
// The scale comes from the environment (QT_SCALE_FACTOR=2 for 2x). Last, a
// whole game played to victory (play-*.png): the screen as a player sees it
// on the third floor, in the laboratory, in the office, in space and at the
// end. `--lang en` renders them in English; Russian, the original, is the
// default, whatever the machine's locale.
#include <engine/game.h>
#include <engine/random.h>
#include <shell/frmgame.h>
#include <shell/frmmenu.h>
#include <shell/infowindows.h>
#include <shell/language.h>
#include <world/words.h>
#include <world/world.h>

#include <store/settingsfile.h>

#include <tests/support/autoplayer.h>
#include <tests/support/memorystore.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <QSet>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

bool save(QWidget& window, const QString& folder, const QString& name)
{
    window.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "grax-shots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The first seed with which the fixed way through wins the whole game.
std::uint64_t winningSeed()
{
    for (std::uint64_t seed = 1; seed < 1000; ++seed) {
        ScriptedRandom dice(seed);
        MemoryStore none;
        std::unique_ptr<Game> g = world::newGame(dice, none);
        if (autoplay::playToTheEnd(*g).beatPirate)
            return seed;
    }
    return 1;
}

// Plays a whole game in a window and shoots it the first time it reaches
// each of these moments.
bool playThrough(const QString& folder, CheckpointStore& store)
{
    ScriptedRandom dice(winningSeed());
    FrmGame window(world::newGame(dice, store));
    window.show();
    Game& g = window.game();
    const std::pair<const char*, std::function<bool()>> moments[] = {
        {"play-floor3", [&] { return g.place() == &world::place::floor3 && g.kills == 5; }},
        {"play-laboratory", [&] { return g.place() == &world::place::laboratory; }},
        {"play-general", [&] { return g.picBoss.visible && g.prgBoss.Value() < 150; }},
        {"play-office", [&] { return g.place() == &world::place::office; }},
        {"play-space", [&] { return g.picPirat.visible && g.lblPHealth.width < 1000.0f; }},
        {"play-victory", [&] { return g.picVictory.visible; }},
    };
    QSet<QString> shot;
    bool ok = true;
    g.changed.connect([&] {
        for (const auto& [name, reached] : moments) {
            const QString file = QString::fromLatin1(name);
            if (!shot.contains(file) && reached()) {
                shot.insert(file);
                ok &= save(window, folder, file);
            }
        }
    });
    autoplay::playToTheEnd(g);
    return ok && shot.size() == int(std::size(moments));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* code = "ru";
    if (argc == 4 && std::string_view(argv[1]) == "--lang") {
        code = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 2 || !desktopLanguage::apply(code)) {
        std::fprintf(stderr, "usage: grax-shots [--lang ru|en] FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "grax-shots: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    {
        FrmMenu menu;
        ok &= save(menu, folder, QStringLiteral("menu"));
        FrmHelp help;
        ok &= save(help, folder, QStringLiteral("help"));
        FrmAbout about;
        ok &= save(about, folder, QStringLiteral("about"));
    }

    ScriptedRandom random;
    QTemporaryDir saves; // never the player's own save slot
    SettingsCheckpointStore store(saves.filePath(QStringLiteral("save.conf")).toStdString());
    FrmGame window(world::newGame(random, store));
    Game& g = window.game();
    ok &= save(window, folder, QStringLiteral("game-start"));

    // Every place picture, with a few marks of play on the screen.
    g.imgGem4.visible = true;
    g.shpArmL.visible = true;
    g.tmrNuke.enabled = true;
    for (std::string_view place : world::picture::all) {
        g.setPicture(place);
        g.tickNuke();
        ok &= save(window, folder, QStringLiteral("place-%1").arg(QString::fromUtf8(place.data(), qsizetype(place.size()))));
    }

    struct Scene
    {
        const char* name;
        Shown Game::*picture;
        const Text& place;
    };
    const Scene scenes[] = {
        {"fight-mutant", &Game::picMutant, world::place::battle},
        {"fight-general", &Game::picBoss, world::place::floor4},
        {"fight-pirate", &Game::picPirat, world::place::space},
        {"ending-victory", &Game::picVictory, world::place::space},
        {"ending-defeat", &Game::picGameOver, world::place::battle},
    };
    g.prgMHealth.setValue(60);
    g.prgBoss.setValue(130);
    g.lblPHealth.width = 1400.0f;
    g.prgHealth.setValue(70);
    g.shpLegR.visible = g.shpLegL.visible = true; // both legs hit
    for (const Scene& scene : scenes) {
        g.showOnly(g.*scene.picture);
        g.setPlace(scene.place);
        g.setObjects({&world::fight::head});
        g.setActions({&world::fight::leftFist});
        const bool ending = scene.picture == &Game::picVictory || scene.picture == &Game::picGameOver;
        g.cmdExe.enabled = g.cmbObj.enabled = g.cmbExe.enabled = !ending;
        g.tickNuke(); // refreshes the view
        ok &= save(window, folder, QString::fromLatin1(scene.name));
    }
    ok &= playThrough(folder, store);
    return ok ? 0 : 1;
}
