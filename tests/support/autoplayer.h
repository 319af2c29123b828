#pragma once

// A player with one fixed, sensible way through the whole game: the same
// moves every time, the claws to the mutant's throat, the pistol at the
// general's legs and the charges at the pirate's cockpit. The rolls decide
// the fights. Shared by the balance test and the games-per-second bench.

#include <engine/game.h>

#include <QString>

#include <utility>

namespace autoplay {

// How far a game went.
struct Outcome
{
    bool metMutant = false, beatMutant = false;
    bool metGeneral = false, beatGeneral = false;
    bool metPirate = false, beatPirate = false;
    bool stuck = false; // a move could not be picked: a fault, never a loss
};

inline bool pick(Game& g, const QString& object, const QString& action)
{
    if (!g.chooseObj(object) || !g.chooseAct(action))
        return false;
    g.clickExe();
    return true;
}

// Plays a fresh game (as world::newGame opens it) to one of its endings.
inline Outcome playToTheEnd(Game& g)
{
    using P = std::pair<const char16_t*, const char16_t*>;
    static const P toTheThirdFloor[] = {
        {u"картофелина", u"бросить"}, {u"переключатель", u"нажать"}, {u"охранник", u"убить"},
        {u"охранник", u"убить"}, {u"труп", u"осмотреть"}, {u"портал", u"зайти"},
        {u"камера", u"обмануть"}, {u"охранник", u"убить"}, {u"труп", u"осмотреть"},
        {u"комната", u"зайти"}, {u"видео-наблюдение", u"изменить"}, {u"главный монитор", u"осмотреть"},
        {u"работники", u"обмануть"}, {u"портал", u"зайти"}, {u"коридор", u"идти"},
    };
    static const P toTheGeneral[] = {
        {u"пистолет", u"поднять"}, {u"лаборатория", u"зайти"}, {u"труп профессора", u"осмотреть"},
        {u"кристалл", u"взять"}, {u"дверной проём", u"выйти"}, {u"портал", u"спрятаться"},
    };
    static const P toSpace[] = {
        {u"труп", u"осмотреть"}, {u"сейф", u"открыть"}, {u"дверь", u"зайти"}, {u"ангар", u"улететь"},
    };
    auto play = [&g](const P* moves, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (!pick(g, QString::fromUtf16(moves[i].first), QString::fromUtf16(moves[i].second)))
                return false;
        return true;
    };
    // A fight ends within a few hundred exchanges; more means a fault.
    auto fight = [&g](const Shown& picture, const QString& object, const QString& action) {
        for (int i = 0; i < 100000 && picture.visible && g.cmdExe.enabled; ++i)
            if (!pick(g, object, action))
                return false;
        return !picture.visible || !g.cmdExe.enabled;
    };

    Outcome o;
    if (!play(toTheThirdFloor, std::size(toTheThirdFloor)) || !g.picMutant.visible) {
        o.stuck = true;
        return o;
    }
    o.metMutant = true;
    if (!fight(g.picMutant, QStringLiteral("горло"), QStringLiteral("когти"))) {
        o.stuck = true;
        return o;
    }
    if (g.picGameOver.visible)
        return o;
    o.beatMutant = true;
    if (!play(toTheGeneral, std::size(toTheGeneral)) || !g.picBoss.visible) {
        o.stuck = !g.picGameOver.visible;
        return o;
    }
    o.metGeneral = true;
    if (!fight(g.picBoss, QStringLiteral("левая нога"), QStringLiteral("пистолет"))) {
        o.stuck = true;
        return o;
    }
    if (g.picGameOver.visible)
        return o;
    o.beatGeneral = true;
    if (!play(toSpace, std::size(toSpace)) || !g.picPirat.visible) {
        o.stuck = true;
        return o;
    }
    o.metPirate = true;
    if (!fight(g.picPirat, QStringLiteral("кабина"), QStringLiteral("импульсный заряд"))) {
        o.stuck = true;
        return o;
    }
    o.beatPirate = g.picVictory.visible;
    o.stuck = !g.picVictory.visible && !g.picGameOver.visible;
    return o;
}

} // namespace autoplay
