#include "world.h"

#include "balance.h"
#include "blocks.h"
#include "checkpoints.h"
#include "endings.h"
#include "story.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

Game::Guard atPlace(const Text& name)
{
    return [&name](const Game& g) { return g.place() == &name; };
}

Game::Guard atPlaces(const Text& a, const Text& b)
{
    return [&a, &b](const Game& g) { return g.place() == &a || g.place() == &b; };
}

// The fights are found by their pictures, not by a place.
Game::Guard whileShown(Shown Game::*picture)
{
    return [picture](const Game& g) { return (g.*picture).visible; };
}

} // namespace

void install(Game& g)
{
    // The command chain in its order. The third floor has three blocks, with
    // the mutant fight between the first and the second: a case of one block
    // may move the hero into a place a later block handles in the same click.
    // "4 этаж" has no block of its own: without the general's picture nothing
    // acts there.
    g.setPlaceholders(list::placeholders);
    g.addBlock(block::cell, atPlaces(place::floor1, place::cell), cellBlock);
    g.addBlock(block::floor2, atPlace(place::floor2), floor2Block);
    g.addBlock(block::surveillance, atPlace(place::surveillance), surveillanceBlock);
    g.addBlock(block::niche, atPlace(place::niche), nicheBlock);
    g.addBlock(block::corridor, atPlace(place::floor3), corridorBlock);
    g.addBlock(block::mutant, whileShown(&Game::picMutant), mutantBlock);
    g.addBlock(block::approach, atPlace(place::floor3), approachBlock);
    g.addBlock(block::laboratory, atPlace(place::laboratory), laboratoryBlock);
    g.addBlock(block::portal, atPlace(place::floor3), portalBlock);
    g.addBlock(block::general, whileShown(&Game::picBoss), generalBlock);
    g.addBlock(block::office, atPlace(place::office), officeBlock);
    g.addBlock(block::hangar, atPlace(place::hangar), hangarBlock);
    g.addBlock(block::space, atPlace(place::space), spaceBlock);
    g.setRankUpdate(updateRank);
    g.setCheckpoints(checkpointSave, checkpointLoad);
}

void Form_Load(Game& g)
{
    g.prgHealth.setValue(balance::heroHealth);
    g.prgStrong.setValue(balance::heroStrength);
    g.prgMHealth.setValue(balance::mutantHealth);
    g.prgBoss.setMax(balance::generalHealth);
    g.prgBoss.setValue(balance::generalHealth);
    g.mutantHealth = balance::mutantHealth;
    g.lblPHealth.width = balance::pirateBar;
    g.setRank(rank::prisoner);
    g.replaceLog(story::prologue());
    enter(g, scene::cell);
}

std::unique_ptr<Game> newGame(RandomSource& random, CheckpointStore& store)
{
    auto g = std::make_unique<Game>(random, store);
    install(*g);
    Form_Load(*g);
    return g;
}

void show(Game& g, const Scene& scene)
{
    if (scene.place)
        g.setPlace(*scene.place);
    if (!scene.picture.empty())
        g.setPicture(scene.picture);
    if (!scene.objects.empty())
        g.setObjects(scene.objects, scene.objectText);
    if (!scene.actions.empty())
        g.setActions(scene.actions, scene.actionText);
}

void enter(Game& g, const Scene& scene)
{
    show(g, scene);
    if (scene.place)
        g.cmdSave.enabled = scene.checkpoint;
}

} // namespace world
