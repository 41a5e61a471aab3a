#include <cmath>
#include <cstdint>
#include <limits>

#include "myfunc/MyFunc.h"

namespace myfunc {

static_assert(sizeof(long double) > sizeof(double) && std::numeric_limits<long double>::digits == 64,
              "number text needs the 80-bit extended type");

namespace {

// Largest exponent magnitude kept while reading: far beyond any finite result, small
// enough that the arithmetic on it never overflows.
constexpr std::int64_t kExponentCap = 1000000;

// 10^k in extended precision for k >= 0: exact up to 10^27, then products of
// correctly rounded powers; infinity beyond the extended range.
long double Pow10L(std::int64_t k) {
  static const long double kSmall[32] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
      1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
      1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
  static const long double kBig[8] = {1e32L,  1e64L,   1e128L,  1e256L,
                                      1e512L, 1e1024L, 1e2048L, 1e4096L};
  if (k >= 8192) return HUGE_VALL;
  long double r = kSmall[k % 32];
  std::int64_t rest = k / 32;
  for (int bit = 0; rest != 0; ++bit, rest >>= 1) {
    if (rest & 1) r *= kBig[bit];
  }
  return r;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

double StrToFloatZero(const std::u16string& s) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    if (++i == n) return 0;
  }
  // value * 10 + digit in extended precision. While the value stays below 2^64 every
  // step is exact, so an unsigned 64-bit accumulator gives the same value faster.
  std::uint64_t exact = 0;
  long double value = 0;
  bool wide = false;
  std::int64_t fractionDigits = 0;
  bool sawDigitOrPoint = false;
  auto accumulate = [&](char16_t c) {
    const unsigned digit = static_cast<unsigned>(c - u'0');
    if (!wide) {
      if (exact <= (UINT64_MAX - digit) / 10) {
        exact = exact * 10 + digit;
        return;
      }
      wide = true;
      value = static_cast<long double>(exact);
    }
    value = value * 10 + digit;
  };
  for (; i < n && IsDigit(s[i]); ++i) {
    accumulate(s[i]);
    sawDigitOrPoint = true;
  }
  if (i < n && s[i] == u'.') {
    sawDigitOrPoint = true;
    for (++i; i < n && IsDigit(s[i]); ++i) {
      accumulate(s[i]);
      if (fractionDigits < kExponentCap) ++fractionDigits;
    }
  }
  if (!sawDigitOrPoint) return 0;
  std::int64_t exponent = 0;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    bool negExp = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) negExp = s[i++] == u'-';
    if (i == n || !IsDigit(s[i])) return 0;
    for (; i < n && IsDigit(s[i]); ++i) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (s[i] - u'0');
    }
    if (negExp) exponent = -exponent;
  }
  if (i != n) return 0;
  if (!wide) value = static_cast<long double>(exact);
  if (std::isinf(value)) return 0;  // the digits alone overflow the extended range
  if (value == 0) return negative ? -0.0 : 0.0;
  const std::int64_t scale = exponent - fractionDigits;
  if (scale > 0) value *= Pow10L(scale);
  if (scale < 0) value /= Pow10L(-scale);
  const double result = static_cast<double>(value);
  if (std::isinf(result)) return 0;  // beyond the range of a double: not a number text
  return negative ? -result : result;
}

}  // namespace myfunc
