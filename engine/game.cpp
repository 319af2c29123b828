#include "game.h"

#include "checkpoint.h"
#include "story.h"

#include <gauge/gameinstances.h>
#include <gauge/roundhalfeven.h>

const QString Game::objPlaceholder = QStringLiteral("объект");
const QString Game::actPlaceholder = QStringLiteral("действие");
const QString Game::fightObjPlaceholder = QStringLiteral("куда бить/стрелять");
const QString Game::fightActPlaceholder = QStringLiteral("чем бить/стрелять");

namespace {

void setUpGauge(bkCProgModel& gauge, const char* name, int width, int height)
{
    // The stored settings of the four gauges never change; build them once.
    static const QVariantMap settings[] = {
        gameGaugeSettings(QStringLiteral("prgHealth")), gameGaugeSettings(QStringLiteral("prgStrong")),
        gameGaugeSettings(QStringLiteral("prgMHealth")), gameGaugeSettings(QStringLiteral("prgBoss")),
    };
    static const char* const names[] = {"prgHealth", "prgStrong", "prgMHealth", "prgBoss"};
    for (int i = 0; i < 4; ++i)
        if (qstrcmp(name, names[i]) == 0)
            gauge.load(settings[i]);
    gauge.resize(width, height, width, height);
}

} // namespace

Game::Game(RandomSource& random, CheckpointStore& store, QObject* parent)
    : QObject(parent), m_random(random), m_store(store)
{
    cmbObj.text = objPlaceholder;
    cmbExe.text = actPlaceholder;
    setUpGauge(prgHealth, "prgHealth", 65, 57);
    setUpGauge(prgStrong, "prgStrong", 65, 57);
    setUpGauge(prgMHealth, "prgMHealth", 33, 33);
    setUpGauge(prgBoss, "prgBoss", 33, 33);
}

bool Game::fightShown() const
{
    return picMutant.visible || picBoss.visible || picPirat.visible;
}

// The combo boxes' change handler: any text that was not picked from the
// list is replaced by the placeholder of the current fight state. Its own
// setting does not call it again.
void Game::setComboText(ComboBox& box, const QString& text, bool objects)
{
    if (box.text == text)
        return; // no change, so no change notification
    if (objects)
        box.text = fightShown() ? fightObjPlaceholder : objPlaceholder;
    else
        box.text = fightShown() ? fightActPlaceholder : actPlaceholder;
}

void Game::setObjects(const QStringList& items, const QString& text)
{
    cmbObj.items = items;
    // Clearing a list empties its text, which is a change of its own, so
    // the guard always answers a refill.
    cmbObj.text.clear();
    setComboText(cmbObj, text, true);
}

void Game::setActions(const QStringList& items, const QString& text)
{
    cmbExe.items = items;
    cmbExe.text.clear();
    setComboText(cmbExe, text, false);
}

void Game::reply(const QStringList& paragraphsTopFirst)
{
    if (paragraphsTopFirst.isEmpty())
        return;
    entry(paragraphsTopFirst.last());
    for (qsizetype i = paragraphsTopFirst.size() - 2; i >= 0; --i)
        top(paragraphsTopFirst.at(i));
}

void Game::noExe()
{
    entry(QStringLiteral("Это действие недопустимо."));
}

qint16 Game::roll(int scale)
{
    return qint16(roundHalfEven(double(scale) * rnd()));
}

int Game::Uron()
{
    hitRoll = roll(10);
    return hitRoll;
}

bool Game::chooseObj(const QString& item)
{
    if (!cmbObj.enabled || !cmbObj.items.contains(item))
        return false;
    cmbObj.text = item;
    emit changed();
    return true;
}

bool Game::chooseAct(const QString& item)
{
    if (!cmbExe.enabled || !cmbExe.items.contains(item))
        return false;
    cmbExe.text = item;
    emit changed();
    return true;
}

bool Game::typeObj(const QString& text)
{
    if (!cmbObj.enabled)
        return false;
    setComboText(cmbObj, text, true);
    emit changed();
    return true;
}

bool Game::typeAct(const QString& text)
{
    if (!cmbExe.enabled)
        return false;
    setComboText(cmbExe, text, false);
    emit changed();
    return true;
}

// The chain's guards, in the chain's order. Each is read when its block is
// reached, so a block that moves the hero lets a later block act at once.
bool Game::blockGuard(int index) const
{
    static const QString floor1 = QStringLiteral("1 этаж"), cell = QStringLiteral("камера"),
                         floor2 = QStringLiteral("2 этаж"), surveillance = QStringLiteral("наблюдение"),
                         niche = QStringLiteral("ниша"), floor3 = QStringLiteral("3 этаж"),
                         laboratory = QStringLiteral("лаборатория"), office = QStringLiteral("кабинет"),
                         hangar = QStringLiteral("ангар"), space = QStringLiteral("космос");
    switch (index + 1) {
    case 1: return lblPlace == floor1 || lblPlace == cell;
    case 2: return lblPlace == floor2;
    case 3: return lblPlace == surveillance;
    case 4: return lblPlace == niche;
    case 5: return lblPlace == floor3;   // the corridor
    case 6: return picMutant.visible;    // the mutant fight
    case 7: return lblPlace == floor3;   // approach to the laboratory
    case 8: return lblPlace == laboratory;
    case 9: return lblPlace == floor3;   // the portal
    case 10: return picBoss.visible;     // the fight with the general
    case 11: return lblPlace == office;
    case 12: return lblPlace == hangar;
    case 13: return lblPlace == space;
    }
    return false;
}

void Game::setBlock(int order, Block block)
{
    if (order >= 1 && order <= blockCount)
        m_blocks[std::size_t(order - 1)] = std::move(block);
}

void Game::clickExe()
{
    if (!cmdExe.enabled)
        return;
    emit logFocusRequested();
    m_commandEnded = false;
    for (int i = 0; i < blockCount && !m_commandEnded; ++i) {
        if (blockGuard(i) && m_blocks[std::size_t(i)])
            m_blocks[std::size_t(i)](*this);
    }
    m_commandEnded = false;
    if (m_rankUpdate)
        m_rankUpdate(*this);
    emit changed();
}

void Game::clickSave()
{
    if (!cmdSave.enabled)
        return;
    checkpointSave(*this);
    emit changed();
}

void Game::clickLoad()
{
    if (!cmdLoad.enabled)
        return;
    checkpointLoad(*this);
    emit changed();
}

// One tick of the bomb animation: frames 1, 2, 3 in turn; since the counter
// starts at 0 the first tick of a game shows frame 2. Frame 0 is never shown
// and the counter is never reset.
void Game::tickNuke()
{
    if (!tmrNuke.enabled)
        return;
    nukeFrame = qint16(nukeFrame + 1);
    if (nukeFrame == 0)
        picNukeImage = 1;
    if (nukeFrame == 1)
        picNukeImage = 2;
    if (nukeFrame == 2) {
        picNukeImage = 3;
        nukeFrame = -1;
    }
    emit changed();
}

void Game::Form_Load()
{
    replaceLog(story::prologue());
    setPicture(QStringLiteral("imgKamera"));
    setObjects({QStringLiteral("картофелина"), QStringLiteral("охранник"),
                QStringLiteral("переключатель"), QStringLiteral("портал")});
    setActions({QStringLiteral("бросить"), QStringLiteral("зайти"), QStringLiteral("нажать"),
                QStringLiteral("осмотреть"), QStringLiteral("убить")});
    mutantHealth = 100;
    emit changed();
}
