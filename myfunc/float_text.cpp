#include <charconv>
#include <cmath>

#include "myfunc/MyFunc.h"
#include "myfunc/decimal_digits.h"

namespace myfunc {

using detail::AppendAscii;
using detail::DecimalDigits;

namespace {

void AppendExponent(std::u16string& out, int e, int minDigits) {
  out.push_back(u'E');
  if (e < 0) out.push_back(u'-');
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, e < 0 ? -e : e);
  for (int pad = static_cast<int>(res.ptr - buf); pad < minDigits; ++pad) out.push_back(u'0');
  AppendAscii(out, buf, static_cast<std::size_t>(res.ptr - buf));
}

}  // namespace

std::u16string FloatToText(double x) {
  if (std::isnan(x)) return u"NAN";
  if (std::isinf(x)) return x > 0 ? u"INF" : u"-INF";
  if (x == 0) return u"0";
  DecimalDigits d = detail::Digits18(x);
  detail::RoundToDigits(d, 15);
  detail::TrimZeros(d);
  const int e = d.exponent;
  std::u16string out;
  out.reserve(24);
  if (x < 0) out.push_back(u'-');
  if (e < -3 || e > 15) {
    out.push_back(static_cast<char16_t>(d.digits[0]));
    if (d.count > 1) {
      out.push_back(u'.');
      AppendAscii(out, d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    AppendExponent(out, e - 1, 0);
    return out;
  }
  if (e <= 0) {
    out += u"0.";
    out.append(static_cast<std::size_t>(-e), u'0');
    AppendAscii(out, d.digits, static_cast<std::size_t>(d.count));
    return out;
  }
  for (int i = 0; i < e; ++i) out.push_back(i < d.count ? static_cast<char16_t>(d.digits[i]) : u'0');
  if (d.count > e) {
    out.push_back(u'.');
    AppendAscii(out, d.digits + e, static_cast<std::size_t>(d.count - e));
  }
  return out;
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
    detail::RoundToDigits(d, d.exponent + n);
  }
  const bool zero = d.count == 0;
  const bool negative = !zero && x < 0;
  std::u16string out;
  out.reserve(32);
  if (negative) out.push_back(u'-');
  const int e = zero ? 0 : d.exponent;
  if (e > 18) {
    detail::TrimZeros(d);
    out.push_back(static_cast<char16_t>(d.digits[0]));
    if (d.count > 1) {
      out.push_back(u'.');
      AppendAscii(out, d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    AppendExponent(out, e - 1, n >= 1 && n <= 4 ? n : 0);
    return out;
  }
  auto digit = [&](int i) -> char16_t {
    return i >= 0 && i < d.count ? static_cast<char16_t>(d.digits[i]) : u'0';
  };
  if (e <= 0) {
    out.push_back(u'0');
  } else {
    for (int i = 0; i < e; ++i) {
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
