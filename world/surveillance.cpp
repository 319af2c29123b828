// The surveillance room of the second floor: the camera desk, the main
// monitor that starts the niche episode, and a door that will not let the
// hero go.

#include "blocks.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

// ---- replies ------------------------------------------------------------

const QString kCamerasAlreadyRaised = QStringLiteral(
    "Камеры уже приподняты - изменять ничего больше не нужно.");
const QString kCamerasRaised = QStringLiteral(
    "Гракс быстро разобрался в пульте управления и слегка приподнял все камеры базы, чтобы "
    "незамеченным проскакивать по коридорам.");
const QString kDeskSwitchOff = QStringLiteral(
    "Гракс с радостью выключил бы камеры совсем, но понимал, что это привлечёт внимание "
    "работников, которые вот-вот вернутся, да и пароля он не знал.");
const QString kDeskLook = QStringLiteral(
    "Дисплей показывает изображение со всех камер, а на пульте - огромное количество кнопок "
    "и джойстик управления. Камерами можно управлять как всеми сразу, так и каждой по "
    "отдельности.");

const QString kMonitorTooRisky = QStringLiteral(
    "Чтобы посмотреть на монитор надо было высунуться и тогда бы Гракса засекли.");

// The monitor scene, top line first: the latest event on top, the workers'
// first line at the bottom of their exchange.
const QStringList kMonitorScene = {
    QStringLiteral("Место, где теперь прятался Гракс, служило незадачливым работникам свалкой: "
                   "сюда они сбрасывали всякий хлам - истёртые кабели, сломанные микросхемы, "
                   "разбитые коробки от дисков. Видимо, мусорный бак стоял слишком далеко, а "
                   "может, выносить его им было просто лень."),
    QStringLiteral("- Ладно, хватит препираться. Садись, работать надо."),
    QStringLiteral("- Из-за меня?! А кто за вторым стаканом компота вернулся?"),
    QStringLiteral("- А всё ты! Нечего было в столовой полчаса в очереди торчать."),
    QStringLiteral("- Если шеф узнает, что нас не было, он нас в лепёшку раскатает."),
    QStringLiteral("- Фух, еле успели!"),
    QStringLiteral("Гракс ещё немного побродил по комнате и решил уйти, но у самой двери "
                   "услышал, как по коридору бегут двое, и спрятался за огромным стеллажом "
                   "с компакт-дисками."),
    QStringLiteral("Гракс повернулся к главному монитору. По экрану побежали полосы, "
                   "пришелец пригнулся, и через секунду на мониторе появился генерал. Он был в ярости: "
                   "на посту опять никого, эти двое вечно жрут! Генерал пригрозил, что всю "
                   "ночь они будут драить казарму, и приказал рядовому соединить его со "
                   "столовой."),
};

const QString kDoorHolds = QStringLiteral(
    "Гракс даже и не задумывался о том, чтобы выйти - его что-то не отпускало отсюда.");
const QString kDoorLook = QStringLiteral(
    "Обычная бронированная дверь с магнитным замком. Несмотря на такую защиту и такой мощный "
    "замок дверь незаперта.");

} // namespace

void surveillanceBlock(Game& g)
{
    if (g.objIs(QStringLiteral("видео-наблюдение"))) {
        if (g.actIs(QStringLiteral("выйти")))
            g.noExe();
        if (g.actIs(QStringLiteral("изменить"))) {
            if (g.camerasRaised) {
                g.entry(kCamerasAlreadyRaised);
            } else {
                g.entry(kCamerasRaised);
                g.camerasRaised = true;
            }
        }
        if (g.actIs(QStringLiteral("осмотреть")))
            g.reply({kDeskSwitchOff, kDeskLook});
    }

    if (g.objIs(QStringLiteral("главный монитор"))) {
        if (g.actIs(QStringLiteral("выйти")))
            g.noExe();
        if (g.actIs(QStringLiteral("изменить")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть"))) {
            if (g.monitorWatched) {
                g.entry(kMonitorTooRisky);
            } else {
                g.reply(kMonitorScene);
                g.monitorWatched = true;
                enter(g, scene::niche);
                g.cmdSave.enabled = false;
            }
        }
    }

    if (g.objIs(QStringLiteral("дверь"))) {
        if (g.actIs(QStringLiteral("выйти")))
            g.entry(kDoorHolds);
        if (g.actIs(QStringLiteral("изменить")))
            g.noExe();
        if (g.actIs(QStringLiteral("осмотреть")))
            g.entry(kDoorLook);
    }
}

} // namespace world
