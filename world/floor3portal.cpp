// The third floor after the laboratory, with the base on nuclear alert:
// taking the portal at once is death; hiding behind it lets the garrison
// leave and brings the hero to the general's open office.

#include "blocks.h"
#include "endings.h"
#include "rules.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

constexpr Text kIntoTheSquads[] = {
    {"", "Гракс зашёл в портал и опять, с помощью карты и глаза отправился на "
         "следующий этаж."},
    {"", "На четвёртом уровне уже собрались несколько боевых групп, а ближе всех к "
         "порталу стояли сапёры. Гракс первым делом раскидал их, но по команде "
         "первый отряд - лучший на базе - открыл огонь из импульсных винтовок, и "
         "устоять пришелец уже не смог."},
};

// The hiding story is told in two ways; they differ in the general's order
// to his men and in his welcome, which depend on the pistol.
constexpr Text kHidden{"", "Гракс быстро спрятался за порталом и почти в ту же секунду в портале "
                           "показались троё сапёров."};
constexpr Text kSappers{"", "Сапёры прошли в лабораторию и принялись за механизм бомбы. Не прошло и "
                            "минуты, как они доложили генералу по внутренней связи:"};
constexpr Text kReport{"", "- Бомба лишилась предохранителя - оранжевого кристалла пришельца. Мы "
                           "пытались отключить питание, но она работает от какого-то другого "
                           "источника. Индикаторы побежали быстрее. Пора уносить ноги!"};
constexpr Text kOrderArmed{"", "- Всем немедленно подняться наверх! - приказал генерал. - Бегом в ангар и занять "
                               "места в «Фениксе». Меня не ждать: здесь осталось ещё одно дело, а до нашей базы "
                               "я доберусь на личном истребителе. Наше стальное братство непобедимо!"};
constexpr Text kOrderUnarmed{"", "- Всем немедленно подняться наверх! - приказал генерал. - Бегом в ангар и занять "
                                 "места в «Фениксе». Меня не ждать: здесь осталось ещё одно дело, а до нашей базы "
                                 "я доберусь на личном истребителе. Удачи!"};
constexpr Text kSappersGone{"", "Сапёры с грохотом побежали к порталу и телепортировались."};
constexpr Text kPhoenix{"", "Гракс сидел в укрытии и раздумывал, что делать дальше, как вдруг "
                            "раздался рёв «Феникса». Тогда пришелец поднялся на четвёртый уровень."};
constexpr Text kShootout{"", "Гракс сразу заметил, что кабинет генерала открыт, и направился прямо туда. Генерал "
                             "достал лазерный пистолет и не спеша выстрелил в пришельца, но тот увернулся и "
                             "ответил тем же. Началась перестрелка."};
constexpr Text kShotDown{"", "Гракс сразу заметил, что кабинет генерала открыт, и направился прямо туда. Генерал "
                             "достал лазерный пистолет и не спеша застрелил пришельца."};

using namespace obj;
using namespace act;

const Rule kRules[] = {
    {portal, goIn, always, passage(kIntoTheSquads), THEN(
        g.setPlace(place::floor4);
        Game_Over(g))},
    {portal, hide, WHEN(g.hasPistol),
     {kHidden, kSappers, kReport, kOrderArmed, kSappersGone, kPhoenix, kShootout}, THEN(
        g.tmrNuke.interval = 100;
        g.showOnly(g.picBoss);
        // The general's picture is already up, so the guard shows the fight
        // placeholders; his first turn follows at once.
        enter(g, scene::generalFight))},
    {portal, hide, always,
     {kHidden, kSappers, kReport, kOrderUnarmed, kSappersGone, kPhoenix, kShotDown}, THEN(
        g.setPlace(place::floor4);
        g.tmrNuke.interval = 100;
        Game_Over(g))},
};

} // namespace

void portalBlock(Game& g)
{
    answer(g, kRules);
}

} // namespace world
