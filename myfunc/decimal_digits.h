// The decimal digits behind every number text the tool writes: the 18 most
// significant digits of a double, correctly rounded by std::to_chars, and the
// tool's own half-away-from-zero rounding on those digits.
#pragma once

#include <cstddef>

namespace myfunc::detail {

// |x| = 0.d1 d2 ... dn x 10^exponent, digits as '0'..'9'. count may be 0 for zero.
struct DecimalDigits {
  char digits[20] = {};
  int count = 0;
  int exponent = 0;
};

// The 18 significant digits of a finite, non-zero |x|.
DecimalDigits Digits18(double x);

// Keeps the first keep digits (keep may be <= 0), rounding half away from zero on the
// digit that follows; a carry out of the first digit adds a digit (exponent + 1).
// With keep < 0, or keep == 0 and a first digit below 5, the value becomes zero
// (count 0).
void RoundToDigits(DecimalDigits& d, int keep);

// Drops trailing '0' digits.
void TrimZeros(DecimalDigits& d);

}  // namespace myfunc::detail
