// The browser's way into the core: the page forwards the player's picks and
// presses by number and reads back, as one JSON text, everything its screen
// shows and what the player should be told. It decides nothing of the game.

#include <emscripten/emscripten.h>

#include <engine/checkpointstore.h>
#include <engine/game.h>
#include <engine/random.h>
#include <store/slottext.h>
#include <engine/text.h>
#include <world/balance.h>
#include <world/descriptions.h>
#include <world/telling.h>
#include <world/world.h>

#include <engine/json.h>
#include "gauges.h"
#include "windowwords.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

// The page keeps the settings text (the desktop's INI file) wherever it
// likes; localStorage in practice. Both calls go through Module.graxStorage,
// which the page sets before the first call, and carry the text as bytes with
// their length, so that a NUL or any other odd byte is kept like the rest.
// read: the bytes, with their count in *size; null when the storage cannot be
// read.
EM_JS(char*, graxStorageRead, (int* size), {
    var bytes = null;
    try {
        bytes = Module.graxStorage.read();
    } catch (e) {
        bytes = null;
    }
    if (!bytes)
        return 0;
    var out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[size >> 2] = bytes.length;
    return out;
});

// write: true only when the storage took the whole text, exactly.
EM_JS(int, graxStorageWrite, (const char* data, int size), {
    try {
        return Module.graxStorage.write(HEAPU8.slice(data, data + size)) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

namespace {

// The settings text as the storage holds it; false when it cannot be read.
bool readSettings(std::string& text)
{
    int size = 0;
    char* raw = graxStorageRead(&size);
    if (!raw)
        return false;
    text.assign(raw, std::size_t(size));
    std::free(raw);
    return true;
}

// One key of the settings text, by the same rules as the desktop's file: a
// write that the storage refuses, or that would not read back, is a failure.
class WebStore : public CheckpointStore
{
public:
    explicit WebStore(std::string key) : m_key(std::move(key)) {}

    std::string read() override
    {
        std::string text;
        if (!readSettings(text))
            return {};
        const slottext::Slot slot = slottext::read(text, m_key);
        return slot.kind == slottext::Slot::Save ? slot.value : std::string();
    }

    bool write(const std::string& value) override
    {
        std::string text;
        if (!readSettings(text))
            return false;
        const slottext::Rewrite rewrite = slottext::write(text, value, m_key);
        if (rewrite.kind != slottext::Rewrite::Written)
            return false;
        if (!graxStorageWrite(rewrite.text.data(), int(rewrite.text.size())))
            return false;
        std::string again;
        return readSettings(again) && slottext::holds(again, value, m_key);
    }

private:
    std::string m_key;
};

struct Session
{
    ScriptedRandom random;
    WebStore slot{std::string(slottext::kSaveKey)};
    WebStore languageSlot{std::string(slottext::kLanguageKey)};
    std::unique_ptr<Game> game;
    std::unique_ptr<world::Teller> teller;
    bool focusLog = false;
    // What the page's log lacks since the last view: the text put on top of
    // it, or the whole log when it was replaced or the language changed. The
    // page then adds the new text alone, so a command costs the same however
    // long the log has grown.
    std::string logTop;
    bool logWhole = true;
    unsigned logLanguage = 0;
    // Each gauge's numbers when its picture was last sent: the picture is
    // most of a view, and the same numbers draw the same picture, which the
    // page keeps.
    std::map<std::string, std::array<int, 3>> gaugesSent;
    Connection logPrepended;
    Connection logReplaced;
    std::string out; // the last answer, valid until the next call
};

Session& session()
{
    static Session s;
    return s;
}

const char* answer(std::string text)
{
    Session& s = session();
    s.out = std::move(text);
    return s.out.c_str();
}

const char* const kWoundMarks[] = {"shpHead", "shpArmR", "shpPuzo", "shpArmL", "shpLegR", "shpLegL"};

void list(json::Writer& w, const Game& g, const ComboBox& box, bool objects)
{
    w.beginObject();
    w.key("name").value(world::listName(g, objects));
    w.key("items").beginArray();
    for (const Text* item : box.items)
        w.value(shown(item));
    w.endArray();
    int selected = -1;
    for (std::size_t i = 0; i < box.items.size(); ++i)
        if (box.items[i] == box.text)
            selected = int(i);
    w.key("selected").value(selected);
    w.key("text").value(box.shownText());
    w.key("enabled").value(box.enabled);
    w.endObject();
}

void gauge(json::Writer& w, const char* name, const GaugeValue& value, std::string_view caption,
           std::string said)
{
    w.key(name).beginObject();
    w.key("value").value(value.Value());
    w.key("min").value(value.Min());
    w.key("max").value(value.Max());
    w.key("name").value(caption);
    w.key("said").value(said);
    // The picture only for numbers it was not sent for.
    const std::array<int, 3> numbers{value.Value(), value.Min(), value.Max()};
    auto& sent = session().gaugesSent;
    const auto known = sent.find(name);
    if (known == sent.end() || known->second != numbers) {
        w.key("drawing");
        gauges::drawing(w, name, value);
        sent[name] = numbers;
    }
    w.endObject();
}

const char* pictureShown(const Game& g)
{
    const std::pair<const Shown*, const char*> pictures[] = {
        {&g.picMutant, "picMutant"}, {&g.picBoss, "picBoss"},       {&g.picPirat, "picPirat"},
        {&g.picVictory, "picVictory"}, {&g.picGameOver, "picGameOver"}, {&g.picGame, "picGame"},
    };
    for (const auto& [shownPicture, name] : pictures)
        if (shownPicture->visible)
            return name;
    return "picGame";
}

std::string view()
{
    Session& s = session();
    json::Writer w;
    w.beginObject();
    w.key("language").value(language());
    w.key("running").value(bool(s.game));
    if (!s.game) {
        w.endObject();
        return w.take();
    }
    Game& g = *s.game;
    using world::balance::pirateHitsLeft;

    w.key("place").value(shown(g.lblPlace));
    w.key("rank").value(shown(g.lblStatus));

    const char* picture = pictureShown(g);
    w.key("picture").beginObject();
    w.key("control").value(picture);
    w.key("file").value(std::string_view(picture) == "picGame" ? std::string_view(g.picGamePicture) : std::string_view(picture));
    w.key("words").value(std::string_view(picture) == "picGame" ? world::pictureWords(g)
                                                                 : world::pictureWords(&g, picture));
    w.endObject();

    w.key("objects");
    list(w, g, g.cmbObj, true);
    w.key("actions");
    list(w, g, g.cmbExe, false);

    w.key("buttons").beginObject();
    w.key("cmdExe").value(g.cmdExe.enabled);
    w.key("cmdSave").value(g.cmdSave.enabled);
    w.key("cmdLoad").value(g.cmdLoad.enabled);
    w.key("cmdMenu").value(g.cmdMenu.enabled);
    w.endObject();

    const Shown* gems[6] = {&g.imgGem1, &g.imgGem2, &g.imgGem3, &g.imgGem4, &g.imgGem5, &g.imgGem6};
    w.key("crystals").beginArray();
    for (int i = 0; i < 6; ++i) {
        w.beginObject();
        w.key("visible").value(gems[i]->visible);
        w.key("name").value(world::crystalName(i + 1, gems[i]->visible));
        w.endObject();
    }
    w.endArray();

    const Shown* marks[6] = {&g.shpHead, &g.shpArmR, &g.shpPuzo, &g.shpArmL, &g.shpLegR, &g.shpLegL};
    w.key("wounds").beginObject();
    w.key("words").value(world::woundsInWords(g));
    w.key("marks").beginArray();
    for (int i = 0; i < 6; ++i) {
        w.beginObject();
        w.key("id").value(kWoundMarks[i]);
        w.key("visible").value(marks[i]->visible);
        w.key("name").value(world::woundMarkName(kWoundMarks[i]));
        w.endObject();
    }
    w.endArray();
    w.endObject();

    w.key("gauges").beginObject();
    gauge(w, "prgHealth", g.prgHealth, world::healthName(g), world::numberSaid(world::healthName(g), g.prgHealth.Value()));
    gauge(w, "prgStrong", g.prgStrong, world::strengthName(), world::numberSaid(world::strengthName(), g.prgStrong.Value()));
    gauge(w, "prgMHealth", g.prgMHealth, world::enemyHealthName(),
          world::numberSaid(world::enemyHealthName(), g.prgMHealth.Value()));
    gauge(w, "prgBoss", g.prgBoss, world::enemyHealthName(), world::numberSaid(world::enemyHealthName(), g.prgBoss.Value()));
    w.endObject();

    // The bar shows the hits the ship can still take, so the last hit, not
    // the one before it, leaves it empty.
    const int hits = pirateHitsLeft(g.lblPHealth.width);
    const int full = pirateHitsLeft(world::balance::pirateBar);
    w.key("pirate").beginObject();
    w.key("hits").value(hits);
    w.key("full").value(full);
    w.key("said").value(world::numberSaid({}, hits));
    w.endObject();

    w.key("bomb").beginObject();
    w.key("visible").value(g.picNuke.visible);
    w.key("frame").value(g.picNukeImage);
    w.key("name").value(world::bombName(g));
    w.key("ticking").value(g.tmrNuke.enabled);
    w.key("interval").value(g.tmrNuke.interval);
    w.endObject();

    w.key("log").beginObject();
    const bool whole = s.logWhole || s.logLanguage != languageGeneration();
    w.key("whole").value(whole);
    w.key("text").value(whole ? std::string_view(g.txtGame.text()) : std::string_view(s.logTop));
    w.endObject();
    s.logWhole = false;
    s.logTop.clear();
    s.logLanguage = languageGeneration();
    w.key("ended").value(g.picVictory.visible ? "victory" : g.picGameOver.visible ? "defeat" : "");
    w.key("focusLog").value(s.focusLog);
    s.focusLog = false;

    // What the player is told since the last view, once.
    const world::News news = s.teller->update();
    w.key("told").beginArray();
    for (const std::string& line : news.lines())
        w.value(line);
    w.endArray();
    w.endObject();
    return w.take();
}

} // namespace

extern "C" {

// A new game, as «новая игра» opens it; the old one is gone.
EMSCRIPTEN_KEEPALIVE void grax_new_game()
{
    Session& s = session();
    s.teller.reset();
    s.game = world::newGame(s.random, s.slot);
    s.game->logFocusRequested.connect([] { session().focusLog = true; });
    s.logWhole = true;
    s.logTop.clear();
    s.gaugesSent.clear();
    s.logPrepended = s.game->txtGame.prepended.scopedConnect([](std::string_view text) {
        Session& s = session();
        if (!s.logWhole)
            s.logTop.insert(0, text);
    });
    s.logReplaced = s.game->txtGame.replaced.scopedConnect([](std::string_view) {
        Session& s = session();
        s.logWhole = true;
        s.logTop.clear();
    });
    s.teller = std::make_unique<world::Teller>(*s.game);
}

// «выход»: the game is over and gone; the page shows the menu alone.
EMSCRIPTEN_KEEPALIVE void grax_end_game()
{
    Session& s = session();
    s.teller.reset();
    s.game.reset();
    s.focusLog = false;
}

// The rolls: a seed from the page (the browser's randomness, or a test's).
EMSCRIPTEN_KEEPALIVE void grax_seed(double high, double low)
{
    session().random.reseed((std::uint64_t(high) << 32) | std::uint64_t(low));
}

// A roll a test wants next; false for a number outside [0, 1).
EMSCRIPTEN_KEEPALIVE int grax_queue_roll(double roll)
{
    return session().random.queue({roll}) ? 1 : 0;
}

// The player's picks by the item's place in the list; false when the list
// has no such item or is disabled.
EMSCRIPTEN_KEEPALIVE int grax_choose(int objects, int index)
{
    Session& s = session();
    if (!s.game)
        return 0;
    const ComboBox& box = objects ? s.game->cmbObj : s.game->cmbExe;
    if (index < 0 || std::size_t(index) >= box.items.size())
        return 0;
    const Text& item = *box.items[std::size_t(index)];
    return (objects ? s.game->chooseObj(item) : s.game->chooseAct(item)) ? 1 : 0;
}

// The buttons and the bomb's timer: 0 execute, 1 save, 2 load, 3 tick. A
// disabled button does nothing, as on the desktop.
EMSCRIPTEN_KEEPALIVE void grax_press(int button)
{
    Session& s = session();
    if (!s.game)
        return;
    Game& g = *s.game;
    switch (button) {
    case 0: if (g.cmdExe.enabled) g.clickExe(); break;
    case 1: if (g.cmdSave.enabled) g.clickSave(); break;
    case 2: if (g.cmdLoad.enabled) g.clickLoad(); break;
    case 3: if (g.tmrNuke.enabled) g.tickNuke(); break;
    default: break;
    }
}

// Everything the game screen shows, and what is new to tell.
EMSCRIPTEN_KEEPALIVE const char* grax_view()
{
    return answer(view());
}

// The choice kept beside the save slot, else the game's starting language
// for the browser's (a comma-separated list, most wanted first).
EMSCRIPTEN_KEEPALIVE const char* grax_start_language(const char* browserLanguages)
{
    Session& s = session();
    const std::string kept = s.languageSlot.read();
    if (kept.empty() || !setLanguage(kept)) {
        std::vector<std::string_view> preferred;
        for (std::string_view list(browserLanguages ? browserLanguages : ""); !list.empty();) {
            const std::size_t comma = list.find(',');
            preferred.push_back(list.substr(0, comma));
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        }
        setLanguage(startingLanguage(preferred));
    }
    return answer(std::string(language()));
}

// The player's choice of language, kept for the next visit; false when the
// game has no such language. The choice holds even if it cannot be kept.
EMSCRIPTEN_KEEPALIVE int grax_set_language(const char* code)
{
    if (!setLanguage(code ? code : ""))
        return 0;
    session().languageSlot.write(std::string(language()));
    return 1;
}

// The languages built in, "ru" first, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* grax_languages()
{
    json::Writer w;
    w.beginArray();
    for (std::string_view code : languages())
        w.value(code);
    w.endArray();
    return answer(w.take());
}

// The windows' own words in the language of the moment.
EMSCRIPTEN_KEEPALIVE const char* grax_words()
{
    json::Writer w;
    windowWords(w);
    return answer(w.take());
}


} // extern "C"
