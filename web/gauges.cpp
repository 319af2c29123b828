#include "gauges.h"

namespace gauges {
void drawing(json::Writer& w, const char*, const GaugeValue&)
{
    w.null();
}
}
