#include "myfunc/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace myfunc::detail {

DecimalDigits Digits18(double x) {
  // Scientific with 17 fraction digits is "d.ddddddddddddddddde[+-]XXX": 18 digits,
  // correctly rounded from the exact binary value.
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
  DecimalDigits d;
  d.digits[0] = buf[0];
  std::memcpy(d.digits + 1, buf + 2, 17);
  d.count = 18;
  const char* e = buf + 19;  // 'e'
  int exp10 = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exp10);
  d.exponent = exp10 + 1;
  return d;
}

void RoundToDigits(DecimalDigits& d, int keep) {
  if (keep >= d.count) return;
  if (keep < 0) {
    d.count = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
    return;
  }
  // Carry out of the first digit (or rounding up from nothing): 1 followed by zeros.
  d.digits[0] = '1';
  for (int k = 1; k < keep; ++k) d.digits[k] = '0';
  d.count = keep > 0 ? keep : 1;
  ++d.exponent;
}

void TrimZeros(DecimalDigits& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

}  // namespace myfunc::detail
