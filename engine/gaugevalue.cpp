/*
 * Stores gauge bounds and value, clamping only in setValue, and emits changed after every set.
 */
#include "gaugevalue.h"

void GaugeValue::setValue(int value)
{
    if (value < m_min)
        value = m_min;
    else if (value > m_max)
        value = m_max;
    m_value = value;
    changed();
}

void GaugeValue::setMin(int value)
{
    m_min = value < 0 ? 0 : value;
    changed();
}

void GaugeValue::setMax(int value)
{
    m_max = value;
    changed();
}
