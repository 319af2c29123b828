#pragma once

#include <cmath>

// Nearest integer, ties to the even neighbour (223.5 -> 224, 22.5 -> 22).
// This is the default floating-point rounding mode, which the program never
// changes; std::lrint uses it directly, without switching the FPU's mode as
// a floor or a cast to an integer would (which made colour blending slow).
template <typename Real>
inline long roundHalfEven(Real v)
{
    return std::lrint(v);
}
