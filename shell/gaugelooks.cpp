#include "gaugelooks.h"

#include <gauge/bkcprogfont.h>

namespace {

constexpr quint32 kBlack = 0x000000;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kGreen = 0x00C000;

QVariant color(quint32 c)
{
    return QVariant::fromValue(c);
}

// What the four have in common: black surroundings, a white ring, the wedge
// starting at 45 degrees and the screen's font, named even though a new gauge
// would take the same from its host.
QVariantMap common()
{
    bkCProgFont font;
    font.name = QStringLiteral("MS Sans Serif");
    font.size = 8.25;
    font.weight = 400;
    font.charset = 204;
    return {
        {QStringLiteral("BackColor"), color(kBlack)},
        {QStringLiteral("BorderColor"), color(kWhite)},
        {QStringLiteral("CircleColor"), color(kBlack)},
        {QStringLiteral("OffsetAngle"), 45},
        {QStringLiteral("Font"), font.toVariantMap()},
    };
}

} // namespace

QVariantMap gaugeLook(const QString& instance)
{
    QVariantMap s;
    if (instance == QLatin1String("prgHealth")) {
        s = common();
        s.insert(QStringLiteral("StartColor"), color(kRed));
    } else if (instance == QLatin1String("prgStrong")) {
        s = common();
        s.insert(QStringLiteral("StartColor"), color(kGreen));
        s.insert(QStringLiteral("EndColor"), color(kRed));
        s.insert(QStringLiteral("ShowZeroLine"), true);
    } else if (instance == QLatin1String("prgMHealth") || instance == QLatin1String("prgBoss")) {
        // The enemies' gauges: a plain white wedge and no number.
        s = common();
        s.insert(QStringLiteral("StartColor"), color(kWhite));
        s.insert(QStringLiteral("MidColor"), color(kWhite));
        s.insert(QStringLiteral("EndColor"), color(kWhite));
        s.insert(QStringLiteral("ShowValue"), false);
    }
    return s;
}
