#include "descriptions.h"

#include "words.h"

#include <utility>

namespace descriptions {

QString ofPlace(const QString& place)
{
    namespace p = world::place;
    // The first floor and the niche keep the picture of the room before;
    // their words say where the hero stands now.
    static const std::pair<const QString*, QString> table[] = {
        {&p::cell, QStringLiteral("Тюремная камера за решёткой. На полу лежит картофелина, на стене у решётки "
                                  "переключатель с красной лампой.")},
        {&p::floor1, QStringLiteral("Решётка камеры позади. В коридоре первого этажа охрана, переключатель и портал "
                                    "наверх.")},
        {&p::floor2, QStringLiteral("Коридор второго этажа. В его конце светится голубой портал.")},
        {&p::surveillance, QStringLiteral("Комната наблюдения: стена мониторов, главный монитор посередине и пульт "
                                          "под ними.")},
        {&p::niche, QStringLiteral("Тёмная ниша в углу комнаты наблюдения, у двери. Рядом работники.")},
        {&p::floor3, QStringLiteral("Коридор третьего этажа: слева портал, на правой стене камеры, в конце тёмный "
                                    "проём лаборатории.")},
        {&p::battle, QStringLiteral("Мутант загородил коридор: огромный, с красными глазами и когтями.")},
        {&p::laboratory, QStringLiteral("Разгромленная лаборатория. На полу лежат профессор и другие учёные, на "
                                        "приборе светится оранжевый кристалл.")},
        {&p::floor4, QStringLiteral("Четвёртый этаж. Генерал в мундире целится из пистолета.")},
        {&p::office, QStringLiteral("Кабинет генерала ночью: за окном двор базы и луна, у стены сейф, "
                                    "металлическая дверь открыта.")},
        {&p::hangar, QStringLiteral("Ангар. Посреди стоит истребитель Гракса.")},
        {&p::space, QStringLiteral("Космос. Пиратский корабль идёт в атаку носом вперёд.")},
    };
    for (const auto& [name, words] : table)
        if (*name == place)
            return words;
    return QString();
}

QString ofPicture(const QString& control)
{
    static const std::pair<const char*, QString> table[] = {
        {"picMutant", QStringLiteral("Мутант загородил коридор: огромный, с красными глазами и когтями.")},
        {"picBoss", QStringLiteral("Генерал Уолтер Крейн в мундире целится из пистолета.")},
        {"picPirat", QStringLiteral("Пиратский корабль идёт в атаку носом вперёд: попасть можно только в его "
                                    "переднюю часть.")},
        {"picVictory", QStringLiteral("Истребитель садится у ночного озера под большой луной. Победа.")},
        {"picGameOver", QStringLiteral("Гракс лежит поверженный в красном свете. Поражение.")},
        {"menuTitle", QStringLiteral("Голова Гракса с горящим глазом над ночным городом, на груди кристалл.")},
    };
    for (const auto& [name, words] : table)
        if (control == QLatin1String(name))
            return words;
    return QString();
}

} // namespace descriptions
