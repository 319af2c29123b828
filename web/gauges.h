#pragma once

#include <engine/json.h>

#include <engine/gaugevalue.h>

namespace gauges {
// The gauge's picture as data for the page's canvas.
void drawing(json::Writer& w, const char* name, const GaugeValue& value);
}
