// A place added as the README's "Adding a place" says, here in this test
// alone: its words, its scene, its rules as a table and its block in the
// chain, off the way through. Nothing else in the tests names it, yet the
// soak's search finds it and its guide leads there, and the way through
// still plays to the victory beside it.

#include "worldfixture.h"

#include <support/explore.h>
#include <support/memorystore.h>
#include <support/strings.h>
#include <world/rules.h>

#include <QtTest>

#include <iterator>
#include <memory>
#include <vector>

namespace {

using namespace world;

// A storeroom behind the first floor's portal, open once both guards are
// dead. Its words would live in world/words.h.
namespace words {
inline constexpr Text storeroom{"place", "кладовка"};
inline constexpr Text shelf{"object", "полка"};
inline constexpr Text hatch{"object", "люк"};
} // namespace words

const Scene kStoreroom{&words::storeroom, {}, {&words::hatch, &words::shelf}, {&act::leave, &act::examine}};
// Back out: the first floor with its guards dead, the cell's actions.
const Scene kFirstFloorAgain{&place::floor1, {}, scene::floor1GuardsDead.objects, scene::cell.actions};

constexpr Text kPanel{"", "Гракс нажал на панель у портала, и в стене открылся люк."};
constexpr Text kShelf{"", "Полка пуста."};
constexpr Text kOut{"", "Гракс выбрался обратно в коридор."};

bool inStoreroom(const Game& g) { return g.place() == &words::storeroom; }

const Rule kRules[] = {
    {obj::portal, act::press, WHEN(g.place() == &place::floor1 && g.guard2Dead), {kPanel}, THEN(enter(g, kStoreroom))},
    {words::shelf, act::examine, WHEN(inStoreroom(g)), {kShelf}},
    no(words::shelf, act::leave, WHEN(inStoreroom(g))),
    {words::hatch, act::leave, WHEN(inStoreroom(g)), {kOut}, THEN(enter(g, kFirstFloorAgain))},
    no(words::hatch, act::examine, WHEN(inStoreroom(g))),
};

void storeroomBlock(Game& g)
{
    answer(g, kRules);
}

// world::newGame with the storeroom's block first in the chain, where it
// answers before the first floor's.
std::unique_ptr<Game> newGameWithStoreroom(RandomSource& random, CheckpointStore& store)
{
    std::unique_ptr<Game> g = world::newGame(random, store);
    auto atFirstFloorOrStoreroom = [](const Game& game) { return game.place() == &place::floor1 || inStoreroom(game); };
    g->chain().insert(g->chain().begin(), Game::Link{"storeroom", atFirstFloorOrStoreroom, storeroomBlock});
    return g;
}

std::vector<const Scene*> scenes()
{
    std::vector<const Scene*> all(std::begin(scene::all), std::end(scene::all));
    all.push_back(&kStoreroom);
    return all;
}

bool pick(Game& g, const Text& object, const Text& action)
{
    if (!g.chooseObj(object) || !g.chooseAct(action))
        return false;
    g.clickExe();
    return true;
}

} // namespace

class TestSidePlace : public QObject
{
    Q_OBJECT
private slots:
    // The place's own rules: shut until the guards are dead, in and out.
    void theStoreroomOpensOnceTheGuardsAreDead()
    {
        way::Dice dice;
        MemoryStore store;
        const std::unique_ptr<Game> game = newGameWithStoreroom(dice, store);
        Game& g = *game;
        QVERIFY(way::play(g, way::step(way::FirstFloor)));
        QVERIFY(pick(g, obj::portal, act::press));
        QVERIFY(qstr(g.txtGame.text()).startsWith(fixture::notAllowed));
        for (way::Stage s : {way::CellClosed, way::Guard1Dead, way::Guard2Dead})
            QVERIFY(way::play(g, way::step(s)));

        QVERIFY(pick(g, obj::portal, act::press));
        QCOMPARE(fixture::sceneDiffers(g, kStoreroom), QString());
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"люк", "полка"}));
        QCOMPARE(qstr(g.cmbObj.shownText()), shownQ(list::object));
        QVERIFY(pick(g, words::shelf, act::examine));
        QVERIFY(qstr(g.txtGame.text()).startsWith(QStringLiteral("Полка пуста.")));
        QVERIFY(pick(g, words::hatch, act::leave));
        QCOMPARE(fixture::sceneDiffers(g, kFirstFloorAgain), QString());

        // The way goes on from here as if the storeroom were not there.
        for (int s = way::CorpsesSearched; s <= way::SecondFloor; ++s)
            QVERIFY(way::play(g, way::step(way::Stage(s))));
        QCOMPARE(way::differences(g, way::screenAt(way::SecondFloor)), std::string());
    }

    // The soak's map has the storeroom with no word of it outside this
    // file, and its guide, with every other scene seen, leads there.
    void theSoaksGuideFindsIt()
    {
        const std::vector<const Scene*> goals = scenes();
        const explore::Map map(newGameWithStoreroom, goals);
        QVERIFY(map.complete());
        QVERIFY(map.unreached().empty());
        QVERIFY(map.victoryReached());

        std::vector<bool> seen(goals.size(), true);
        seen.back() = false;
        ScriptedRandom dice(7);
        MemoryStore store;
        const std::unique_ptr<Game> game = newGameWithStoreroom(dice, store);
        Game& g = *game;
        int moves = 0;
        for (; moves < 100 && !explore::shows(g, kStoreroom); ++moves) {
            const std::optional<explore::Move> move = map.guide(g, seen);
            QVERIFY(move);
            QVERIFY(pick(g, *move->object, *move->action));
        }
        QCOMPARE(shownQ(g.place()), QStringLiteral("кладовка"));
        QVERIFY(moves >= 5); // the potato, the switch, two guards and the panel
    }

    // The way through, with its screens, is the same with the storeroom in
    // the chain.
    void theWayThroughPlaysBesideIt()
    {
        way::Dice dice;
        MemoryStore store;
        const std::unique_ptr<Game> game = newGameWithStoreroom(dice, store);
        for (const way::Step& step : way::steps) {
            QVERIFY2(way::play(*game, step, &dice), step.name);
            QCOMPARE(way::differences(*game, way::screenAt(step.stage)), std::string());
        }
        QVERIFY(game->picVictory.visible);
    }
};

QTEST_GUILESS_MAIN(TestSidePlace)
#include "tst_sideplace.moc"
