/*
 * Supplies the spoken and written descriptions of places and pictures in each game state. kPlaces
 * gives each place the way its name is said aloud and a sentence saying where the hero is.
 * kPlaceWords picks a place picture's description from the game's state. kPictures does the same
 * for pictures known by their control name. Places match by the address of their Text, not by its
 * words, and each lookup returns a pointer into a static table, or null when no row fits.
 * verdict() gives a one-word outcome for the victory and game-over pictures.
 */
#include "descriptions.h"

#include "rules.h"
#include "words.h"

namespace descriptions {

namespace {

using world::When;
using world::always;

// A place as it is said: its name aloud, and where the hero is.
struct Place
{
    const Text& place;
    Text spoken; // empty: said as written
    // The sentence that tells where the hero is, returned by whereIs().
    Text where;
};

// One row for each place. The first floor, second floor, third floor and fourth floor have their
// own spoken names; the others are said as written.
const Place kPlaces[] = {
    {world::place::cell, {}, {"spoken", "Гракс в камере."}},
    {world::place::floor1, {"spoken", "первый этаж"}, {"spoken", "Гракс на первом этаже."}},
    {world::place::floor2, {"spoken", "второй этаж"}, {"spoken", "Гракс на втором этаже."}},
    {world::place::surveillance, {}, {"spoken", "Гракс в комнате наблюдения."}},
    {world::place::niche, {}, {"spoken", "Гракс в нише."}},
    {world::place::floor3, {"spoken", "третий этаж"}, {"spoken", "Гракс на третьем этаже."}},
    {world::place::battle, {}, {"spoken", "Бой с мутантом."}},
    {world::place::laboratory, {}, {"spoken", "Гракс в лаборатории."}},
    {world::place::floor4, {"spoken", "четвёртый этаж"}, {"spoken", "Гракс на четвёртом этаже."}},
    {world::place::office, {}, {"spoken", "Гракс в кабинете генерала."}},
    {world::place::hangar, {}, {"spoken", "Гракс в ангаре."}},
    {world::place::space, {}, {"spoken", "Истребитель Гракса в космосе."}},
};

// A linear search by address: a Text with the same words but a different object is not found, and
// the result is null.
const Place* find(const Text* place)
{
    for (const Place& row : kPlaces)
        if (&row.place == place)
            return &row;
    return nullptr;
}

// What a place's picture shows, in the order the rows are tested: the first
// whose condition holds. The first floor and the niche keep the picture of
// the room before; their words say where the hero stands now.
struct Words
{
    const Text& place;
    When when;
    Text words;
};

// Within one place, narrower conditions come before an always row, and every place listed here
// ends with one. So each of these places yields words: the first floor with both guards dead gets
// its first row, with only the first guard dead its second, and otherwise its third.
const Words kPlaceWords[] = {
    {world::place::cell, always,
     {"", "Вид из камеры сквозь решётку. На полу лежит картофелина, снаружи на стене переключатель с "
          "красной лампой."}},
    {world::place::floor1, WHEN(g.guard1Dead && g.guard2Dead),
     {"", "Решётка камеры позади. Оба охранника лежат мёртвые, у стены переключатель и портал наверх."}},
    {world::place::floor1, WHEN(g.guard1Dead),
     {"", "Решётка камеры позади. Один охранник лежит мёртвый, второй ещё в коридоре. У стены "
          "переключатель и портал наверх."}},
    {world::place::floor1, always,
     {"", "Решётка камеры позади. В коридоре охрана, переключатель и портал наверх."}},
    {world::place::floor2, always,
     {"", "Длинный серый коридор. В его конце светится голубой портал."}},
    {world::place::surveillance, always,
     {"", "Комната со стеной мониторов, главный монитор посередине, пульт под ними."}},
    {world::place::niche, always,
     {"", "Тёмный угол комнаты наблюдения у двери, за стеллажом с дисками. Рядом работники."}},
    // The mutant breaks the laboratory's door as it comes out.
    {world::place::floor3, WHEN(g.cmbObj.holds(&world::obj::corridor)),
     {"", "Коридор. Слева портал, на правой стене камеры, в конце бронированная дверь лаборатории."}},
    {world::place::floor3, WHEN(g.cmbObj.holds(&world::obj::corpse)),
     {"", "Коридор. Слева портал, на правой стене камеры, в конце тёмный проём выбитой двери "
          "лаборатории. На полу лежит мёртвый мутант."}},
    {world::place::floor3, always,
     {"", "Коридор. Слева портал, на правой стене камеры, в конце тёмный проём выбитой двери "
          "лаборатории."}},
    {world::place::battle, always,
     {"", "Огромный, с красными глазами и когтями, мутант загородил коридор."}},
    {world::place::laboratory, WHEN(g.hasOrangeCrystal),
     {"", "Всё разгромлено. На полу лежат профессор и другие учёные. На приборе больше нет кристалла."}},
    {world::place::laboratory, always,
     {"", "Всё разгромлено. На полу лежат профессор и другие учёные, на приборе светится оранжевый "
          "кристалл."}},
    // The general's duel is the only time the hero stands on this floor.
    {world::place::floor4, always,
     {"", "Генерал Уолтер Крейн в мундире и фуражке целится в Гракса из пистолета."}},
    {world::place::office, WHEN(g.safeOpened),
     {"", "Ночь, за окном двор базы и луна. Слева открытая металлическая дверь, справа на стене "
          "распахнутый сейф. У стола лежит мёртвый генерал."}},
    {world::place::office, always,
     {"", "Ночь, за окном двор базы и луна. Слева открытая металлическая дверь, справа на стене сейф "
          "с кодовым замком. У стола лежит мёртвый генерал."}},
    {world::place::hangar, always,
     {"", "Посреди стоит истребитель Гракса."}},
    {world::place::space, always,
     {"", "Пиратский корабль идёт в атаку носом вперёд."}},
};

// The pictures that are no place's, after their names.
struct Picture
{
    const char* control;
    When when; // needs the game; never tested without one
    Text words;
};

// The game-over picture has two rows, and the space row must stay above the always row. With no
// game, the conditional row is skipped and the always row answers.
const Picture kPictures[] = {
    {"picMutant", always, {"", "Огромный, с красными глазами и когтями, загородил коридор."}},
    {"picBoss", always, {"", "В мундире и фуражке, целится из пистолета."}},
    {"picPirat", always, {"", "Идёт в атаку носом вперёд, попасть можно только в его переднюю часть."}},
    {"picVictory", always, {"", "Истребитель стоит у ночного озера, над водой встаёт огромная планета."}},
    // The pirate destroys the fighter, not Гракс lying on a floor.
    {"picGameOver", WHEN(g.lblPlace == &world::place::space),
     {"", "Красный свет и рассыпанные кристаллы. Всё кончено."}},
    {"picGameOver", always, {"", "Гракс лежит поверженный в красном свете."}},
    {"menuTitle", always, {"", "Гракс по плечи на фоне ночного города, глаз горит, на груди ящик с кристаллами."}},
};

// The spoken outcome for the victory picture, returned by verdict().
constexpr Text kVictory{"spoken", "Победа."};
constexpr Text kDefeat{"spoken", "Поражение."};

} // namespace

// A row with a null condition also counts as matching. Since every place in the table has an
// always row, null comes back only when lblPlace is not one of the places in the table.
const Text* ofPlace(const Game& g)
{
    for (const Words& row : kPlaceWords)
        if (&row.place == g.lblPlace && (!row.when || row.when(g)))
            return &row.words;
    return nullptr;
}

const Text* whereIs(const Text* place)
{
    const Place* row = find(place);
    return row ? &row->where : nullptr;
}

// Falls back to the place itself when its row has no spoken source, as for the cell, and also when
// the place is not in kPlaces. So the first floor gives its spoken name, while the cell gives
// place::cell unchanged.
const Text* spokenPlace(const Text* place)
{
    const Place* row = find(place);
    return row && row->spoken.source ? &row->spoken : place;
}

// When g is null, only rows without a condition, or with always, can match; the game is never read
// then.
const Text* ofPicture(std::string_view control, const Game* g)
{
    for (const Picture& row : kPictures)
        if (control == row.control && (!row.when || (g && row.when(*g))))
            return &row.words;
    return nullptr;
}

// Only these two control names have a verdict; every other name gives null.
const Text* verdict(std::string_view control)
{
    if (control == "picVictory")
        return &kVictory;
    if (control == "picGameOver")
        return &kDefeat;
    return nullptr;
}

} // namespace descriptions
