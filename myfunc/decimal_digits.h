// The decimal digits behind every number text the tool writes and behind the
// dimension value's rounding: the 18 most significant digits of a double, correctly
// rounded by std::to_chars; the tool's own rounding on those digits, at a place and
// by a rule; and the way back to the nearest double.
#pragma once

#include <cstddef>

namespace myfunc::detail {

// |x| = 0.d1 d2 ... dn x 10^exponent, digits as '0'..'9'. count may be 0 for zero.
struct DecimalDigits {
  char digits[20] = {};
  int count = 0;
  int exponent = 0;
};

// What the digits dropped by a rounding do to the last digit kept.
enum class DropRule {
  HalfUp,       // up when the first dropped digit is 5 or more (half away from zero)
  UpFromTenth,  // up when the first dropped digit is 1 or more: a dropped part of at
                // least a tenth of the last kept digit's unit
  Truncate,     // never up
};

// The 18 significant digits of a finite, non-zero |x|.
DecimalDigits Digits18(double x);

// The 15 significant digits FloatToText writes for a finite, non-zero |x|: the 18
// rounded half up to 15, trailing zeros dropped.
DecimalDigits Digits15(double x);

// Keeps the first keep digits (keep may be <= 0), rounding on the digit that follows
// by rule; a carry out of the first digit adds a digit (exponent + 1). With keep < 0,
// or keep == 0 and no rounding up, the value becomes zero (count 0).
void RoundToDigits(DecimalDigits& d, int keep, DropRule rule = DropRule::HalfUp);

// Keeps n digits after the decimal point: RoundToDigits at exponent + n.
void RoundToFraction(DecimalDigits& d, int n, DropRule rule = DropRule::HalfUp);

// Drops trailing '0' digits.
void TrimZeros(DecimalDigits& d);

// The double nearest to the decimal (0 for count 0), or fallback when the decimal
// lies beyond the largest double.
double NearestDouble(const DecimalDigits& d, double fallback);

}  // namespace myfunc::detail
