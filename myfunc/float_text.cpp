/*
 * Writes doubles as UTF-16 decimal text, in plain or exponent form or with a fixed number of
 * fraction digits. Either way a digit string is made first, and sign, zeros, commas and point are
 * then placed around it. The digits read as 0.ddd times ten to d.exponent, so a positive exponent
 * is the number of digits before the point. The templates need only push_back from their sink,
 * which lets the FloatText buffer and std::u16string share them.
 */
#include <charconv>
#include <cmath>

#include "myfunc/MyFunc.h"
#include "myfunc/decimal_digits.h"
#include "myfunc/float_text.h"

namespace myfunc {

using detail::DecimalDigits;

namespace {

template <class Out>
void AppendChars(Out& out, const char* a, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<char16_t>(a[i]));
}

template <class Out>
void AppendExponent(Out& out, int e, int minDigits) {
  out.push_back(u'E');
  if (e < 0) out.push_back(u'-');
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, e < 0 ? -e : e);
  // The sign does not count towards minDigits: 20 with minDigits 3 gives E020.
  for (int pad = static_cast<int>(res.ptr - buf); pad < minDigits; ++pad) out.push_back(u'0');
  AppendChars(out, buf, static_cast<std::size_t>(res.ptr - buf));
}

// "d.ddd" and "E" + the exponent with at least minDigits digits.
template <class Out>
void AppendScientific(Out& out, const DecimalDigits& d, int minDigits) {
  out.push_back(static_cast<char16_t>(d.digits[0]));
  if (d.count > 1) {
    out.push_back(u'.');
    AppendChars(out, d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  AppendExponent(out, d.exponent - 1, minDigits);
}

template <class Out>
void AppendText(Out& out, const char16_t* text) {
  for (; *text; ++text) out.push_back(*text);
}

}  // namespace

namespace detail {

void WriteFloatText(double x, FloatText& out) {
  out.size = 0;
  if (std::isnan(x)) return AppendText(out, u"NAN");
  if (std::isinf(x)) return AppendText(out, x > 0 ? u"INF" : u"-INF");
  // Catches -0.0 as well, which so prints without a sign.
  if (x == 0) return AppendText(out, u"0");
  const DecimalDigits d = Digits15(x);
  const int e = d.exponent;
  if (x < 0) out.push_back(u'-');
  // 0.000123 has exponent -3 and stays plain; 0.0000123 has -4 and becomes 1.23E-5.
  if (e < -3 || e > 15) return AppendScientific(out, d, 0);
  if (e <= 0) {
    AppendText(out, u"0.");
    out.append(static_cast<std::size_t>(-e), u'0');
    return AppendChars(out, d.digits, static_cast<std::size_t>(d.count));
  }
  // Zeros fill the places past the last digit: digits 12 with exponent 4 give 1200.
  for (int i = 0; i < e; ++i) out.push_back(i < d.count ? static_cast<char16_t>(d.digits[i]) : u'0');
  if (d.count > e) {
    out.push_back(u'.');
    AppendChars(out, d.digits + e, static_cast<std::size_t>(d.count - e));
  }
}

}  // namespace detail

std::u16string FloatToText(double x) {
  detail::FloatText text;
  detail::WriteFloatText(x, text);
  return std::u16string(text.data, text.size);
}

namespace {

// Shared by FormatFixed and FormatGrouped: "%.nf" and "%.nn" with "." and ",".
std::u16string FormatFraction(int n, double x, bool grouped) {
  if (std::isnan(x)) return u"NAN";
  if (std::isinf(x)) return x > 0 ? u"INF" : u"-INF";
  // The host's format never writes more fraction digits than the 18 it takes.
  if (n < 0) n = 0;
  if (n > 18) n = 18;
  DecimalDigits d;
  if (x != 0) {
    d = detail::Digits18(x);
    detail::RoundToFraction(d, n);
  }
  // No digits left means zero, which takes no sign, so that -0.001 at n = 2 does not read -0.00.
  const bool zero = d.count == 0;
  const bool negative = !zero && x < 0;
  std::u16string out;
  out.reserve(32);
  if (negative) out.push_back(u'-');
  const int e = zero ? 0 : d.exponent;
  if (e > 18) {
    detail::TrimZeros(d);
    // Here n sets the exponent's width instead of the fraction's, and grouping is ignored: 1E20 at
    // n = 3 gives 1E020.
    AppendScientific(out, d, n >= 1 && n <= 4 ? n : 0);
    return out;
  }
  // Positions outside the digits read as 0; for 0.05 (exponent -1) the fraction starts at index
  // -1.
  auto digit = [&](int i) -> char16_t {
    return i >= 0 && i < d.count ? static_cast<char16_t>(d.digits[i]) : u'0';
  };
  if (e <= 0) {
    out.push_back(u'0');
  } else {
    for (int i = 0; i < e; ++i) {
      // e - i digits are still to come, so 1234567 gets commas at i = 1 and 4; i > 0 keeps 123456
      // from starting with one.
      if (grouped && i > 0 && (e - i) % 3 == 0) out.push_back(u',');
      out.push_back(digit(i));
    }
  }
  if (n > 0) {
    out.push_back(u'.');
    for (int j = 0; j < n; ++j) out.push_back(digit(e + j));
  }
  return out;
}

}  // namespace

std::u16string FormatFixed(int n, double x) { return FormatFraction(n, x, false); }

std::u16string FormatGrouped(int n, double x) { return FormatFraction(n, x, true); }

}  // namespace myfunc
