// The third floor on arrival: one corridor, and the mutant that comes out of
// the laboratory's door.

#include "blocks.h"

#include <engine/game.h>

namespace world {

namespace {

// Top line first: the hero's last thought, then the mutant's attack, what it
// is, and at the bottom how it appeared.
const QStringList kMutantAppears = {
    QStringLiteral("Придёться с ним сражаться голыми руками..."),
    QStringLiteral("Существо твёрдым, неторопливым шагом подошло к Граксу и одним взмахом "
                   "выбило у него из руки пистолет."),
    QStringLiteral("Это был клон, помесь Гракса и человека. Образцы генетического материала "
                   "у пришельца взяли сразу, как только его доставили на базу. Его гены тоже "
                   "хранила спираль, только не ДНК, и уже через час учёные соединили их с "
                   "человеческими. Мутант рос в огромной пробирке так быстро, что вскоре ему "
                   "стало тесно в закрытой стеклянной колбе. Сила его поражала."),
    QStringLiteral("Гракс шёл по коридору, прижимаясь к стене с камерами, как вдруг услышал "
                   "грохот и увидел, как вылетела бронированная дверь одной из комнат. Оттуда "
                   "вышло какое-то существо."),
};

} // namespace

void corridorBlock(Game& g)
{
    if (g.objIs(QStringLiteral("коридор"))) {
        if (g.actIs(QStringLiteral("идти"))) {
            g.reply(kMutantAppears);
            startMutantFight(g);
        }
    }
}

} // namespace world
