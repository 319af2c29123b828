// The third floor on arrival: one corridor, and the mutant that comes out of
// the laboratory's door.

#include "blocks.h"
#include "rules.h"
#include "words.h"

#include <engine/game.h>

namespace world {

namespace {

// In the order it happens: how the mutant appeared, what it is, its attack
// and the hero's last thought.
constexpr Text kMutantAppears[] = {
    {"", "Гракс шёл по коридору, прижимаясь к стене с камерами, как вдруг услышал "
                   "грохот и увидел, как вылетела бронированная дверь одной из комнат. Оттуда "
                   "вышло какое-то существо."},
    {"", "Это был клон, помесь Гракса и человека. Образцы генетического материала "
                   "у пришельца взяли сразу, как только его доставили на базу. Его гены тоже "
                   "хранила спираль, только не ДНК, и уже через час учёные соединили их с "
                   "человеческими. Мутант рос в огромной пробирке так быстро, что вскоре ему "
                   "стало тесно в закрытой стеклянной колбе. Сила его поражала."},
    {"", "Существо твёрдым, неторопливым шагом подошло к Граксу и одним взмахом "
                   "выбило у него из руки пистолет."},
    {"", "Придёться с ним сражаться голыми руками..."},
};

const Rule kRules[] = {
    {obj::corridor, act::walk, always, passage(kMutantAppears), THEN(startMutantFight(g))},
};

} // namespace

void corridorBlock(Game& g)
{
    answer(g, kRules);
}

} // namespace world
