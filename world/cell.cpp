// The cell and the first floor: one block for both places; the cases tell
// them apart by the place caption where it matters.

#include "blocks.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

// ---- replies ------------------------------------------------------------

const QString kSwitchTooFar = QStringLiteral("Гракс слишком далеко от переключателя.");
const QString kSwitchGreenWarning = QStringLiteral(
    "Если охранник заметит зелёный огонёк, то он тут же нажмёт на \"тревогу\".");
const QString kSwitchPressed = QStringLiteral(
    "Гракс протянул руку и осторожно нажал на красную кнопку. Кнопка загорелась, и решётки "
    "поползли вниз так же медленно, как до этого поднимались.");
const QString kSwitchOutOfReach = QStringLiteral("Из-за решётки нельзя достать до переключателя.");
const QString kSwitchRed = QStringLiteral("На выключателе две кнопки. Сейчас светится красная.");
const QString kSwitchGreen = QStringLiteral("На выключателе две кнопки. Сейчас светится зелёная.");

const QString kPotatoHit = QStringLiteral(
    "На преключателе загорелась зелёная кнопка и решётки медленно поднялись.");
const QString kPotatoThrown = QStringLiteral(
    "Гракс бросил картофелину сквозь решётку прямо в переключатель.");
const QString kPotatoLook = QStringLiteral(
    "Полусгнившая картофелина. На планете Гракса картофель тоже выращивают. Эта ещё "
    "достаточно твёрдая, чтобы как следует ею ударить, - жаль только, что охранник уже "
    "отошёл.");

const QString kGuardLook = QStringLiteral(
    "У охранника фуражка засунута под погон, верхняя пуговица кителя расстёгнута - служака "
    "из него никудышный. Гракс видит: обмануть такого ничего не стоит.");
const QString kNobodyLeft = QStringLiteral("Тут больше убивать некого.");
const QString kSecondGuardKilled = QStringLiteral(
    "Гракс подскочил ко второму охраннику так быстро, что тот даже не понял, что происходит. "
    "Одним ударом кулака пришелец снёс ему голову.");
const QString kLampKill = QStringLiteral(
    "Ворча и ругаясь, охранник подошёл к лампе и принялся её выкручивать, не замечая "
    "Гракса, притаившегося прямо у него под ногами. Стоило охраннику отвернуться, как "
    "Гракс вонзил когти ему в череп.");
const QString kLampCurse = QStringLiteral(
    "- Чёртова лампа! Опять на моём дежурстве перегорела! Щас... выкручу...");
const QString kLampBroken = QStringLiteral(
    "Гракс разбил лампу на стене и присел в получившейся тьме. Погасшая лампа привлекла "
    "охранника.");
const QString kCloseCellFirst = QStringLiteral(
    "Сначала надо было закрыть камеру, так как заметя зелёный огонёк переключателя охранник "
    "объявит тревогу.");
const QString kPowersLost = QStringLiteral(
    "Экстрасенсорные способности Гракса почти утрачены: без жёлтого кристалла он не может ни "
    "на кого воздействовать на расстоянии - лишь считывать то, что происходит вокруг.");

const QString kCorpsesEmpty = QStringLiteral("У этих трупов больше нечего взять.");
const QString kCorpsesSearched = QStringLiteral(
    "В карманах первого охранника Гракс нашёл карту доступа, а из кобуры забрал пистолет "
    "вместе с батареей к нему. У второго ничего не оказалось, но Гракс помнил, что одной "
    "карты мало - сканер проверяет ещё и сетчатку глаза. Поэтому он вырвал у второго "
    "трупа глаз: без него дальше по базе не пройти.");

const QString kPortalHide = QStringLiteral(
    "Гракс как раз заметил камеру наблюдения и присел за портал, дабы себя не обнаруживать.");
const QString kPortalInnerSight = QStringLiteral(
    "Выйдя на втором этаже, Гракс ощупал его внутренним зрением и нашёл охранника и комнату - "
    "комнату видео-наблюдения. Ещё вчера он слышал, что завтра на первых трёх этажах "
    "начнут ставить камеры.");
const QString kPortalCard = QStringLiteral(
    "Гракс вставил карту в порт и поднёс к сканеру глаз охранника. Через несколько секунд "
    "портал засветился белым. Гракс забрал карту, спрятал её вместе с глазом во "
    "внутренний карман своей формы - формы американского солдата образца 2021 года - и шагнул "
    "в портал.");
const QString kPortalOff = QStringLiteral(
    "Портал не включен. Для того, чтобы его включить нужно пройти идентификацию по сетчатке "
    "глаза и вставить карту.");
const QString kPortalGuarded = QStringLiteral("Портал охраняет второй охранник.");
const QString kPortalLook = QStringLiteral(
    "Отличный портал, но перемещать может только на следующий этаж, то ли мощи не хватает, "
    "то ли для лучшего контроля.");

} // namespace

void cellBlock(Game& g)
{
    if (g.objIs(QStringLiteral("переключатель"))) {
        if (g.actIs(QStringLiteral("бросить")))
            g.noExe();
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("нажать"))) {
            if (g.cellOpened && g.cellClosed && g.guard2Dead) {
                g.entry(kSwitchTooFar);
            } else if (g.cellOpened && g.cellClosed && !g.guard2Dead) {
                g.entry(kSwitchGreenWarning);
            } else if (g.cellOpened && !g.cellClosed) {
                g.entry(kSwitchPressed);
                g.cellClosed = true;
            } else {
                g.entry(kSwitchOutOfReach);
            }
        }
        if (g.actIs(QStringLiteral("осмотреть"))) {
            // Two separate tests; at most one answers.
            if (!g.cellClosed) {
                if (!g.cellOpened)
                    g.entry(kSwitchRed);
                else
                    g.entry(kSwitchGreen);
            }
            if (g.cellClosed && g.cellOpened)
                g.entry(kSwitchRed);
        }
        if (g.actIs(QStringLiteral("убить")))
            g.noExe();
    }

    if (g.objIs(QStringLiteral("картофелина"))) {
        if (g.actIs(QStringLiteral("бросить"))) {
            if (!g.cellOpened) {
                g.reply({kPotatoHit, kPotatoThrown});
                g.cellOpened = true;
                g.setRank(rank::crook);
                // The object text becomes "объект", so the later object tests
                // of this click find nothing; the picture and actions stay.
                enter(g, scene::floor1);
            }
        }
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("нажать")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kPotatoLook);
        if (g.actIs(QStringLiteral("убить")))
            g.noExe();
    }

    if (g.objIs(QStringLiteral("охранник"))) {
        if (g.actIs(QStringLiteral("бросить")))
            g.noExe();
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("нажать")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kGuardLook);
        if (g.actIs(QStringLiteral("убить"))) {
            if (g.place() == place::floor1) {
                if (g.guard1Dead && g.guard2Dead) {
                    g.entry(kNobodyLeft);
                } else if (g.guard1Dead && !g.guard2Dead) {
                    g.entry(kSecondGuardKilled);
                    g.guard2Dead = true;
                    ++g.kills;
                    enter(g, scene::floor1GuardsDead);
                } else if (!g.guard1Dead && g.cellClosed) {
                    g.reply({kLampKill, kLampCurse, kLampBroken});
                    g.guard1Dead = true;
                    ++g.kills;
                } else {
                    g.entry(kCloseCellFirst);
                }
            } else if (g.place() == place::cell) {
                g.entry(kPowersLost);
            }
        }
    }

    if (g.objIs(QStringLiteral("труп"))) {
        if (g.actIs(QStringLiteral("бросить")))
            g.noExe();
        if (g.actIs(QStringLiteral("зайти")))
            g.noExe();
        if (g.actIs(QStringLiteral("нажать")))
            g.noExe();
        if (g.actIs(QStringLiteral("убить")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть"))) {
            if (g.hasPistol) {
                g.entry(kCorpsesEmpty);
            } else {
                g.entry(kCorpsesSearched);
                g.hasPistol = true;
                g.hasCard = true;
            }
        }
    }

    if (g.objIs(QStringLiteral("портал"))) {
        if (g.actIs(QStringLiteral("бросить")))
            g.noExe();
        if (g.actIs(QStringLiteral("зайти"))) {
            if (g.place() == place::floor1) {
                if (g.hasCard) {
                    g.reply({kPortalHide, kPortalInnerSight, kPortalCard});
                    enter(g, scene::floor2);
                } else if (g.guard2Dead) {
                    g.entry(kPortalOff);
                } else {
                    g.entry(kPortalGuarded);
                }
            }
            // A separate test: after the move above the place is no longer
            // the cell.
            if (g.place() == place::cell)
                g.noExe();
        }
        if (g.actIs(QStringLiteral("нажать")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kPortalLook);
        if (g.actIs(QStringLiteral("убить")))
            g.noExe();
    }
}

} // namespace world
