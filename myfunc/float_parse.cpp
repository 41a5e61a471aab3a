#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "myfunc/MyFunc.h"
#include "myfunc/float_parse.h"

namespace myfunc {

static_assert(sizeof(long double) > sizeof(double) && std::numeric_limits<long double>::digits == 64,
              "number text needs the 80-bit extended type");

namespace {

// Exponent digits stop counting once the magnitude passes this: it already exceeds
// the length of any text that fits in memory, so scaling by it minus the number of
// fraction digits still overflows or underflows, and the arithmetic on it cannot
// overflow. The fraction digits themselves are always counted exactly.
constexpr std::int64_t kExponentCap = 100000000000000000;  // 10^17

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

template <class Char>
bool IsDigit(Char c) {
  return c >= '0' && c <= '9';
}

// An optional exponent part at p ("e", "E", a sign, digits); false when it is
// malformed. Moves p past it.
template <class Char>
bool ReadExponent(const Char*& p, const Char* end, std::int64_t& exponent) {
  exponent = 0;
  if (p == end || (*p != 'e' && *p != 'E')) return true;
  ++p;
  bool negExp = false;
  if (p < end && (*p == '+' || *p == '-')) negExp = *p++ == '-';
  if (p == end || !IsDigit(*p)) return false;
  for (; p < end && IsDigit(*p); ++p) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (*p - '0');
  }
  if (negExp) exponent = -exponent;
  return true;
}

// The digits' value times 10^scale, rounded once from extended precision to a double.
double Finish(long double value, bool negative, std::int64_t scale) {
  if (std::isinf(value)) return 0;  // the digits alone overflow the extended range
  if (value == 0) return negative ? -0.0 : 0.0;
  if (scale > 0) value *= Pow10L(scale);
  if (scale < 0) {
    // A long fraction may need a divisor beyond the extended range while the result
    // is still a double: divide in two steps then.
    long double divisor = Pow10L(-scale);
    if (std::isinf(divisor)) {
      value /= Pow10L(-scale / 2);
      divisor = Pow10L(-scale - -scale / 2);
    }
    value /= divisor;
  }
  const double result = static_cast<double>(value);
  if (std::isinf(result)) return 0;  // beyond the range of a double: not a number text
  return negative ? -result : result;
}

// Finish for at most 19 digits with no exponent, as nearly every number of a host
// file is: the same steps, without those that cannot apply. The integer converts
// exactly, 10^fractionDigits is exact in extended precision, and the quotient is
// below 2^64, so neither overflow nor a two-step division can arise.
double FinishShort(std::uint64_t exact, bool negative, std::int64_t fractionDigits) {
  static const long double kPowers[20] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                          1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                          1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
  // Below 2^63 the integer takes the signed conversion, one instruction shorter.
  long double value = exact < (std::uint64_t{1} << 63)
                          ? static_cast<long double>(static_cast<std::int64_t>(exact))
                          : static_cast<long double>(exact);
  if (fractionDigits > 0) value /= kPowers[fractionDigits];
  const double result = static_cast<double>(value);
  return negative ? -result : result;
}

// Digits (with at most one point) from p on, past any sign: value * 10 + digit in
// extended precision. While the value stays below 2^64 every step is exact, so an
// unsigned 64-bit accumulator gives the same value faster.
template <class Char>
double ReadLongNumber(const Char* p, const Char* end, bool negative) {
  std::uint64_t exact = 0;
  long double value = 0;
  bool wide = false;
  std::int64_t fractionDigits = 0;
  bool sawDigitOrPoint = false;
  auto accumulate = [&](Char c) {
    const unsigned digit = static_cast<unsigned>(c - '0');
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
  for (; p < end && IsDigit(*p); ++p) {
    accumulate(*p);
    sawDigitOrPoint = true;
  }
  if (p < end && *p == '.') {
    sawDigitOrPoint = true;
    for (++p; p < end && IsDigit(*p); ++p) {
      accumulate(*p);
      ++fractionDigits;
    }
  }
  if (!sawDigitOrPoint) return 0;
  std::int64_t exponent = 0;
  if (!ReadExponent(p, end, exponent) || p != end) return 0;
  if (!wide) value = static_cast<long double>(exact);
  return Finish(value, negative, exponent - fractionDigits);
}

// Leading spaces and the sign; false when a sign ends the text.
template <class Char>
bool ReadLead(const Char*& p, const Char* end, bool& negative) {
  while (p < end && *p == ' ') ++p;
  negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    if (++p == end) return false;
  }
  return true;
}

// Nearly every number text has at most 19 digits: their integer always fits in 64
// bits, so they are gathered without the overflow checks of ReadLongNumber, which
// takes the rest and gives the same result for these.
template <class Char>
double ParseDigits(const Char* p, const Char* const end) {
  bool negative = false;
  if (!ReadLead(p, end, negative)) return 0;
  const Char* const digitsStart = p;
  std::uint64_t exact = 0;  // wraps for more than 19 digits, and is then not used
  for (; p < end && IsDigit(*p); ++p) exact = exact * 10 + static_cast<unsigned>(*p - '0');
  std::int64_t digits = p - digitsStart;
  bool sawDigitOrPoint = digits > 0;
  std::int64_t fractionDigits = 0;
  if (p < end && *p == '.') {
    sawDigitOrPoint = true;
    const Char* const fractionStart = ++p;
    for (; p < end && IsDigit(*p); ++p) exact = exact * 10 + static_cast<unsigned>(*p - '0');
    fractionDigits = p - fractionStart;
    digits += fractionDigits;
  }
  if (digits > 19) {
    return ReadLongNumber(digitsStart, end, negative);
  }
  if (!sawDigitOrPoint) return 0;
  if (p == end) return FinishShort(exact, negative, fractionDigits);
  std::int64_t exponent = 0;
  if (!ReadExponent(p, end, exponent) || p != end) return 0;
  return Finish(static_cast<long double>(exact), negative, exponent - fractionDigits);
}

// Up to eight ASCII digits from p on, read as one word: their number in count and
// their value added to exact (exact * 10^count + value); p moves past them. False,
// with nothing taken, when more than eight digits follow. Reads only bytes of the
// text that ends at end, which must be at least eight bytes long.
bool TakeDigits(const char*& p, const char* end, std::uint64_t& exact, int& count) {
  constexpr std::uint64_t kZeros = 0x3030303030303030ull;
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ull;
  static constexpr std::uint64_t kPowers[9] = {1,      10,      100,      1000,     10000,
                                               100000, 1000000, 10000000, 100000000};
  const std::size_t avail = static_cast<std::size_t>(end - p);
  count = 0;
  if (avail == 0) return true;
  std::uint64_t w = 0;
  if (avail >= 8) {
    std::memcpy(&w, p, 8);
  } else {  // the text's last eight bytes, those before p shifted out: 0s follow, no digit
    std::memcpy(&w, end - 8, 8);
    w >>= 8 * (8 - avail);
  }
  // A byte is a digit when its high nibble is 3 and stays 3 with 6 added. ASCII
  // bytes are below 0x80, so the addition carries into no other byte.
  const std::uint64_t notDigit =
      ((w & kHighNibbles) ^ kZeros) | (((w + 0x0606060606060606ull) & kHighNibbles) ^ kZeros);
  count = notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
  if (count == 8 && avail > 8 && IsDigit(p[8])) return false;
  if (count == 0) return true;
  // The digits moved to the word's end behind '0's: the first digit is the most
  // significant, and eight of them fold into one number in three steps.
  std::uint64_t v = count == 8 ? w : (w << (8 * (8 - count))) | (kZeros >> (8 * count));
  v -= kZeros;
  v = v * 10 + (v >> 8);
  v = (((v & 0x000000FF000000FFull) * 0x000F424000000064ull) +
       (((v >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
      32;
  exact = exact * kPowers[count] + static_cast<std::uint32_t>(v);
  p += count;
  return true;
}

// ParseDigits for the one form a host writes, an optional '-', digits, and an
// optional point with more digits, eight at most on either side: the same digits
// and point give the same exact integer and scale, read eight at a time. Short
// texts, and any other form, take ParseDigits.
double ParseAscii(const char* const begin, const char* const end) {
  if (end - begin < 8) return ParseDigits(begin, end);  // a few digits: one at a time
  const char* p = begin;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::uint64_t exact = 0;
  int whole = 0, fraction = 0;
  if (!TakeDigits(p, end, exact, whole)) return ParseDigits(begin, end);
  if (p < end && *p == '.') {
    ++p;
    if (!TakeDigits(p, end, exact, fraction)) return ParseDigits(begin, end);
  }
  if (p != end || whole + fraction == 0) return ParseDigits(begin, end);
  return FinishShort(exact, negative, fraction);
}

}  // namespace

namespace detail {

double ParseFloatZero(std::u16string_view s) { return ParseDigits(s.data(), s.data() + s.size()); }

double ParseFloatZero(std::string_view ascii) {
  return ParseAscii(ascii.data(), ascii.data() + ascii.size());
}

bool ReadsAsNumber(std::u16string_view s) {
  if (ParseFloatZero(s) != 0) return true;
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  bool negative = false;
  if (!ReadLead(p, end, negative)) return false;
  // The form ParseDigits takes, and where the first digit that is not 0 stands: a
  // value read as 0 from such a digit either overflowed (it stands at or above the
  // units) or rounded to 0 from below.
  bool sawDigitOrPoint = false, nonZero = false;
  std::int64_t magnitude = 0;  // the power of ten of the first digit not 0, plus one
  for (; p < end && IsDigit(*p); ++p) {
    sawDigitOrPoint = true;
    nonZero = nonZero || *p != '0';
    if (nonZero) ++magnitude;
  }
  if (p < end && *p == '.') {
    sawDigitOrPoint = true;
    for (++p; p < end && IsDigit(*p); ++p) {
      if (!nonZero && *p == '0') --magnitude;
      nonZero = nonZero || *p != '0';
    }
  }
  std::int64_t exponent = 0;
  if (!sawDigitOrPoint || !ReadExponent(p, end, exponent) || p != end) return false;
  return !nonZero || magnitude + exponent <= 0;
}

double ParseFloatZeroCarefully(std::u16string_view s) {
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  bool negative = false;
  if (!ReadLead(p, end, negative)) return 0;
  return ReadLongNumber(p, end, negative);
}

}  // namespace detail

double StrToFloatZero(const std::u16string& s) { return detail::ParseFloatZero(s); }

}  // namespace myfunc
