#pragma once

// A game of the world over a real settings file in a temporary folder, with
// the way through as named stages and a few log readers.

#include <store/settingsfile.h>
#include <engine/game.h>
#include <engine/random.h>
#include <world/blocks.h>
#include <world/checkpoints.h>
#include <world/world.h>
#include <world/words.h>

#include <support/strings.h>
#include <support/way.h>

#include <QMap>
#include <QMetaType>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace fixture {

// The checkpoints' codes as the tests' tables hold them.
inline const QString code1 = qstr(world::checkpoint::code1);
inline const QString code2 = qstr(world::checkpoint::code2);
inline const QString code3 = qstr(world::checkpoint::code3);

// Puts `block` in the place of the chain's block of that name, keeping its
// guard: a test records what that block saw, or runs it itself.
inline void setBlock(Game& g, const char* name, Game::Block block)
{
    Game::Link* link = g.link(name);
    Q_ASSERT(link);
    link->block = std::move(block);
}

// The place that reads as `text`; null for none.
inline const Text* placeShownAs(const QString& text)
{
    for (const Text* place : world::place::all)
        if (shownQ(place) == text)
            return place;
    return nullptr;
}

inline const QString notAllowed = QStringLiteral("Это действие недопустимо.");
inline const QString separator = QString(70, QLatin1Char('-'));
inline const QString crlf = QStringLiteral("\r\n");
// In an expected reply: a paragraph whose wording is ours, so only its
// presence is checked.
inline const QString ours = QStringLiteral("<ours>");

// The stages of the way through (Cell, FirstFloor, ... Victory), its
// steps and the rolls it throws: support/way.h.
using namespace way;

// Rolls that make the hero hit with the best roll and the enemy miss.
inline const double heroBest = rollFor(10, 10);
inline const double mutantMisses = rollFor(21, 21);
inline const double generalMisses = rollFor(30, 30);

// The picks of the way up to the third floor, as the lists show them.
inline const std::vector<std::pair<QString, QString>>& wayThrough()
{
    static const std::vector<std::pair<QString, QString>> picks = [] {
        std::vector<std::pair<QString, QString>> out;
        for (const Step& step : steps)
            if (step.stage <= ThirdFloor)
                out.emplace_back(shownQ(step.object), shownQ(step.action));
        return out;
    }();
    return picks;
}

// How the game's place, picture and lists differ from `scene`'s, where the
// scene sets them; "" when the game shows it. A move into another place is
// held against that place's scene, whose words are that place's business.
inline QString sceneDiffers(const Game& g, const world::Scene& scene)
{
    way::Screen screen{g.place(), g.picGamePicture, g.cmbObj.items, g.cmbExe.items, nullptr};
    way::enter(screen, scene);
    return qstr(way::differences(g, screen));
}

// Everything a game shows or keeps, as name=value text, so that two states
// can be compared as a whole and a difference names what differs.
inline QMap<QString, QString> snapshot(const Game& g)
{
    QMap<QString, QString> s;
    auto flag = [&](const char* name, bool value) { s.insert(QLatin1String(name), value ? QStringLiteral("1") : QStringLiteral("0")); };
    auto number = [&](const char* name, qint64 value) { s.insert(QLatin1String(name), QString::number(value)); };
    auto text = [&](const char* name, const QString& value) { s.insert(QLatin1String(name), value); };

    for (const auto& [name, member] : gameFlags)
        flag(name, g.*member);
    for (const auto& [name, member] : gameNumbers)
        number(name, g.*member);
    text("saveCode", qstr(g.saveCode));

    text("lblPlace", shownQ(g.lblPlace));
    text("lblStatus", shownQ(g.lblStatus));
    text("picture", qstr(g.picGamePicture));
    for (const auto& [name, member] : gameShown)
        flag(name, (g.*member).visible);
    number("picNukeImage", g.picNukeImage);
    flag("tmrNuke.enabled", g.tmrNuke.enabled);
    number("tmrNuke.interval", g.tmrNuke.interval);
    text("lblPHealth", QString::number(double(g.lblPHealth.width)));

    flag("cmdExe", g.cmdExe.enabled);
    flag("cmdSave", g.cmdSave.enabled);
    flag("cmdLoad", g.cmdLoad.enabled);
    flag("cmdMenu", g.cmdMenu.enabled);
    text("cmbObj.shownItems()", shownItems(g.cmbObj).join(QLatin1Char('|')));
    text("cmbObj.shownText()", qstr(g.cmbObj.shownText()));
    flag("cmbObj.enabled", g.cmbObj.enabled);
    text("cmbExe.shownItems()", shownItems(g.cmbExe).join(QLatin1Char('|')));
    text("cmbExe.shownText()", qstr(g.cmbExe.shownText()));
    flag("cmbExe.enabled", g.cmbExe.enabled);

    const std::pair<const char*, const GaugeValue*> gauges[] = {
        {"prgHealth", &g.prgHealth}, {"prgStrong", &g.prgStrong},
        {"prgMHealth", &g.prgMHealth}, {"prgBoss", &g.prgBoss},
    };
    for (const auto& [name, gauge] : gauges) {
        s.insert(QLatin1String(name), QString::number(gauge->Value()));
        s.insert(QLatin1String(name) + QLatin1String(".Max"), QString::number(gauge->Max()));
    }
    text("log", qstr(g.txtGame.text()));
    return s;
}

// The names whose values differ between two snapshots, with both values.
inline QStringList differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            out << it.key() + QLatin1String(": ") + it.value() + QLatin1String(" -> ") + after.value(it.key());
    return out;
}

// A game as "новая игра" opens it, with the save slot in a file of its own.
struct World
{
    QTemporaryDir dir;
    way::Dice random; // the way's rolls first, then what a test queues
    SettingsCheckpointStore store;
    std::unique_ptr<Game> game;
    QString mark; // the log as it was when mark() was last called

    // slotPath empty: "slot.ini" in the temporary folder.
    explicit World(const QString& slotPath = QString())
        : store(utf8(slotPath.isEmpty() ? dir.filePath(QStringLiteral("slot.ini")) : slotPath)),
          game(world::newGame(random, store))
    {
        setMark();
    }

    Game& g() { return *game; }
    QString slotPath() const { return dir.filePath(QStringLiteral("slot.ini")); }

    // Picks both items and presses execute. False, with nothing pressed,
    // when either item is not in its list.
    bool play(const QString& object, const QString& action)
    {
        if (!game->chooseObj(utf8(object)) || !game->chooseAct(utf8(action)))
            return false;
        game->clickExe();
        return true;
    }

    // Plays the way through up to `stage`; the cameras are left as they are
    // when raiseCameras is false. False when a step could not be picked or
    // the screen is not what the way says.
    bool reach(Stage stage, bool raiseCameras = true)
    {
        for (int s = FirstFloor; s <= int(stage); ++s) {
            if (!raiseCameras && s == CamerasRaised)
                continue;
            if (!playStage(Stage(s)))
                return false;
        }
        setMark();
        return true;
    }

    // One step of the way from where the hero stands, the fights won with
    // scripted rolls; false when it could not be played or the screen is
    // not the stage's.
    bool playStage(Stage stage)
    {
        if (stage == Cell || !way::play(*game, way::step(stage), &random))
            return false;
        const std::string wrong = way::differences(*game, way::screenAt(stage));
        if (!wrong.empty())
            qWarning("%s: %s", way::name(stage), wrong.c_str());
        return wrong.empty();
    }

    void setMark() { mark = qstr(game->txtGame.text()); }

    // play() with the mark set just before, so reply() reads its answer.
    bool press(const QString& object, const QString& action)
    {
        setMark();
        return play(object, action);
    }

    // What the commands since the mark put on top of the log; a marker text
    // when the log was rewritten instead.
    QString added() const
    {
        const QString now = qstr(game->txtGame.text());
        if (!now.endsWith(mark))
            return QStringLiteral("<log rewritten>");
        return now.left(now.size() - mark.size());
    }

    // The paragraphs of the one reply written since the mark, top first. A
    // marker text when there is not exactly one reply closed by one separator.
    QStringList reply() const
    {
        const QString text = added();
        const QString tail = crlf + separator + crlf;
        if (!text.endsWith(tail))
            return {QStringLiteral("<no reply>"), text};
        const QString body = text.left(text.size() - tail.size());
        if (body.contains(separator))
            return {QStringLiteral("<more than one reply>"), text};
        return body.split(crlf);
    }
};

// Compares a reply with the expected paragraphs, where `ours` matches any
// non-empty paragraph that is not a refusal. Returns a description of the first mismatch, or "".
inline QString mismatch(const QStringList& actual, const QStringList& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("%1 paragraphs instead of %2: %3")
            .arg(actual.size()).arg(expected.size()).arg(actual.join(QLatin1String(" / ")));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected.at(i) == ours) {
            if (actual.at(i).trimmed().isEmpty() || actual.at(i) == notAllowed)
                return QStringLiteral("paragraph %1 is empty or a refusal").arg(i + 1);
        } else if (actual.at(i) != expected.at(i)) {
            return QStringLiteral("paragraph %1 is \"%2\" instead of \"%3\"")
                .arg(i + 1).arg(actual.at(i), expected.at(i));
        }
    }
    return QString();
}

// Plays one command at `stage` and tells how its outcome differs from a
// reply of `expected` paragraphs (none: nothing written) that changes nothing
// but the log; "" when it matches. An empty object or action leaves the field
// as the stage left it.
inline QString onlyTheLogChanges(Stage stage, const QString& object, const QString& action,
                                 const QStringList& expected)
{
    World w;
    if (!w.reach(stage))
        return QStringLiteral("stage not reached");
    Game& g = w.g();
    if (!object.isEmpty() && !g.chooseObj(utf8(object)))
        return QStringLiteral("object not listed");
    if (!action.isEmpty() && !g.chooseAct(utf8(action)))
        return QStringLiteral("action not listed");
    auto before = snapshot(g);
    w.setMark();
    g.clickExe();
    auto after = snapshot(g);
    if (expected.isEmpty()) {
        if (!w.added().isEmpty())
            return QStringLiteral("wrote: ") + w.added();
    } else if (const QString m = mismatch(w.reply(), expected); !m.isEmpty()) {
        return m;
    }
    before.remove(QStringLiteral("log"));
    after.remove(QStringLiteral("log"));
    return differences(before, after).join(QLatin1String("; "));
}

} // namespace fixture

Q_DECLARE_METATYPE(way::Stage)
