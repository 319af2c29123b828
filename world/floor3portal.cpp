// The third floor after the laboratory, with the base on nuclear alert:
// taking the portal at once is death; hiding behind it lets the garrison
// leave and brings the hero to the general's open office.

#include "blocks.h"
#include "words.h"
#include "endings.h"

#include <engine/game.h>

namespace world {

namespace {

// Top line first.
const QStringList kIntoTheSquads = {
    QStringLiteral("На четвёртом уровне уже собрались несколько боевых групп, а ближе всех к "
                   "порталу стояли сапёры. Гракс первым делом раскидал их, но по команде "
                   "первый отряд - лучший на базе - открыл огонь из импульсных винтовок, и "
                   "устоять пришелец уже не смог."),
    QStringLiteral("Гракс зашёл в портал и опять, с помощью карты и глаза отправился на "
                   "следующий этаж."),
};

// The hiding story, top line first, with the two lines that depend on the
// pistol left out: the general's welcome (index 0) and his order (index 3).
QStringList hidingStory(const QString& welcome, const QString& order)
{
    return {
        welcome,
        QStringLiteral("Гракс сидел в укрытии и раздумывал, что делать дальше, как вдруг "
                       "раздался рёв «Феникса». Тогда пришелец поднялся на четвёртый уровень."),
        QStringLiteral("Сапёры с грохотом побежали к порталу и телепортировались."),
        order,
        QStringLiteral("- Бомба лишилась предохранителя - оранжевого кристалла пришельца. Мы "
                       "пытались отключить питание, но она работает от какого-то другого "
                       "источника. Индикаторы побежали быстрее. Пора уносить ноги!"),
        QStringLiteral("Сапёры прошли в лабораторию и принялись за механизм бомбы. Не прошло и "
                       "минуты, как они доложили генералу по внутренней связи:"),
        QStringLiteral("Гракс быстро спрятался за порталом и почти в ту же секунду в портале "
                       "показались троё сапёров."),
    };
}

const QString kOfficeOpen = QStringLiteral(
    "Гракс сразу заметил, что кабинет генерала открыт, и направился прямо туда. Генерал "
    "достал лазерный пистолет и ");
const QString kShootout = kOfficeOpen + QStringLiteral(
    "не спеша выстрелил в пришельца, но тот увернулся и ответил тем же. Началась перестрелка.");
const QString kShotDown = kOfficeOpen + QStringLiteral("не спеша застрелил пришельца.");

const QString kOrder = QStringLiteral(
    "- Всем немедленно подняться наверх! - приказал генерал. - Бегом в ангар и занять места в "
    "«Фениксе». Меня не ждать: здесь осталось ещё одно дело, а до нашей базы я доберусь на "
    "личном истребителе. ");

} // namespace

void portalBlock(Game& g)
{
    if (g.objIs(QStringLiteral("портал"))) {
        if (g.actIs(QStringLiteral("зайти"))) {
            g.reply(kIntoTheSquads);
            g.setPlace(place::floor4);
            Game_Over(g);
        }
        if (g.actIs(QStringLiteral("спрятаться"))) {
            if (g.hasPistol) {
                g.reply(hidingStory(kShootout, kOrder + QStringLiteral("Наше стальное братство непобедимо!")));
                g.tmrNuke.interval = 100;
                g.picGame.visible = false;
                g.picBoss.visible = true;
                // The general's picture is already up, so the guard shows
                // the fight placeholders; his first turn follows at once.
                enter(g, scene::generalFight);
            } else {
                g.reply(hidingStory(kShotDown, kOrder + QStringLiteral("Удачи!")));
                g.setPlace(place::floor4);
                g.tmrNuke.interval = 100;
                Game_Over(g);
            }
        }
    }
}

} // namespace world
