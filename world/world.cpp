#include "world.h"

#include "blocks.h"
#include "endings.h"

#include <engine/game.h>

namespace world {

void install(Game& g)
{
    // Blocks in the chain's order.
    g.setBlock(1, cellBlock);
    g.setBlock(2, floor2Block);
    g.setBlock(3, surveillanceBlock);
    g.setBlock(4, nicheBlock);
    g.setBlock(5, corridorBlock);
    g.setBlock(6, mutantBlock);
    g.setBlock(7, approachBlock);
    g.setBlock(8, laboratoryBlock);
    g.setBlock(9, portalBlock);
    g.setBlock(10, generalBlock);
    g.setBlock(11, officeBlock);
    g.setBlock(12, hangarBlock);
    g.setBlock(13, spaceBlock);
    g.setRankUpdate(updateRank);
}

std::unique_ptr<Game> newGame(RandomSource& random, CheckpointStore& store)
{
    auto g = std::make_unique<Game>(random, store);
    install(*g);
    g->Form_Load();
    return g;
}

} // namespace world
