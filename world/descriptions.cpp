#include "descriptions.h"

#include "words.h"

namespace descriptions {

namespace {

struct Place
{
    const Text& place;
    Text spoken; // empty: said as written
    Text picture;
};

// The first floor and the niche keep the picture of the room before; their
// words say where the hero stands now.
const Place kPlaces[] = {
    {world::place::cell, {},
     {"", "Вид из камеры сквозь решётку. На полу лежит картофелина, снаружи на стене переключатель с "
          "красной лампой."}},
    {world::place::floor1, {"spoken", "первый этаж"},
     {"", "Решётка камеры позади. В коридоре охрана, переключатель и портал наверх."}},
    {world::place::floor2, {"spoken", "второй этаж"},
     {"", "Длинный серый коридор. В его конце светится голубой портал."}},
    {world::place::surveillance, {},
     {"", "Комната со стеной мониторов, главный монитор посередине, пульт под ними."}},
    {world::place::niche, {},
     {"", "Тёмный угол комнаты наблюдения у двери, за стеллажом с дисками. Рядом работники."}},
    {world::place::floor3, {"spoken", "третий этаж"},
     {"", "Коридор. Слева портал, на правой стене камеры, в конце тёмный проём лаборатории."}},
    {world::place::battle, {},
     {"", "Мутант загородил коридор, огромный, с красными глазами и когтями."}},
    {world::place::laboratory, {},
     {"", "Всё разгромлено. На полу лежат профессор и другие учёные, на приборе светится оранжевый "
          "кристалл."}},
    {world::place::floor4, {"spoken", "четвёртый этаж"},
     {"", "Верхний уровень базы у выхода из портала."}},
    {world::place::office, {},
     {"", "Здесь работал генерал. Ночь, за окном двор базы и луна, у стены сейф, металлическая "
          "дверь открыта."}},
    {world::place::hangar, {},
     {"", "Посреди стоит истребитель Гракса."}},
    {world::place::space, {},
     {"", "Пиратский корабль идёт в атаку носом вперёд."}},
};

const Place* find(const Text* place)
{
    for (const Place& row : kPlaces)
        if (&row.place == place)
            return &row;
    return nullptr;
}

struct Picture
{
    const char* control;
    Text words;
};

const Picture kPictures[] = {
    {"picMutant", {"", "Мутант загородил коридор, огромный, с красными глазами и когтями."}},
    {"picBoss", {"", "Генерал Уолтер Крейн в мундире целится из пистолета."}},
    {"picPirat", {"", "Пиратский корабль идёт в атаку носом вперёд, попасть можно только в его "
                      "переднюю часть."}},
    {"picVictory", {"", "Истребитель стоит у ночного озера, над водой встаёт огромная планета. Победа."}},
    {"picGameOver", {"", "Гракс лежит поверженный в красном свете. Поражение."}},
    {"menuTitle", {"", "Голова Гракса с горящим глазом над ночным городом, на груди кристалл."}},
};

} // namespace

const Text* ofPlace(const Text* place)
{
    const Place* row = find(place);
    return row ? &row->picture : nullptr;
}

const Text* spokenPlace(const Text* place)
{
    const Place* row = find(place);
    return row && row->spoken.source ? &row->spoken : place;
}

const Text* ofPicture(std::string_view control)
{
    for (const Picture& row : kPictures)
        if (control == row.control)
            return &row.words;
    return nullptr;
}

} // namespace descriptions
