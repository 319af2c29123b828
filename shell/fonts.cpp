/*
 * Builds the game's two fonts, each with fallback families tried in order, and the text face as a
 * style-sheet fragment.
 */
#include "fonts.h"

#include <QStringList>

namespace fonts {

QFont courierNew(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QFont arialBlack()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(15.75);
    font.setWeight(QFont::Black);
    return font;
}

QString courierNewCss(bool bold)
{
    // The size and weight follow courierNew(bold), but the family list holds only its first face.
    return QStringLiteral("font-family: \"Courier New\"; font-size: 8.25pt; font-weight: %1;")
        .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

} // namespace fonts
