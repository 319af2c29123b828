// The cell and the first floor: one block for both places; the cases tell
// them apart by the place caption where it matters.

#include "blocks.h"
#include "rules.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

// ---- replies ------------------------------------------------------------

constexpr Text kSwitchTooFar{"", "Гракс слишком далеко от переключателя."};
// The reply to pressing the switch after the cell was opened and closed again, while the second
// guard is still alive.
constexpr Text kSwitchGreenWarning{"",
    "Если охранник заметит зелёный огонёк, то он тут же нажмёт на \"тревогу\"."};
// The press that closes the cell again once the potato has opened it; it is the only press that
// sets cellClosed.
constexpr Text kSwitchPressed{"",
    "Гракс протянул руку и осторожно нажал на красную кнопку. Кнопка загорелась, и решётки "
    "поползли вниз так же медленно, как до этого поднимались."};
// The reply to pressing the switch while the cell has not been opened yet.
constexpr Text kSwitchOutOfReach{"", "Из-за решётки нельзя достать до переключателя."};
// Examining the switch shows red while the cell was never opened, green while it is open, and red
// again once it is closed. Closing needs the cell to be open first, so the first row covers the
// closed-but-never-opened case that cannot happen.
constexpr Text kSwitchRed{"", "На выключателе две кнопки. Сейчас светится красная."};
constexpr Text kSwitchGreen{"", "На выключателе две кнопки. Сейчас светится зелёная."};

// The second part of the throw's reply; kPotatoThrown comes before it in the row.
constexpr Text kPotatoHit{"",
    "На преключателе загорелась зелёная кнопка и решётки медленно поднялись."};
constexpr Text kPotatoThrown{"",
    "Гракс бросил картофелину сквозь решётку прямо в переключатель."};
// The same look at any time, whatever the state of the cell.
constexpr Text kPotatoLook{"",
    "Полусгнившая картофелина. На планете Гракса картофель тоже выращивают. Эта ещё "
    "достаточно твёрдая, чтобы как следует ею ударить, - жаль только, что охранник уже "
    "отошёл."};

// Examining the guard gives this in both places, with no condition.
constexpr Text kGuardLook{"",
    "У охранника фуражка засунута под погон, верхняя пуговица кителя расстёгнута - служака "
    "из него никудышный. Гракс видит: обмануть такого ничего не стоит."};
// Only on the first floor with both guards dead; from the cell a kill gets kPowersLost instead.
constexpr Text kNobodyLeft{"", "Тут больше убивать некого."};
// The second guard can be killed only after the first, so guard2Dead also means guard1Dead.
// Killing him moves the scene to floor1GuardsDead.
constexpr Text kSecondGuardKilled{"",
    "Гракс подскочил ко второму охраннику так быстро, что тот даже не понял, что происходит. "
    "Одним ударом кулака пришелец снёс ему голову."};
// The last of the three parts of the first guard's death, after kLampBroken and kLampCurse.
constexpr Text kLampKill{"",
    "Ворча и ругаясь, охранник подошёл к лампе и принялся её выкручивать, не замечая "
    "Гракса, притаившегося прямо у него под ногами. Стоило охраннику отвернуться, как "
    "Гракс вонзил когти ему в череп."};
constexpr Text kLampCurse{"",
    "- Чёртова лампа! Опять на моём дежурстве перегорела! Щас... выкручу..."};
// The first of three parts. This kill happens only once the cell is closed again, so the guard
// never sees the green light.
constexpr Text kLampBroken{"",
    "Гракс разбил лампу на стене и присел в получившейся тьме. Погасшая лампа привлекла "
    "охранника."};
// An attempt on the first floor while the cell still stands open and the first guard is alive.
constexpr Text kCloseCellFirst{"",
    "Сначала надо было закрыть камеру, так как заметя зелёный огонёк переключателя охранник "
    "объявит тревогу."};
// Any attempt to kill from inside the cell.
constexpr Text kPowersLost{"",
    "Экстрасенсорные способности Гракса почти утрачены: без жёлтого кристалла он не может ни "
    "на кого воздействовать на расстоянии - лишь считывать то, что происходит вокруг."};

// hasPistol marks the corpses as searched, so every look after the first gives this.
constexpr Text kCorpsesEmpty{"", "У этих трупов больше нечего взять."};
// Searching sets both hasPistol and hasCard. The eye named here has no flag of its own, and the
// portal checks only hasCard.
constexpr Text kCorpsesSearched{"",
    "В карманах первого охранника Гракс нашёл карту доступа, а из кобуры забрал пистолет "
    "вместе с батареей к нему. У второго ничего не оказалось, но Гракс помнил, что одной "
    "карты мало - сканер проверяет ещё и сетчатку глаза. Поэтому он вырвал у второго "
    "трупа глаз: без него дальше по базе не пройти."};

// The third part of going through the portal, after kPortalCard and kPortalInnerSight. The row
// then enters the floor2 scene.
constexpr Text kPortalHide{"",
    "Гракс как раз заметил камеру наблюдения и присел за портал, дабы себя не обнаруживать."};
constexpr Text kPortalInnerSight{"",
    "Выйдя на втором этаже, Гракс ощупал его внутренним зрением и нашёл охранника и комнату - "
    "комнату видеонаблюдения. Ещё вчера он слышал, что завтра на первых трёх этажах "
    "начнут ставить камеры."};
// The first part of going through the portal; it needs the first floor and hasCard.
constexpr Text kPortalCard{"",
    "Гракс вставил карту в порт и поднёс к сканеру глаз охранника. Через несколько секунд "
    "портал засветился белым. Гракс забрал карту, спрятал её вместе с глазом во "
    "внутренний карман своей формы - формы американского солдата образца 2021 года - и шагнул "
    "в портал."};
// The second guard is dead but the corpses have not been searched, so there is no card yet.
constexpr Text kPortalOff{"",
    "Портал не включен. Для того, чтобы его включить нужно пройти идентификацию по сетчатке "
    "глаза и вставить карту."};
// The second guard is alive; this row comes last of the first-floor portal rows.
constexpr Text kPortalGuarded{"", "Портал охраняет второй охранник."};
constexpr Text kPortalLook{"",
    "Отличный портал, но перемещать может только на следующий этаж, то ли мощи не хватает, "
    "то ли для лучшего контроля."};

using namespace obj;
using namespace act;

// Compares the address of the place, not its words. cellBlock serves both the cell and the first
// floor, so the guard and portal rows use these checks to tell the two apart.
bool onFloor1(const Game& g) { return g.place() == &place::floor1; }
bool inCell(const Game& g) { return g.place() == &place::cell; }

// Rows are keyed by object and action, and no() rows decline the pair. Within one pair, a narrower
// condition comes before the broader one it falls inside. For example, a switch press with the
// cell opened, closed and the second guard dead comes before the row that needs only opened and
// closed. Reordering the rows changes which reply a state gets.
const Rule kRules[] = {
    no(switch_, throw_),
    no(switch_, goIn),
    {switch_, press, WHEN(g.cellOpened && g.cellClosed && g.guard2Dead), {kSwitchTooFar}},
    {switch_, press, WHEN(g.cellOpened && g.cellClosed), {kSwitchGreenWarning}},
    {switch_, press, WHEN(g.cellOpened), {kSwitchPressed}, THEN(g.cellClosed = true)},
    {switch_, press, always, {kSwitchOutOfReach}},
    {switch_, examine, WHEN(!g.cellClosed && !g.cellOpened), {kSwitchRed}},
    {switch_, examine, WHEN(!g.cellClosed), {kSwitchGreen}},
    {switch_, examine, WHEN(g.cellOpened), {kSwitchRed}},
    no(switch_, kill),

    {potato, throw_, WHEN(!g.cellOpened), {kPotatoThrown, kPotatoHit}, THEN(
        g.cellOpened = true;
        g.setRank(rank::crook);
        // The object list shows its placeholder, so the later rows of this
        // press find nothing; the picture and actions stay.
        enter(g, scene::floor1))},
    no(potato, goIn),
    no(potato, press),
    {potato, examine, always, {kPotatoLook}},
    no(potato, kill),

    no(guard, throw_),
    no(guard, goIn),
    no(guard, press),
    {guard, examine, always, {kGuardLook}},
    {guard, kill, WHEN(onFloor1(g) && g.guard1Dead && g.guard2Dead), {kNobodyLeft}},
    {guard, kill, WHEN(onFloor1(g) && g.guard1Dead), {kSecondGuardKilled}, THEN(
        g.guard2Dead = true;
        ++g.kills;
        enter(g, scene::floor1GuardsDead))},
    {guard, kill, WHEN(onFloor1(g) && g.cellClosed), {kLampBroken, kLampCurse, kLampKill}, THEN(
        g.guard1Dead = true;
        ++g.kills)},
    {guard, kill, WHEN(onFloor1(g)), {kCloseCellFirst}},
    {guard, kill, WHEN(inCell(g)), {kPowersLost}},

    no(corpse, throw_),
    no(corpse, goIn),
    no(corpse, press),
    no(corpse, kill),
    {corpse, examine, WHEN(g.hasPistol), {kCorpsesEmpty}},
    {corpse, examine, always, {kCorpsesSearched}, THEN(
        g.hasPistol = true;
        g.hasCard = true)},

    no(portal, throw_),
    {portal, goIn, WHEN(onFloor1(g) && g.hasCard), {kPortalCard, kPortalInnerSight, kPortalHide}, THEN(
        enter(g, scene::floor2))},
    {portal, goIn, WHEN(onFloor1(g) && g.guard2Dead), {kPortalOff}},
    {portal, goIn, WHEN(onFloor1(g)), {kPortalGuarded}},
    no(portal, goIn, WHEN(inCell(g))),
    no(portal, press),
    {portal, examine, always, {kPortalLook}},
    no(portal, kill),
};

} // namespace

// Both the cell and the first floor answer from the same table.
void cellBlock(Game& g)
{
    answer(g, kRules);
}

} // namespace world
