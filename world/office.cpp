// The general's office after the duel: the corpse with the token, the safe
// and the door to the hangar.

#include "balance.h"
#include "blocks.h"
#include "rules.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

constexpr Text kToTheHangar{"", "Гракс покинул кабинет генерала, прошёл по коридору к порталу и поднялся на следующий "
    "уровень - в ангар. Там он увидел свой истребитель, открыл его издалека с помощью белого "
    "кристалла и спокойно забрался в кабину. Раздвижная крыша ангара так и стояла открытой "
    "с тех пор, как взлетел «Феникс»."};
constexpr Text kSafeHolds{"", "Гракс не мог уйти просто так - его держал тут сейф."};
constexpr Text kDoorLook{"", "Дверь из какого-то очень прочного металла."};
constexpr Text kDoorOpen{"", "Дверь открыта."};
constexpr Text kSafeLook{"", "Сейф с кодовым замком."};
constexpr Text kSafeGuessed{"", "Гракс попробовал набрать пароль, но угадать одиннадцатизначный пароль оказалось ему не "
    "под силу."};
constexpr Text kCorpseEmpty{"", "Там больше нечего не было."};
constexpr Text kCorpseSearched{"", "Гракс осмотрел трупа и нашёл свой белый кристалл и сорвал с генерала металлический жетон "
    "на память."};

// Гракс reads the token, then the safe opens. The stroke groups, one digit
// each, spell the password 31415523421.
constexpr Text kSafeOpens[] = {
    {"", "Гравировка по краю жетона шла неровно: одиннадцать групп из букв «I», от "
                   "одной до пяти в каждой, через пробел - III I IIII I IIIII IIIII II III "
                   "IIII II I. Гракс сразу понял, что это одиннадцатизначный пароль: сколько "
                   "букв в группе, такая и цифра. Слева направо получалось 31415523421. Таким "
                   "хитростям его когда-то учили."},
    {"", "Пришелец ввёл цифры кода и сейф автоматически открылся. В нём не было ничего "
                   "кроме жёлтого кристалла..."},
};

using namespace obj;
using namespace act;

const Rule kRules[] = {
    {door, goIn, WHEN(g.safeOpened), {kToTheHangar}, THEN(
        // From here the gauge is the fighter's condition; the new maximum
        // comes first so that it is not clamped to 100.
        g.prgHealth.setMax(balance::fighterCondition);
        g.prgHealth.setValue(balance::fighterCondition);
        enter(g, scene::hangar))},
    {door, goIn, always, {kSafeHolds}},
    {door, examine, always, {kDoorLook}},
    {door, open_, always, {kDoorOpen}},

    no(safe, goIn),
    {safe, examine, always, {kSafeLook}},
    {safe, open_, WHEN(g.generalSearched), passage(kSafeOpens), THEN(
        g.safeOpened = true;
        g.imgGem6.visible = true)},
    {safe, open_, always, {kSafeGuessed}},

    no(corpse, goIn),
    {corpse, examine, WHEN(g.generalSearched), {kCorpseEmpty}},
    {corpse, examine, always, {kCorpseSearched}, THEN(
        g.generalSearched = true;
        g.imgGem5.visible = true)},
    no(corpse, open_),
};

} // namespace

void officeBlock(Game& g)
{
    answer(g, kRules);
}

} // namespace world
