#include "game.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool ComboBox::holds(const Text* word) const
{
    return std::find(items.begin(), items.end(), word) != items.end();
}

std::vector<std::string_view> ComboBox::shownItems() const
{
    std::vector<std::string_view> out;
    out.reserve(items.size());
    for (const Text* item : items)
        out.push_back(shown(item));
    return out;
}

Game::Game(RandomSource& random, CheckpointStore& store)
    : m_random(random), m_store(store)
{
}

void Game::setPlaceholders(const Placeholders& words)
{
    m_placeholders = words;
    cmbObj.text = words.object;
    cmbExe.text = words.action;
}

bool Game::fightShown() const
{
    return fightPicture() != nullptr;
}

const Shown* Game::fightPicture() const
{
    for (const Shown* fight : {&picMutant, &picBoss, &picPirat})
        if (fight->visible)
            return fight;
    return nullptr;
}

void Game::showOnly(Shown& picture)
{
    for (Shown* frame : {&picGame, &picMutant, &picBoss, &picPirat, &picVictory, &picGameOver})
        frame->visible = frame == &picture;
}

// The lists' change handler: anything that was not picked from the list is
// replaced by the placeholder of the current fight state. Its own setting
// does not call it again.
void Game::setComboText(ComboBox& box, const Text* text, bool objects)
{
    if (box.text == text)
        return; // no change, so no change notification
    if (objects)
        box.text = fightShown() ? m_placeholders.fightObject : m_placeholders.object;
    else
        box.text = fightShown() ? m_placeholders.fightAction : m_placeholders.action;
}

void Game::setObjects(const std::vector<const Text*>& items, const Text* text)
{
    cmbObj.items = items;
    // Clearing a list empties its text, which is a change of its own, so
    // the guard always answers a refill.
    cmbObj.text = nullptr;
    setComboText(cmbObj, text ? text : m_placeholders.object, true);
}

void Game::setActions(const std::vector<const Text*>& items, const Text* text)
{
    cmbExe.items = items;
    cmbExe.text = nullptr;
    setComboText(cmbExe, text ? text : m_placeholders.action, false);
}

std::int16_t Game::roll(int scale)
{
    // The default rounding mode, which nothing changes, is ties to even.
    return std::int16_t(std::lrint(double(scale) * rnd()));
}

int Game::Uron()
{
    hitRoll = roll(10);
    return hitRoll;
}

void Game::done(Operation operation)
{
    m_lastOperation = operation;
    ++m_operationCount;
    changed();
}

bool Game::chooseObj(const Text& item)
{
    if (!cmbObj.enabled || !cmbObj.holds(&item))
        return false;
    cmbObj.text = &item;
    done(Operation::Pick);
    return true;
}

bool Game::chooseAct(const Text& item)
{
    if (!cmbExe.enabled || !cmbExe.holds(&item))
        return false;
    cmbExe.text = &item;
    done(Operation::Pick);
    return true;
}

namespace {
const Text* itemShownAs(const ComboBox& box, std::string_view text)
{
    for (const Text* item : box.items)
        if (shown(item) == text)
            return item;
    return nullptr;
}
} // namespace

bool Game::chooseObj(std::string_view shownItem)
{
    const Text* item = itemShownAs(cmbObj, shownItem);
    return item && chooseObj(*item);
}

bool Game::chooseAct(std::string_view shownItem)
{
    const Text* item = itemShownAs(cmbExe, shownItem);
    return item && chooseAct(*item);
}

// Text that reads as what the list already shows is no change; anything
// else is no item and meets the guard.
void Game::typeInto(ComboBox& box, std::string_view text, bool objects)
{
    if (text != box.shownText())
        setComboText(box, nullptr, objects);
}

bool Game::typeObj(std::string_view text)
{
    if (!cmbObj.enabled)
        return false;
    typeInto(cmbObj, text, true);
    done(Operation::Type);
    return true;
}

bool Game::typeAct(std::string_view text)
{
    if (!cmbExe.enabled)
        return false;
    typeInto(cmbExe, text, false);
    done(Operation::Type);
    return true;
}

void Game::addBlock(const char* name, Guard guard, Block block)
{
    m_chain.push_back({name, std::move(guard), std::move(block)});
}

Game::Link* Game::link(const char* name)
{
    for (Link& link : m_chain)
        if (std::strcmp(link.name, name) == 0)
            return &link;
    return nullptr;
}

void Game::clickExe()
{
    if (!cmdExe.enabled)
        return;
    m_pressLackedObject = !cmbObj.holds(cmbObj.text);
    m_pressLackedAction = !cmbExe.holds(cmbExe.text);
    m_pressFight = fightPicture();
    logFocusRequested();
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
    done(Operation::Press);
}

void Game::clickSave()
{
    if (!cmdSave.enabled)
        return;
    if (m_save)
        m_save(*this);
    done(Operation::Save);
}

void Game::clickLoad()
{
    if (!cmdLoad.enabled)
        return;
    if (m_load)
        m_load(*this);
    done(Operation::Load);
}

// One tick of the bomb animation: frames 1, 2, 3 in turn; since the counter
// starts at 0 the first tick of a game shows frame 2. Frame 0 is never shown
// and the counter is never reset.
void Game::tickNuke()
{
    if (!tmrNuke.enabled)
        return;
    nukeFrame = std::int16_t(nukeFrame + 1);
    if (nukeFrame == 0)
        picNukeImage = 1;
    if (nukeFrame == 1)
        picNukeImage = 2;
    if (nukeFrame == 2) {
        picNukeImage = 3;
        nukeFrame = -1;
    }
    done(Operation::Tick);
}
