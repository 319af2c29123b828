#pragma once

#include <QString>
#include <QVariantMap>

// The stored property set of one of the game screen's four gauges
// ("prgHealth", "prgStrong", "prgMHealth", "prgBoss"), ready for
// bkCProgModel::load(); an empty set for any other name. The screen sizes
// each gauge after loading it.
QVariantMap gameGaugeSettings(const QString& instance);
