#include "telling.h"

#include "balance.h"
#include "descriptions.h"
#include "words.h"

#include <engine/messagelog.h>

#include <QRegularExpression>

#include <algorithm>

namespace world {

namespace {

constexpr Text kPlaceIs{"spoken", "Место — %1."};
constexpr Text kRankIs{"spoken", "Звание — %1."};
constexpr Text kNumberIs{"spoken", "%1 %2."};
constexpr Text kBombTicks{"spoken", "Бомба тикает."};
constexpr Text kChoose{"spoken", "Выберите %1."};
constexpr Text kChooseInFight{"spoken", "Выберите, %1."};
constexpr Text kAnd{"spoken", "%1 и %2"};

constexpr Text kHealth{"gauge", "здоровье"};
constexpr Text kFighter{"gauge", "исправность истребителя"};
constexpr Text kStrength{"gauge", "сила"};
constexpr Text kEnemyHealth{"gauge", "здоровье противника"};
constexpr Text kPirateHits{"gauge", "попаданий до победы"};
// Russian counts in three forms: 1, 21 попадание; 2–4, 22 попадания; 5–20 попаданий.
constexpr Text kHitsOne{"gauge", "до победы %1 попадание"};
constexpr Text kHitsFew{"gauge", "до победы %1 попадания"};
constexpr Text kHitsMany{"gauge", "до победы %1 попаданий"};

constexpr Text kNoWounds{"wounds", "ранений нет"};
constexpr Text kWoundedMany{"wounds", "ранены %1"};
constexpr Text kWoundMark{"wounds", "рана, %1"};

constexpr Text kBombNone{"bomb", "бомбы нет"};
constexpr Text kBombTicking{"bomb", "бомба тикает"};
constexpr Text kBomb{"bomb", "бомба"};

// The wound marks by the part of the body they sit on, named as the replies
// that cause them name it, and the whole phrase for that wound alone.
struct Wound
{
    Shown Game::*mark;
    const char* control;
    Text part;
    Text alone;
};
const Wound kWounds[] = {
    {&Game::shpHead, "shpHead", {"wounds", "голова"}, {"wounds", "ранена голова"}},
    {&Game::shpArmR, "shpArmR", {"wounds", "правая рука"}, {"wounds", "ранена правая рука"}},
    {&Game::shpArmL, "shpArmL", {"wounds", "левое плечо"}, {"wounds", "ранено левое плечо"}},
    {&Game::shpPuzo, "shpPuzo", {"wounds", "грудь"}, {"wounds", "ранена грудь"}},
    {&Game::shpLegR, "shpLegR", {"wounds", "правая нога"}, {"wounds", "ранена правая нога"}},
    {&Game::shpLegL, "shpLegL", {"wounds", "левая нога"}, {"wounds", "ранена левая нога"}},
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

QString sentence(const QString& words)
{
    if (words.isEmpty())
        return words;
    QString out = words.left(1).toUpper() + words.mid(1);
    if (!out.endsWith(QLatin1Char('.')))
        out += QLatin1Char('.');
    return out;
}

// "a", "a и b", "a, b и c".
QString joined(const QStringList& parts)
{
    if (parts.size() < 2)
        return parts.value(0);
    return shown(kAnd).arg(QStringList(parts.mid(0, parts.size() - 1)).join(QStringLiteral(", ")), parts.last());
}

int pirateHits(const Game& g)
{
    return balance::pirateHitsLeft(g.lblPHealth.width);
}

// The lists' names while `fight` (a fight picture, or null) is up.
QString listNameIn(const Game& g, const Shown* fight, bool objects)
{
    if (fight == &g.picMutant)
        return shown(objects ? list::whereToHit : list::whatToHitWith);
    if (fight)
        return shown(objects ? list::whereToShoot : list::whatToShootWith);
    return shown(objects ? list::object : list::action);
}

} // namespace

// ---- the screen in words ------------------------------------------------------

QString forTheEar(QString text)
{
    static const QRegularExpression hyphen(QStringLiteral("(^|\\s)-(\\s)"), QRegularExpression::MultilineOption);
    return text.replace(hyphen, QStringLiteral("\\1—\\2"));
}

QString listName(const Game& g, bool objects)
{
    return listNameIn(g, g.fightPicture(), objects);
}

QString healthName(const Game& g)
{
    return shown(g.prgHealth.Max() == balance::fighterCondition ? kFighter : kHealth);
}

QString strengthName()
{
    return shown(kStrength);
}

QString enemyHealthName()
{
    return shown(kEnemyHealth);
}

QString woundsInWords(const Game& g)
{
    QStringList parts;
    const Wound* only = nullptr;
    for (const Wound& wound : kWounds) {
        if ((g.*wound.mark).visible) {
            parts.append(shown(wound.part));
            only = &wound;
        }
    }
    if (parts.isEmpty())
        return shown(kNoWounds);
    if (parts.size() == 1)
        return shown(only->alone);
    return shown(kWoundedMany).arg(joined(parts));
}

QString woundMarkName(const QString& mark)
{
    for (const Wound& wound : kWounds)
        if (mark == QLatin1String(wound.control))
            return shown(kWoundMark).arg(shown(wound.part));
    return QString();
}

QString crystalName(int number, bool found)
{
    if (number < 1 || number > 6)
        return QString();
    const Crystal& crystal = kCrystals[number - 1];
    return shown(found ? crystal.found : crystal.missing);
}

QString bombName(const Game& g)
{
    if (g.picNukeImage < 0)
        return shown(kBombNone);
    return shown(g.tmrNuke.enabled ? kBombTicking : kBomb);
}

QString pirateHitsName()
{
    return shown(kPirateHits);
}

QString pirateHitsWords(int hits)
{
    const int tens = hits % 100;
    const int ones = hits % 10;
    const Text& form = (tens >= 11 && tens <= 14) ? kHitsMany
        : ones == 1                                ? kHitsOne
        : (ones >= 2 && ones <= 4)                 ? kHitsFew
                                                   : kHitsMany;
    return shown(form).arg(hits);
}

QString pictureWords(const Game& g)
{
    return shown(descriptions::ofPlace(g.lblPlace));
}

// ---- news ---------------------------------------------------------------------

QStringList News::lines() const
{
    QStringList out;
    if (!missingChoice.isEmpty())
        out.append(missingChoice);
    out.append(reply);
    if (place) {
        QString line = shown(kPlaceIs).arg(shown(descriptions::spokenPlace(place)));
        const QString words = shown(descriptions::ofPlace(place));
        if (!words.isEmpty())
            line += QLatin1Char(' ') + words;
        out.append(line);
    }
    if (rank)
        out.append(shown(kRankIs).arg(shown(rank)));
    if (wounds)
        out.append(sentence(*wounds));
    for (int number : crystalsFound)
        out.append(sentence(crystalName(number, true)));
    for (const Number& n : numbers)
        out.append(n.name.isEmpty() ? sentence(pirateHitsWords(n.value))
                                    : sentence(shown(kNumberIs).arg(n.name).arg(n.value)));
    if (ending)
        out.append(shown(ending));
    if (bombStarted)
        out.append(shown(kBombTicks));
    return out;
}

News Teller::update()
{
    const Game& g = m_game;
    News news;

    const bool pressed = g.lastOperation() == Operation::Press && g.operationCount() != m_heard.operation;
    m_heard.operation = g.operationCount();
    if (pressed && (g.pressLackedObject() || g.pressLackedAction())) {
        // The lists as they were named at the press, before its blocks ran.
        QStringList missing;
        if (g.pressLackedObject())
            missing.append(listNameIn(g, g.pressFight(), true));
        if (g.pressLackedAction())
            missing.append(listNameIn(g, g.pressFight(), false));
        news.missingChoice = shown(g.pressFight() ? kChooseInFight : kChoose).arg(joined(missing));
    }

    // The log: everything since a replacement, else the pieces written since.
    const MessageLog& log = g.txtGame;
    std::size_t from = m_heard.logPieces;
    if (log.generation() != m_heard.logGeneration || from > log.pieceCount())
        from = 0;
    for (std::size_t i = from; i < log.pieceCount(); ++i) {
        QStringList lines;
        for (const QString& line : log.pieceText(i).split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty() && trimmed != MessageLog::separator)
                lines.append(trimmed);
        }
        // A whole text put in at once reads from its bottom line up, as
        // every line of it was once written on top.
        if (log.pieceIsWhole(i))
            std::reverse(lines.begin(), lines.end());
        if (!lines.isEmpty())
            news.reply.append(forTheEar(lines.join(QLatin1Char('\n'))));
    }
    m_heard.logGeneration = log.generation();
    m_heard.logPieces = log.pieceCount();

    if (g.lblPlace && g.lblPlace != m_heard.place)
        news.place = g.lblPlace;
    if (g.lblStatus && g.lblStatus != m_heard.rank)
        news.rank = g.lblStatus;
    const QString wounds = woundsInWords(g);
    if (m_heard.started && wounds != m_heard.wounds)
        news.wounds = wounds;
    m_heard.place = g.lblPlace;
    m_heard.rank = g.lblStatus;
    m_heard.wounds = wounds;

    // Numbers are told when they change after the start, of what is shown.
    for (int i = 0; i < 6; ++i) {
        const bool found = (g.*kCrystals[i].icon).visible;
        if (m_heard.started && found && !m_heard.found[i])
            news.crystalsFound.push_back(i + 1);
        m_heard.found[i] = found;
    }
    auto number = [&](int slot, bool visible, const QString& name, int value) {
        if (!visible)
            return;
        if (m_heard.numbers[slot] && *m_heard.numbers[slot] != value)
            news.numbers.push_back({name, value});
        m_heard.numbers[slot] = value;
    };
    number(0, true, healthName(g), g.prgHealth.Value());
    number(1, true, strengthName(), g.prgStrong.Value());
    number(2, g.picMutant.visible, enemyHealthName(), g.prgMHealth.Value());
    number(3, g.picBoss.visible, enemyHealthName(), g.prgBoss.Value());
    // The ending's picture says what it shows when it comes up (a fight's
    // comes with its place).
    if (m_heard.started && g.picVictory.visible && !m_heard.victory)
        news.ending = descriptions::ofPicture(QStringLiteral("picVictory"));
    if (m_heard.started && g.picGameOver.visible && !m_heard.defeat)
        news.ending = descriptions::ofPicture(QStringLiteral("picGameOver"));
    m_heard.victory = g.picVictory.visible;
    m_heard.defeat = g.picGameOver.visible;
    news.bombStarted = m_heard.started && g.tmrNuke.enabled && !m_heard.bomb;
    m_heard.bomb = g.tmrNuke.enabled;
    number(4, g.picPirat.visible, QString(), pirateHits(g));

    m_heard.started = true;
    return news;
}

} // namespace world
