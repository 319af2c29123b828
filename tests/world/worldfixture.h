#pragma once

// A game of the world over a real settings file in a temporary folder, with
// the way through the first floors as named stages and a few log readers.

#include <store/settingsfile.h>
#include <engine/game.h>
#include <engine/random.h>
#include <world/blocks.h>
#include <world/checkpoints.h>
#include <world/world.h>
#include <world/words.h>

#include <QMap>
#include <QMetaType>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace fixture {

using world::checkpoint::code1;
using world::checkpoint::code2;
using world::checkpoint::code3;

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
        if (shown(place) == text)
            return place;
    return nullptr;
}

inline const QString notAllowed = QStringLiteral("Это действие недопустимо.");
inline const QString separator = QString(70, QLatin1Char('-'));
inline const QString crlf = QStringLiteral("\r\n");
// In an expected reply: a paragraph whose wording is ours, so only its
// presence is checked.
inline const QString ours = QStringLiteral("<ours>");

// How far the hero got on the way through, in the order of play.
enum Stage {
    Cell,              // a fresh game
    FirstFloor,        // the potato thrown
    CellClosed,        // the red button pressed again
    Guard1Dead,        // the lamp
    Guard2Dead,        // "труп" listed
    CorpsesSearched,   // card, pistol and eye
    SecondFloor,       // through the portal
    CameraFooled,      // the electrician; wounded left arm
    Guard3Dead,        // the room's guard shot
    CrystalFound,      // the blue crystal
    Surveillance,      // in the surveillance room
    CamerasRaised,     // the desk used
    Niche,             // the monitor watched
    BackOnSecondFloor, // the workers tricked
    ThirdFloor,        // the portal upstairs
    // From here on the fights need rolls; the way through scripts them so
    // that the hero wins every fight untouched.
    FightingMutant,       // the corridor walked; the mutant's first turn missed
    MutantDead,        // ten claw cuts to the throat
    PistolTaken,       // the pistol picked up again
    Laboratory,        // inside the laboratory
    ProfessorSearched, // the communication crystal
    CrystalTaken,      // the orange crystal; the bomb armed
    Alert,             // out of the laboratory, at the portal
    FightingGeneral,      // hidden behind the portal; the general's first turn missed
    Office,            // twenty shots to the legs: the general fell
    GeneralSearched,   // the white crystal and the token
    SafeOpened,        // the yellow crystal
    Hangar,            // through the door
    Space,             // the take-off
};

// A roll in [0, 1) that makes Game::roll(scale) come out as `value`.
inline double rollFor(int value, int scale)
{
    return value >= scale ? 0.999999 : double(value) / scale;
}
// Rolls that make the hero hit with the best roll and the enemy miss.
inline const double heroBest = rollFor(10, 10);
inline const double mutantMisses = rollFor(21, 21);
inline const double generalMisses = rollFor(30, 30);

// The way through, one pick of object and action per stage.
inline const std::vector<std::pair<QString, QString>>& wayThrough()
{
    static const std::vector<std::pair<QString, QString>> steps = {
        {QStringLiteral("картофелина"), QStringLiteral("бросить")},
        {QStringLiteral("переключатель"), QStringLiteral("нажать")},
        {QStringLiteral("охранник"), QStringLiteral("убить")},
        {QStringLiteral("охранник"), QStringLiteral("убить")},
        {QStringLiteral("труп"), QStringLiteral("осмотреть")},
        {QStringLiteral("портал"), QStringLiteral("зайти")},
        {QStringLiteral("камера"), QStringLiteral("обмануть")},
        {QStringLiteral("охранник"), QStringLiteral("убить")},
        {QStringLiteral("труп"), QStringLiteral("осмотреть")},
        {QStringLiteral("комната"), QStringLiteral("зайти")},
        {QStringLiteral("видео-наблюдение"), QStringLiteral("изменить")},
        {QStringLiteral("главный монитор"), QStringLiteral("осмотреть")},
        {QStringLiteral("работники"), QStringLiteral("обмануть")},
        {QStringLiteral("портал"), QStringLiteral("зайти")},
    };
    return steps;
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
    text("saveCode", g.saveCode);

    text("lblPlace", shown(g.lblPlace));
    text("lblStatus", shown(g.lblStatus));
    text("picture", g.picGamePicture);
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
    text("cmbObj.shownItems()", g.cmbObj.shownItems().join(QLatin1Char('|')));
    text("cmbObj.shownText()", g.cmbObj.shownText());
    flag("cmbObj.enabled", g.cmbObj.enabled);
    text("cmbExe.shownItems()", g.cmbExe.shownItems().join(QLatin1Char('|')));
    text("cmbExe.shownText()", g.cmbExe.shownText());
    flag("cmbExe.enabled", g.cmbExe.enabled);

    const std::pair<const char*, const GaugeValue*> gauges[] = {
        {"prgHealth", &g.prgHealth}, {"prgStrong", &g.prgStrong},
        {"prgMHealth", &g.prgMHealth}, {"prgBoss", &g.prgBoss},
    };
    for (const auto& [name, gauge] : gauges) {
        s.insert(QLatin1String(name), QString::number(gauge->Value()));
        s.insert(QLatin1String(name) + QLatin1String(".Max"), QString::number(gauge->Max()));
    }
    text("log", g.txtGame.text());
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
    ScriptedRandom random;
    SettingsCheckpointStore store;
    std::unique_ptr<Game> game;
    QString mark; // the log as it was when mark() was last called

    // slotPath empty: "slot.ini" in the temporary folder.
    explicit World(const QString& slotPath = QString())
        : store((slotPath.isEmpty() ? dir.filePath(QStringLiteral("slot.ini")) : slotPath).toStdString()),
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
        if (!game->chooseObj(object) || !game->chooseAct(action))
            return false;
        game->clickExe();
        return true;
    }

    // Plays the way through up to `stage`; the cameras are left as they are
    // when raiseCameras is false. False when a step could not be picked.
    bool reach(Stage stage, bool raiseCameras = true)
    {
        const auto& steps = wayThrough();
        for (int i = 0; i < int(stage) && i < int(ThirdFloor); ++i) {
            if (!raiseCameras && i + 1 == CamerasRaised)
                continue;
            if (!play(steps[std::size_t(i)].first, steps[std::size_t(i)].second))
                return false;
        }
        for (int s = int(ThirdFloor) + 1; s <= int(stage); ++s)
            if (!playStage(Stage(s)))
                return false;
        setMark();
        return true;
    }

    // One stage of the second half, the fights won with scripted rolls.
    bool playStage(Stage stage)
    {
        Game& g = *game;
        switch (stage) {
        case FightingMutant:
            random.queue({mutantMisses});
            return play(QStringLiteral("коридор"), QStringLiteral("идти")) && g.picMutant.visible;
        case MutantDead:
            while (g.picMutant.visible) {
                // The mutant rolls only while it lives after the blow.
                random.queue(g.mutantHealth > 10 ? QList<double>{heroBest, mutantMisses} : QList<double>{heroBest});
                if (!play(QStringLiteral("горло"), QStringLiteral("когти")))
                    return false;
            }
            return shown(g.lblPlace) == QStringLiteral("3 этаж") && g.cmdExe.enabled;
        case PistolTaken:
            return play(QStringLiteral("пистолет"), QStringLiteral("поднять"));
        case Laboratory:
            return play(QStringLiteral("лаборатория"), QStringLiteral("зайти"));
        case ProfessorSearched:
            return play(QStringLiteral("труп профессора"), QStringLiteral("осмотреть"));
        case CrystalTaken:
            return play(QStringLiteral("кристалл"), QStringLiteral("взять"));
        case Alert:
            return play(QStringLiteral("дверной проём"), QStringLiteral("выйти"));
        case FightingGeneral:
            random.queue({generalMisses});
            return play(QStringLiteral("портал"), QStringLiteral("спрятаться")) && g.picBoss.visible;
        case Office:
            while (g.picBoss.visible) {
                random.queue(g.prgBoss.Value() > 10 ? QList<double>{heroBest, generalMisses} : QList<double>{heroBest});
                if (!play(QStringLiteral("правая нога"), QStringLiteral("пистолет")))
                    return false;
            }
            return shown(g.lblPlace) == QStringLiteral("кабинет");
        case GeneralSearched:
            return play(QStringLiteral("труп"), QStringLiteral("осмотреть"));
        case SafeOpened:
            return play(QStringLiteral("сейф"), QStringLiteral("открыть"));
        case Hangar:
            return play(QStringLiteral("дверь"), QStringLiteral("зайти"));
        case Space:
            return play(QStringLiteral("ангар"), QStringLiteral("улететь"));
        default:
            return false;
        }
    }

    void setMark() { mark = game->txtGame.text(); }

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
        const QString now = game->txtGame.text();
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
    if (!object.isEmpty() && !g.chooseObj(object))
        return QStringLiteral("object not listed");
    if (!action.isEmpty() && !g.chooseAct(action))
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

Q_DECLARE_METATYPE(fixture::Stage)
