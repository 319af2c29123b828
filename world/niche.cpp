// The niche behind the disc rack: one move decides. Tricking the workers gets
// the hero back to the second floor; running out or attacking gets him shot.

#include "blocks.h"
#include "words.h"
#include "endings.h"

#include <engine/game.h>

namespace world {

namespace {

// Both passages are listed top line first, so the last event comes first.

const QStringList kShooting = {
    QStringLiteral("- Есть!"),
    QStringLiteral("- Выполнять!"),
    QStringLiteral("- Так точно!"),
    QStringLiteral("- Отставить разговоры! Он был храбрым, отважным воином. Берите с него "
                   "пример!"),
    QStringLiteral("- Но он ведь даже не человек!"),
    QStringLiteral("- В ускоритель. Тоже со всеми почестями."),
    QStringLiteral("- А с этим что делать?"),
    QStringLiteral("- Все трупы - в ускоритель, со всеми почестями!"),
    QStringLiteral("Генерал левой рукой выхватил из кобуры старый магнум и выстрелил не "
                   "целясь. Пуля угодила в броню на голове Гракса и сбила его с ног, "
                   "следующая попала в горло."),
    QStringLiteral("Гракс бежал по коридору и вдруг увидел, как впереди из портала выходит "
                   "генерал, а за ним человек пять с импульсными винтовками."),
    QStringLiteral("Гракс бросился к выходу и, не глядя, застрелил наблюдавшего за мониторами "
                   "солдата. Второй успел нажать коленом кнопку тревоги под столом, прежде "
                   "чем его постигла та же участь."),
};

// Read from its end, it runs: the hero listens to the two cadets, drops a disc box, ties up first
// one cadet and then the other, the general appears on the monitor, and the hero slips out when
// the monitor switches.
const QStringList kTrick = {
    QStringLiteral("Гракс дождался, пока монитор переключится, и выбежал за дверь."),
    QStringLiteral("Тут же на мониторе появился генерал и гневно спросил, неужели они до сих "
                   "пор не явились."),
    QStringLiteral("Договорить он не успел: Гракс связал его, заткнул ему рот тряпкой ещё "
                   "грязнее первой, а потом привязал курсантов друг к другу, чтобы они не могли "
                   "и пошевелиться."),
    QStringLiteral("- Да нет тут никакого фонарика... Помо..."),
    QStringLiteral("Подошёл второй:"),
    QStringLiteral("Гракс набросился на курсанта, одной рукой зажал ему рот, другой, как учили "
                   "на родине, стянул пленнику руки и ноги, а в зубы сунул грязную тряпку, "
                   "брошенную работниками в нишу."),
    QStringLiteral("- Эй, принеси фонарик!"),
    QStringLiteral("Пришелец присел в тёмном углу и стал ждать солдата."),
    QStringLiteral("- Кажется, что-то упало. Пойду посмотрю."),
    QStringLiteral("- Что это было?"),
    QStringLiteral("В Граксе проснулась жалость. Он уронил на пол коробку от диска и тем "
                   "привлёк внимание первого курсанта:"),
    QStringLiteral("- Обязательно позову!"),
    QStringLiteral("- На свадьбу-то позовёшь?"),
    QStringLiteral("- Я вот тоже, как домой прилечу, жениться собираюсь."),
    QStringLiteral("- Пять месяцев."),
    QStringLiteral("- А сколько ей?"),
    QStringLiteral("- Ещё как скучаю. Дома дочурка маленькая и жена ждут."),
    QStringLiteral("- А по дому не скучаешь?"),
    QStringLiteral("- Тогда я как раз буду дома. С тех пор как привезли пришельца, у меня "
                   "неделя работы, потом три дня отдыха."),
    QStringLiteral("- Да, ровно через неделю."),
    QStringLiteral("- Конечно, жди. Кленовая улица, дом двенадцать, квартира сорок. А это точно "
                   "через неделю?"),
    QStringLiteral("- Слушай, меня через неделю со службы отпускают. Можно я у тебя дома "
                   "самолёт подожду?"),
    QStringLiteral("Гракс решил подслушать, о чём говорят двое курсантов:"),
};

} // namespace

// Answers only the chosen object and action: of the six pairs of door or workers with run out,
// trick or kill, running out the door and killing the workers lead to the shooting and game over,
// tricking the workers sends him back to the second floor, and the other three go to noExe.
void nicheBlock(Game& g)
{
    if (g.objIs(QStringLiteral("дверь")) && g.actIs(QStringLiteral("выбежать"))) {
        g.reply(kShooting);
        // The same shooting passage and ending serve both fatal pairs.
        Game_Over(g);
    }
    // The door cannot be tricked or killed and the workers cannot be run out on; these pairs are
    // handed to noExe instead of getting a reply from this file.
    if (g.objIs(QStringLiteral("дверь")) && g.actIs(QStringLiteral("обмануть")))
        g.noExe();
    if (g.objIs(QStringLiteral("дверь")) && g.actIs(QStringLiteral("убить")))
        g.noExe();
    if (g.objIs(QStringLiteral("работники")) && g.actIs(QStringLiteral("выбежать")))
        g.noExe();
    if (g.objIs(QStringLiteral("работники")) && g.actIs(QStringLiteral("обмануть"))) {
        // The reply is given first, then the scene changes to the second floor.
        g.reply(kTrick);
        // Back to the second floor; the save button stays off until the
        // third floor.
        enter(g, scene::floor2WorkersFooled);
        // Set after the scene change; anything that tests workersFooled sees it only once this
        // pair has been answered.
        g.workersFooled = true;
    }
    if (g.objIs(QStringLiteral("работники")) && g.actIs(QStringLiteral("убить"))) {
        // Attacking the workers gets the same shooting passage as running out the door, and the
        // same game over.
        g.reply(kShooting);
        Game_Over(g);
    }
}

} // namespace world
