#pragma once

#include "gaugeshape.h"

#include <QString>
#include <QVariantMap>

// The font of a gauge's surface, held without any GUI type so that gauges can
// live in code that never opens a window. The painter turns it into a QFont.
struct bkCProgFont
{
    QString name;
    double size = 0;     // points
    int weight = 400;    // 100..900, 400 normal, 700 bold
    int charset = 0;     // character set code, kept for persistence only
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    // What a new gauge gets: the host's font (see GaugeFont).
    static bkCProgFont ambient();

    // The same font for the shared drawing rules, the name in UTF-8.
    GaugeFont toGaugeFont() const;
    static bkCProgFont fromGaugeFont(const GaugeFont& font);

    // Persisted as a nested map: name, size, weight, charset, bold, italic,
    // underline, strikethrough. A missing entry takes the ambient value.
    QVariantMap toVariantMap() const;
    static bkCProgFont fromVariantMap(const QVariantMap& map);

    bool operator==(const bkCProgFont& other) const;
    bool operator!=(const bkCProgFont& other) const { return !(*this == other); }
};
