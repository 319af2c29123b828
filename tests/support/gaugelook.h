#pragma once

#include <shell/gaugelooks.h>

#include <QVariantMap>

// One of the game screen's gauges as the screen shows it: its look with the
// numbers the game gives it.
inline QVariantMap shownGauge(const QString& instance, int value, int max = 100)
{
    QVariantMap settings = gaugeLook(instance);
    settings.insert(QStringLiteral("Value"), value);
    settings.insert(QStringLiteral("Max"), max);
    return settings;
}
