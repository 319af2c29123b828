#pragma once

#include "signal.h"

// What the game knows of a circular gauge: its value between a minimum and a
// maximum, and nothing of its look. Windows draw it; the engine and the world
// only read and write the numbers.
//
// Every set, also to the number already held, stores (clamped where noted)
// and then emits changed, so a view repaints inside the operation that
// changed the gauge.
class GaugeValue
{
public:
    GaugeValue() = default;
    GaugeValue(int value, int max) : m_max(max), m_value(value) {}
    // A gauge is one control; listeners are not copied with it.
    GaugeValue(const GaugeValue&) = delete;
    GaugeValue& operator=(const GaugeValue&) = delete;

    int Value() const { return m_value; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }

    // Below Min stores Min, else above Max stores Max (Min wins if Max < Min).
    void setValue(int value);
    // A negative minimum becomes 0; Value is not re-clamped.
    void setMin(int value);
    // Stored as given; Value is not re-clamped, so it may exceed a lower Max.
    void setMax(int value);

    Signal<> changed;

private:
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};
