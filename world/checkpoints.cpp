// The three checkpoints: the surveillance room, the arrival on the third
// floor and the general's office. Saving writes the code of the checkpoint
// the hero stands at; loading puts him back there with the state the story
// gives him at that point, in the scene the moves show on arrival.

#include "checkpoints.h"

#include "words.h"

#include <engine/checkpointstore.h>
#include <engine/game.h>

namespace world {

namespace {

struct Checkpoint
{
    QString code;
    const Scene* scene;
    void (*apply)(Game& g);
};

constexpr Text kLoaded{"", "Игра загружена."};
constexpr Text kSaveFailed{"", "Сохранить игру не удалось."};

void setGauges(Game& g, int strength, int health)
{
    g.prgStrong.setValue(strength);
    g.prgHealth.setValue(health);
    g.prgHealth.setMax(100);
}

void surveillanceRoom(Game& g)
{
    for (Shown* mark : {&g.shpPuzo, &g.shpHead, &g.shpArmL, &g.shpArmR, &g.shpLegL, &g.shpLegR})
        mark->visible = false;
    g.setRank(rank::serialKiller);
    setGauges(g, 18, 100);
    g.hasPistol = true;
    g.kills = 4;
    // The room is left only through the monitor; a stale flag would lock
    // the hero in it for good.
    g.monitorWatched = false;
    g.imgGem4.visible = true;
    g.hasBlueCrystal = true;
}

void thirdFloor(Game& g)
{
    g.setRank(rank::serialKiller);
    g.imgGem4.visible = true;
    g.hasBlueCrystal = true;
    setGauges(g, 18, 100);
    g.hasPistol = true;
    g.camerasRaised = true;
    g.kills = 4;
    // The orange crystal can be taken again, which re-arms the bomb: after a
    // take-off the bomb is off, and a crystal left "installed" would make
    // the laboratory's doorway fatal on every try. Its icon goes with it.
    g.hasOrangeCrystal = false;
    g.imgGem2.visible = false;
    g.picNuke.visible = true;
}

void office(Game& g)
{
    g.setRank(rank::destroyer);
    setGauges(g, 100, 10);
    g.hasPistol = true;
    g.hasOrangeCrystal = true;
    g.hasBlueCrystal = true;
    g.kills = 6;
    g.imgGem2.visible = true;
    g.imgGem3.visible = true;
    g.imgGem4.visible = true;
}

const Checkpoint kCheckpoints[] = {
    {checkpoint::code1, &scene::surveillance, surveillanceRoom},
    {checkpoint::code2, &scene::floor3, thirdFloor},
    {checkpoint::code3, &scene::office, office},
};

} // namespace

void checkpointSave(Game& g)
{
    for (const Checkpoint& checkpoint : kCheckpoints) {
        if (g.place() != checkpoint.scene->place)
            continue;
        // A save that did not reach the disk says so once; the player must
        // not believe the game is saved. A save that worked shows nothing.
        if (!g.store().write(checkpoint.code.toStdString()))
            g.entry(kSaveFailed);
        return;
    }
    // Elsewhere a save does nothing; the button is on only at a checkpoint,
    // since entering one switches it (see enter()).
}

void checkpointLoad(Game& g)
{
    const QString code = QString::fromStdString(g.store().read());
    for (const Checkpoint& checkpoint : kCheckpoints) {
        if (code != checkpoint.code)
            continue;
        g.saveCode = code;
        g.replaceLog(kLoaded);
        // The place picture also takes down any fight picture, so that a
        // fight cannot go on in the loaded place.
        g.showOnly(g.picGame);
        checkpoint.apply(g);
        show(g, *checkpoint.scene);
        g.cmdExe.enabled = true;
        g.cmbObj.enabled = true;
        g.cmbExe.enabled = true;
        return;
    }
    // A slot without a valid code loads nothing and gives back no controls:
    // a finished game must stay finished.
}

} // namespace world
