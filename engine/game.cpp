#include "game.h"

#include <cmath>

Game::Game(RandomSource& random, CheckpointStore& store, QObject* parent)
    : QObject(parent), m_random(random), m_store(store)
{
    cmbObj.text = objPlaceholder;
    cmbExe.text = actPlaceholder;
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
    // The default rounding mode, which nothing changes, is ties to even.
    return qint16(std::lrint(double(scale) * rnd()));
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

void Game::addBlock(Guard guard, Block block)
{
    m_chain.push_back({std::move(guard), std::move(block)});
}

void Game::clickExe()
{
    if (!cmdExe.enabled)
        return;
    emit logFocusRequested();
    m_commandEnded = false;
    // By index: a block may not add blocks, but the guards are read anew
    // as each is reached.
    for (std::size_t i = 0; i < m_chain.size() && !m_commandEnded; ++i) {
        const Link& link = m_chain[i];
        if (link.guard(*this) && link.block)
            link.block(*this);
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
    if (m_save)
        m_save(*this);
    emit changed();
}

void Game::clickLoad()
{
    if (!cmdLoad.enabled)
        return;
    if (m_load)
        m_load(*this);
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
