#pragma once

#include <QString>
#include <QVariantMap>

// The look of the game screen's four gauges ("prgHealth", "prgStrong",
// "prgMHealth", "prgBoss"; see gauge/screenlooks.h) as a stored property set,
// ready for bkCProgModel::load(); an empty set for any other name. Only the
// look: the numbers (value, minimum, maximum) come from the game, and the
// screen sizes each gauge.
QVariantMap gaugeLook(const QString& instance);
