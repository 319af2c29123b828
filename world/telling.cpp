#include "telling.h"

#include "balance.h"
#include "descriptions.h"
#include "words.h"

#include <engine/messagelog.h>
#include <engine/spaces.h>
#include <engine/utf8.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstring>

namespace world {

namespace {

// Whole phrases: a label and its value with a comma between is not how
// anyone talks.
constexpr Text kRankAtStart{"spoken", "Пока Гракс всего лишь %1."};
constexpr Text kRankIs{"spoken", "Теперь Гракс %1."};
constexpr Text kNumberIs{"spoken", "%1 %2."};
constexpr Text kBombTicks{"spoken", "Бомба тикает."};
constexpr Text kSaved{"spoken", "Игра сохранена."};
constexpr Text kSaveOff{"spoken", "Сохранить сейчас нельзя."};
constexpr Text kNothingSaved{"spoken", "Сохранённой игры нет."};
constexpr Text kChoose{"spoken", "Выберите %1."};
constexpr Text kChooseInFight{"spoken", "Выберите, %1."};
constexpr Text kAnd{"spoken", "%1 и %2"};

constexpr Text kHealth{"gauge", "здоровье"};
constexpr Text kFighter{"gauge", "исправность истребителя"};
constexpr Text kStrength{"gauge", "сила"};
constexpr Text kEnemyHealth{"gauge", "здоровье противника"};
constexpr Text kPirateHits{"gauge", "попаданий до победы"};
// Russian counts in three forms: 1, 21 попадание; 2–4, 22 попадания; 5–20 попаданий.
// One alone is a word: a synthesizer reads «1 попадание» as «один попадание».
constexpr Text kHitsJustOne{"gauge", "до победы одно попадание"};
constexpr Text kHitsOne{"gauge", "до победы %1 попадание"};
constexpr Text kHitsFew{"gauge", "до победы %1 попадания"};
constexpr Text kHitsMany{"gauge", "до победы %1 попаданий"};

constexpr Text kNoWounds{"wounds", "ранений нет"};
constexpr Text kWoundedMany{"wounds", "ранены %1"};

constexpr Text kBombNone{"bomb", "бомбы нет"};
constexpr Text kBombTicking{"bomb", "бомба тикает"};
constexpr Text kBomb{"bomb", "бомба"};

// The wound marks by the part of the body they sit on, named as the replies
// that cause them name it, the whole phrase for that wound alone, and the
// mark's own name.
struct Wound
{
    Shown Game::*mark;
    const char* control;
    Text part;
    Text alone;
    Text markName;
};
const Wound kWounds[] = {
    {&Game::shpHead, "shpHead", {"wounds", "голова"}, {"wounds", "ранена голова"}, {"wounds", "рана на голове"}},
    {&Game::shpArmR, "shpArmR", {"wounds", "правая рука"}, {"wounds", "ранена правая рука"},
     {"wounds", "рана на правой руке"}},
    {&Game::shpArmL, "shpArmL", {"wounds", "левое плечо"}, {"wounds", "ранено левое плечо"},
     {"wounds", "рана на левом плече"}},
    {&Game::shpPuzo, "shpPuzo", {"wounds", "грудь"}, {"wounds", "ранена грудь"}, {"wounds", "рана на груди"}},
    {&Game::shpLegR, "shpLegR", {"wounds", "правая нога"}, {"wounds", "ранена правая нога"},
     {"wounds", "рана на правой ноге"}},
    {&Game::shpLegL, "shpLegL", {"wounds", "левая нога"}, {"wounds", "ранена левая нога"},
     {"wounds", "рана на левой ноге"}},
};

// The crystals by colour and gift, as the story names them.
struct Crystal
{
    Shown Game::*icon;
    Text found;
    Text missing;
};
const Crystal kCrystals[] = {
    {&Game::imgGem1, {"crystal", "зелёный кристалл жизни найден"}, {"crystal", "зелёный кристалл жизни не найден"}},
    {&Game::imgGem2, {"crystal", "оранжевый кристалл силы найден"}, {"crystal", "оранжевый кристалл силы не найден"}},
    {&Game::imgGem3, {"crystal", "фиолетовый кристалл связи найден"}, {"crystal", "фиолетовый кристалл связи не найден"}},
    {&Game::imgGem4, {"crystal", "голубой кристалл здоровья найден"}, {"crystal", "голубой кристалл здоровья не найден"}},
    {&Game::imgGem5, {"crystal", "белый кристалл ума найден"}, {"crystal", "белый кристалл ума не найден"}},
    {&Game::imgGem6, {"crystal", "жёлтый кристалл мозга найден"}, {"crystal", "жёлтый кристалл мозга не найден"}},
};

// The first letter of the words as a capital, in place.
void capitalise(std::string& words)
{
    if (words.empty())
        return;
    std::size_t end = 0;
    const char32_t first = utf8::next(words, end);
    const char32_t capital = utf8::upper(first);
    if (capital == first)
        return;
    std::string head;
    utf8::append(head, capital);
    words.replace(0, end, head);
}

std::string sentence(std::string words)
{
    if (words.empty())
        return words;
    capitalise(words);
    if (words.back() != '.')
        words += '.';
    return words;
}

// "a", "a и b", "a, b и c".
std::string joined(const std::vector<std::string>& parts)
{
    if (parts.empty())
        return {};
    if (parts.size() == 1)
        return parts.front();
    std::string head;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (i > 0)
            head += ", ";
        head += parts[i];
    }
    return fill(shown(kAnd), {head, parts.back()});
}

int pirateHits(const Game& g)
{
    return balance::pirateHitsLeft(g.lblPHealth.width);
}

// The lists' names while `fight` (a fight picture, or null) is up.
std::string listNameIn(const Game& g, const Shown* fight, bool objects)
{
    if (fight == &g.picMutant)
        return std::string(shown(objects ? list::whereToHit : list::whatToHitWith));
    if (fight)
        return std::string(shown(objects ? list::whereToShoot : list::whatToShootWith));
    return std::string(shown(objects ? list::object : list::action));
}

} // namespace

// ---- the screen in words ------------------------------------------------------

std::string listName(const Game& g, bool objects)
{
    return listNameIn(g, g.fightPicture(), objects);
}

std::string healthName(const Game& g)
{
    return std::string(shown(g.prgHealth.Max() == balance::fighterCondition ? kFighter : kHealth));
}

std::string healthName()
{
    return std::string(shown(kHealth));
}

std::string strengthName()
{
    return std::string(shown(kStrength));
}

std::string enemyHealthName()
{
    return std::string(shown(kEnemyHealth));
}

std::string woundsInWords(const Game& g)
{
    std::vector<std::string> parts;
    const Wound* only = nullptr;
    for (const Wound& wound : kWounds) {
        if ((g.*wound.mark).visible) {
            parts.emplace_back(shown(wound.part));
            only = &wound;
        }
    }
    if (parts.empty())
        return std::string(shown(kNoWounds));
    if (parts.size() == 1)
        return std::string(shown(only->alone));
    return fill(shown(kWoundedMany), {joined(parts)});
}

std::string woundMarkName(std::string_view mark)
{
    for (const Wound& wound : kWounds)
        if (mark == wound.control)
            return spoken(shown(wound.markName));
    return {};
}

std::string crystalName(int number, bool found)
{
    if (number < 1 || number > 6)
        return {};
    const Crystal& crystal = kCrystals[number - 1];
    return std::string(shown(found ? crystal.found : crystal.missing));
}

std::string bombName(const Game& g)
{
    if (g.picNukeImage < 0)
        return std::string(shown(kBombNone));
    return std::string(shown(g.tmrNuke.enabled ? kBombTicking : kBomb));
}

std::string pirateHitsName()
{
    return std::string(shown(kPirateHits));
}

std::string pirateHitsWords(int hits)
{
    const int tens = hits % 100;
    const int ones = hits % 10;
    if (hits == 1)
        return std::string(shown(kHitsJustOne));
    const Text& form = (tens >= 11 && tens <= 14) ? kHitsMany
        : ones == 1                                ? kHitsOne
        : (ones >= 2 && ones <= 4)                 ? kHitsFew
                                                   : kHitsMany;
    return fill(shown(form), {std::to_string(hits)});
}

std::string numberSaid(std::string_view name, int value)
{
    if (name.empty())
        return sentence(pirateHitsWords(value));
    return sentence(fill(shown(kNumberIs), {name, std::to_string(value)}));
}

std::string pictureWords(const Game& g)
{
    return spoken(shown(descriptions::ofPlace(g)));
}

std::string pictureWords(const Game* g, std::string_view control)
{
    return spoken(shown(descriptions::ofPicture(control, g)));
}

std::string placeSaid(const Game& g)
{
    return spoken(shown(descriptions::spokenPlace(g.lblPlace)));
}

// ---- news ---------------------------------------------------------------------

std::vector<std::string> News::lines() const
{
    std::vector<std::string> out;
    auto say = [&](std::string_view line) {
        std::string words = spoken(line);
        if (!words.empty())
            out.push_back(std::move(words));
    };
    if (!missingChoice.empty())
        say(missingChoice);
    for (const std::string& paragraph : reply)
        say(paragraph);
    // An ending is where the hero was left: no place follows it.
    if (place && ending.empty()) {
        std::string line(shown(descriptions::whereIs(place)));
        const std::string_view words = shown(placeWords);
        if (!words.empty()) {
            line += ' ';
            line += words;
        }
        say(line);
    }
    if (rank)
        say(fill(shown(firstRank ? kRankAtStart : kRankIs), {shown(rank)}));
    if (wounds)
        say(sentence(*wounds));
    for (int number : crystalsFound)
        say(sentence(crystalName(number, true)));
    for (int number : crystalsLost)
        say(sentence(crystalName(number, false)));
    for (const Number& n : numbers)
        say(numberSaid(n.name, n.value));
    if (bombStarted)
        say(shown(kBombTicks));
    if (saved)
        say(shown(kSaved));
    if (saveOff)
        say(shown(kSaveOff));
    if (nothingSaved)
        say(shown(kNothingSaved));
    // The ending is heard last, whole: its picture and its word.
    if (!ending.empty())
        say(ending);
    return out;
}

News Teller::update()
{
    const Game& g = m_game;
    News news;

    const bool fresh = g.operationCount() != m_heard.operation;
    const bool pressed = fresh && g.lastOperation() == Operation::Press;
    // A load that found a checkpoint replaces the log; one that found none
    // changes nothing.
    const bool loaded = fresh && g.lastOperation() == Operation::Load && g.txtGame.generation() != m_heard.logGeneration;
    const bool saving = fresh && g.lastOperation() == Operation::Save;
    m_heard.operation = g.operationCount();
    if (pressed && (g.pressLackedObject() || g.pressLackedAction())) {
        // The lists as they were named at the press, before its blocks ran.
        std::vector<std::string> missing;
        if (g.pressLackedObject())
            missing.push_back(listNameIn(g, g.pressFight(), true));
        if (g.pressLackedAction())
            missing.push_back(listNameIn(g, g.pressFight(), false));
        news.missingChoice = fill(shown(g.pressFight() ? kChooseInFight : kChoose), {joined(missing)});
    }

    // The log: everything since a replacement, else the pieces written since.
    const MessageLog& log = g.txtGame;
    std::size_t from = m_heard.logPieces;
    if (log.generation() != m_heard.logGeneration || from > log.pieceCount())
        from = 0;
    for (std::size_t i = from; i < log.pieceCount(); ++i) {
        std::vector<std::string_view> lines;
        const std::string_view piece = log.pieceText(i);
        for (std::size_t from = 0; from <= piece.size();) {
            std::size_t end = piece.find('\n', from);
            if (end == std::string_view::npos)
                end = piece.size();
            const std::string_view line = spaces::trimmed(piece.substr(from, end - from));
            if (!line.empty() && line != MessageLog::separator)
                lines.push_back(line);
            from = end + 1;
        }
        // A whole text put in at once reads from its bottom line up, as
        // every line of it was once written on top.
        if (log.pieceIsWhole(i))
            std::reverse(lines.begin(), lines.end());
        if (!lines.empty()) {
            std::string joinedLines;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (k > 0)
                    joinedLines += '\n';
                joinedLines += lines[k];
            }
            news.reply.emplace_back(joinedLines);
        }
    }
    m_heard.logGeneration = log.generation();
    m_heard.logPieces = log.pieceCount();

    // A save that failed says so in the log; one that worked only aloud.
    news.saved = saving && news.reply.empty();
    // A load that found nothing changes nothing on screen.
    news.nothingSaved = fresh && g.lastOperation() == Operation::Load && !loaded;
    // A load puts the hero back at a checkpoint, maybe the one he stands
    // at: where he is is told either way.
    if (g.lblPlace && (g.lblPlace != m_heard.place || loaded)) {
        news.place = g.lblPlace;
        news.placeWords = descriptions::ofPlace(g);
    }
    if (g.lblStatus && g.lblStatus != m_heard.rank) {
        news.rank = g.lblStatus;
        news.firstRank = !m_heard.started;
    }
    // The marks, not their words: a change of language is no new wound.
    unsigned woundMarks = 0;
    for (std::size_t i = 0; i < std::size(kWounds); ++i)
        if ((g.*kWounds[i].mark).visible)
            woundMarks |= 1u << i;
    if (m_heard.started && woundMarks != m_heard.woundMarks)
        news.wounds = woundsInWords(g);
    m_heard.place = g.lblPlace;
    m_heard.rank = g.lblStatus;
    m_heard.woundMarks = woundMarks;

    // Numbers are told when they change after the start, of what is shown.
    for (int i = 0; i < 6; ++i) {
        const bool found = (g.*kCrystals[i].icon).visible;
        if (m_heard.started && found && !m_heard.found[i])
            news.crystalsFound.push_back(i + 1);
        if (loaded && !found && m_heard.found[i])
            news.crystalsLost.push_back(i + 1);
        m_heard.found[i] = found;
    }
    // An enemy's number is told as his picture comes up, so the fight
    // starts with what he has; it is forgotten when the picture goes, and a
    // fight met again starts with it again.
    auto number = [&](int slot, bool visible, std::string name, int value, bool toldWhenShown) {
        std::optional<int>& heard = m_heard.numbers[slot];
        if (!visible) {
            heard.reset();
            return;
        }
        if (heard ? *heard != value : toldWhenShown && m_heard.started)
            news.numbers.push_back({std::move(name), value});
        heard = value;
    };
    number(0, true, healthName(g), g.prgHealth.Value(), false);
    number(1, true, strengthName(), g.prgStrong.Value(), false);
    number(2, g.picMutant.visible, enemyHealthName(), g.prgMHealth.Value(), true);
    number(3, g.picBoss.visible, enemyHealthName(), g.prgBoss.Value(), true);
    // The ending's picture says what it shows when it comes up (a fight's
    // comes with its place).
    auto ending = [&](std::string_view control) {
        news.ending = pictureWords(&g, control);
        news.ending += ' ';
        news.ending += shown(descriptions::verdict(control));
    };
    if (m_heard.started && g.picVictory.visible && !m_heard.victory)
        ending("picVictory");
    if (m_heard.started && g.picGameOver.visible && !m_heard.defeat)
        ending("picGameOver");
    m_heard.victory = g.picVictory.visible;
    m_heard.defeat = g.picGameOver.visible;
    news.bombStarted = m_heard.started && g.tmrNuke.enabled && (!m_heard.bomb || loaded);
    m_heard.bomb = g.tmrNuke.enabled;
    // A load does not switch «сохранить» on: it leaves the Tab order.
    news.saveOff = loaded && !g.cmdSave.enabled;
    number(4, g.picPirat.visible, {}, pirateHits(g), true);

    m_heard.started = true;
    return news;
}

} // namespace world
