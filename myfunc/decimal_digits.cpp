/*
 * Turns a double into decimal digits, rounds those digits as text and converts them back. Digits18
 * produces the digits that Digits15 shortens; RoundToFraction turns a decimal place into a digit
 * count for RoundToDigits, where carries are handled. Digits and exponent must change together,
 * since the value is read as 0.digits times ten to the exponent.
 */
#include "myfunc/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace myfunc::detail {

namespace {

bool RoundsUp(DropRule rule, char firstDropped) {
  switch (rule) {
    case DropRule::HalfUp:
      return firstDropped >= '5';
    case DropRule::UpFromTenth:
      return firstDropped >= '1';
    case DropRule::Truncate:
      break;
  }
  return false;
}

}  // namespace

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
  // std::from_chars accepts a minus but no plus, so a plus is skipped.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exp10);
  d.exponent = exp10 + 1;
  return d;
}

DecimalDigits Digits15(double x) {
  DecimalDigits d = Digits18(x);
  // This second rounding can differ from a direct one: 4996 after the 15th digit becomes 500 at 18
  // digits, then rounds up.
  RoundToDigits(d, 15);
  TrimZeros(d);
  return d;
}

void RoundToDigits(DecimalDigits& d, int keep, DropRule rule) {
  if (keep >= d.count) return;
  if (keep < 0) {
    d.count = 0;
    return;
  }
  const bool up = RoundsUp(rule, d.digits[keep]);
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
  // With keep 0, 0.7 becomes digit 1 with exponent 1, which is 1.
  d.count = keep > 0 ? keep : 1;
  ++d.exponent;
}

void RoundToFraction(DecimalDigits& d, int n, DropRule rule) {
  RoundToDigits(d, d.exponent + n, rule);
}

void TrimZeros(DecimalDigits& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

double NearestDouble(const DecimalDigits& d, double fallback) {
  if (d.count == 0) return 0;
  // "digits" e (exponent - count): std::from_chars rounds it correctly.
  char text[48];
  std::memcpy(text, d.digits, static_cast<std::size_t>(d.count));
  char* end = text + d.count;
  *end++ = 'e';
  // Digits 25 with exponent 1 give 25e-1, that is 2.5.
  end = std::to_chars(end, text + sizeof text, d.exponent - d.count).ptr;
  double value = 0;
  const auto r = std::from_chars(text, end, value);
  return r.ec == std::errc() ? value : fallback;
}

}  // namespace myfunc::detail
