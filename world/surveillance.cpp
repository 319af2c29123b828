// The surveillance room of the second floor: the camera desk, the main
// monitor that starts the niche episode, and a door that will not let the
// hero go.

#include "blocks.h"
#include "rules.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

// ---- replies ------------------------------------------------------------

constexpr Text kCamerasAlreadyRaised{"", "Камеры уже приподняты - изменять ничего больше не нужно."};
// Given only the first time the cameras are changed; that row sets camerasRaised, and from then on
// the row above it answers with kCamerasAlreadyRaised.
constexpr Text kCamerasRaised{"", "Гракс быстро разобрался в пульте управления и слегка приподнял все камеры базы, чтобы "
    "незамеченным проскакивать по коридорам."};
// Follows kDeskLook in the one examine reply, so looking at the desk also says why the cameras
// stay on.
constexpr Text kDeskSwitchOff{"", "Гракс с радостью выключил бы камеры совсем, но понимал, что это привлечёт внимание "
    "работников, которые вот-вот вернутся, да и пароля он не знал."};
constexpr Text kDeskLook{"", "Дисплей показывает изображение со всех камер, а на пульте - огромное количество кнопок "
    "и джойстик управления. Камерами можно управлять как всеми сразу, так и каждой по "
    "отдельности."};

// Once the monitor scene has run, looking again gets only this line and no second trip to the
// niche.
constexpr Text kMonitorTooRisky{"", "Чтобы посмотреть на монитор надо было высунуться и тогда бы Гракса засекли."};

// The monitor scene, in the order it happens: the general on the monitor,
// the workers' return and their exchange, the hero's hiding place.
constexpr Text kMonitorScene[] = {
    {"", "Гракс повернулся к главному монитору. По экрану побежали полосы, "
                   "пришелец пригнулся, и через секунду на мониторе появился генерал. Он был в ярости: "
                   "на посту опять никого, эти двое вечно жрут! Генерал пригрозил, что всю "
                   "ночь они будут драить казарму, и приказал рядовому соединить его со "
                   "столовой."},
    {"", "Гракс ещё немного побродил по комнате и решил уйти, но у самой двери "
                   "услышал, как по коридору бегут двое, и спрятался за огромным стеллажом "
                   "с компакт-дисками."},
    {"", "- Фух, еле успели!"},
    {"", "- Если шеф узнает, что нас не было, он нас в лепёшку раскатает."},
    {"", "- А всё ты! Нечего было в столовой полчаса в очереди торчать."},
    {"", "- Из-за меня?! А кто за вторым стаканом компота вернулся?"},
    {"", "- Ладно, хватит препираться. Садись, работать надо."},
    {"", "Место, где теперь прятался Гракс, служило незадачливым работникам свалкой: "
                   "сюда они сбрасывали всякий хлам - истёртые кабели, сломанные микросхемы, "
                   "разбитые коробки от дисков. Видимо, мусорный бак стоял слишком далеко, а "
                   "может, выносить его им было просто лень."},
};

// Leaving by the door only gets this line and no scene change, so the hero stays in the room until
// the monitor sends him to the niche.
constexpr Text kDoorHolds{"", "Гракс даже и не задумывался о том, чтобы выйти - его что-то не отпускало отсюда."};
constexpr Text kDoorLook{"", "Обычная бронированная дверь с магнитным замком. Несмотря на такую защиту и такой мощный "
    "замок дверь незаперта."};

using namespace obj;
using namespace act;

// For each pair the row with a WHEN sits above its always row, since answer takes the first row
// that holds; every pair of these three objects with leave, change and examine has a row, so none
// of them goes unanswered.
const Rule kRules[] = {
    no(cameras, leave),
    {cameras, change, WHEN(g.camerasRaised), {kCamerasAlreadyRaised}},
    {cameras, change, always, {kCamerasRaised}, THEN(g.camerasRaised = true)},
    {cameras, examine, always, {kDeskLook, kDeskSwitchOff}},

    no(monitor, leave),
    no(monitor, change),
    {monitor, examine, WHEN(g.monitorWatched), {kMonitorTooRisky}},
    {monitor, examine, always, passage(kMonitorScene), THEN(
        g.monitorWatched = true;
        enter(g, scene::niche))},

    {door, leave, always, {kDoorHolds}},
    no(door, change),
    {door, examine, always, {kDoorLook}},
};

} // namespace

// Whether a row answered is not used here; a pair not in kRules gets no reply at all.
void surveillanceBlock(Game& g)
{
    answer(g, kRules);
}

} // namespace world
