// Sines and cosines the construction takes itself. These use pi at full extended
// precision, unlike RotatePoint and LineAngleDeg with their shortened pi; the host
// reads the difference in the last digits of the coordinates, so keep them apart.
#pragma once

#include <limits>

#include "myfunc/ext_math.h"

namespace dimension {

static_assert(std::numeric_limits<long double>::digits == 64, "80-bit long double needed");

inline constexpr long double kPiExtended = 3.14159265358979323851L;

// The zero-length and end-point tolerance, compared in extended precision.
inline constexpr long double kTolerance = 1e-10L;

inline long double CosDeg(long double deg) { return myfunc::CosExt(deg / 180 * kPiExtended); }
inline long double SinDeg(long double deg) { return myfunc::SinExt(deg / 180 * kPiExtended); }

}  // namespace dimension
