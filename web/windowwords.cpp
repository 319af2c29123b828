/*
 * Writes every text of the page's windows, in whatever language is set at the time, as one JSON
 * object nested by window. The top level holds the window titles, then the menu, game, help and
 * about groups, the close texts and the page's own loading messages. Most entries go through
 * text(), which looks a Text up with shown(). A few come from world functions instead: the menu
 * picture's words, the pirate hits label and the gauge names. The output follows the current
 * language, so writing several languages means switching the language before each call, as
 * pagewords.cpp does.
 */
#include "windowwords.h"

#include "pagetexts.h"

#include <engine/text.h>
#include <shell/windowtexts.h>
#include <world/telling.h>

namespace {

// Writes one key whose value is the Text as shown() gives it in the current language.
void text(json::Writer& w, const char* key, const Text& words)
{
    w.key(key).value(shown(words));
}

} // namespace

// Keys such as "picture", "title" and "menu" repeat at different levels, but each repeat sits in
// its own nested object, so no two keys in one object are the same.
void windowWords(json::Writer& w)
{
    w.beginObject();
    text(w, "title", ui::title);
    text(w, "gameWindow", ui::gameWindow);
    text(w, "menuWindow", ui::menuWindow);
    w.key("menu").beginObject();
    text(w, "picture", ui::menu::picture);
    // No game is passed, because pagewords.cpp calls this with no game at all. Only picture rows
    // that do not depend on the game's state can answer here.
    w.key("pictureWords").value(world::pictureWords(nullptr, "menuTitle"));
    text(w, "heading", ui::menu::heading);
    text(w, "credits", ui::menu::credits);
    text(w, "creditsSpoken", ui::menu::creditsSpoken);
    text(w, "newGame", ui::menu::newGame);
    text(w, "help", ui::menu::help);
    text(w, "about", ui::menu::about);
    text(w, "exit", ui::menu::exit);
    text(w, "backHint", ui::menu::backHint);
    text(w, "backTip", ui::menu::backTip);
    text(w, "backSpoken", ui::menu::backSpoken);
    text(w, "language", ui::menu::language);
    text(w, "languageTip", ui::menu::languageTip);
    w.endObject();
    w.key("game").beginObject();
    text(w, "pictureTip", ui::game::pictureTip);
    text(w, "picture", ui::game::picture);
    text(w, "mutantTip", ui::game::mutantTip);
    text(w, "mutant", ui::game::mutant);
    text(w, "general", ui::game::general);
    text(w, "pirate", ui::game::pirate);
    text(w, "victoryTip", ui::game::victoryTip);
    text(w, "victory", ui::game::victory);
    text(w, "defeat", ui::game::defeat);
    text(w, "pirateBar", ui::game::pirateBar);
    // The pirate hits label comes from the world code, like the gauge names further down, and not
    // from a ui Text.
    w.key("pirateHits").value(world::pirateHitsName());
    text(w, "objectList", ui::game::objectList);
    text(w, "actionList", ui::game::actionList);
    text(w, "execute", ui::game::execute);
    text(w, "save", ui::game::save);
    text(w, "load", ui::game::load);
    text(w, "menu", ui::game::menu);
    // The gems go out as an array in the order of ui::game::gems, so a gem is known by its
    // position.
    w.key("gems").beginArray();
    for (const Text& gem : ui::game::gems)
        w.value(shown(gem));
    w.endArray();
    text(w, "wounds", ui::game::wounds);
    text(w, "place", ui::game::place);
    text(w, "rank", ui::game::rank);
    text(w, "log", ui::game::log);
    text(w, "logDescription", ui::game::logDescription);
    // The three gauge names come from world functions, not from ui texts.
    w.key("health").value(world::healthName());
    w.key("strength").value(world::strengthName());
    w.key("enemyHealth").value(world::enemyHealthName());
    w.endObject();
    w.key("help").beginObject();
    text(w, "title", ui::help::title);
    text(w, "screenHeading", ui::help::screenHeading);
    text(w, "picture", ui::help::picture);
    text(w, "gauges", ui::help::gauges);
    text(w, "savingHeading", ui::help::savingHeading);
    text(w, "savePlaces", ui::help::savePlaces);
    text(w, "oneSlot", ui::help::oneSlot);
    text(w, "loadRules", ui::help::loadRules);
    text(w, "loadClears", ui::help::loadClears);
    text(w, "oneGo", ui::help::oneGo);
    w.endObject();
    w.key("about").beginObject();
    text(w, "title", ui::about::title);
    text(w, "storyHeading", ui::about::storyHeading);
    text(w, "authors", ui::about::authors);
    text(w, "picturesHeading", ui::about::picturesHeading);
    text(w, "drawn", ui::about::drawn);
    text(w, "thanks", ui::about::thanks);
    w.endObject();
    text(w, "closeTip", ui::closeTip);
    text(w, "close", ui::close);
    text(w, "closeDescription", ui::closeDescription);
    // The page's own messages are included too, so a page whose core never loads already has them
    // in every language.
    w.key("page").beginObject();
    text(w, "starting", page::starting);
    text(w, "loading", page::loading);
    text(w, "cannotLoad", page::cannotLoad);
    text(w, "fromDisk", page::fromDisk);
    text(w, "noWebAssembly", page::noWebAssembly);
    w.endObject();
    w.endObject();
}
