#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "dimension/stages.h"
#include "myfunc/MyFunc.h"

namespace dimension {

namespace {

// A non-negative decimal as significant digits (no leading zero) and the position of
// the decimal point: value = 0.digits × 10^point.
struct Decimal {
  std::string digits;
  int point = 0;
};

// Reads the fixed ("0.0001", "2300") and scientific ("1.2E-5", "1E15") forms that
// FloatToText writes for a finite non-negative value.
Decimal ParseFloatText(const std::u16string& text) {
  Decimal dec;
  int intDigits = 0;
  bool inFraction = false;
  size_t i = 0;
  for (; i < text.size() && text[i] != u'E'; ++i) {
    const char16_t c = text[i];
    if (c == u'.') {
      inFraction = true;
    } else if (c >= u'0' && c <= u'9') {
      dec.digits.push_back(static_cast<char>(c));
      if (!inFraction) ++intDigits;
    }
  }
  int exponent = 0;
  if (i < text.size()) exponent = myfunc::StrToIntZero(text.substr(i + 1));
  dec.point = intDigits + exponent;
  size_t lead = 0;
  while (lead < dec.digits.size() && dec.digits[lead] == '0') ++lead;
  dec.digits.erase(0, lead);
  dec.point -= static_cast<int>(lead);
  return dec;
}

bool RoundsUp(int mode, char firstDropped) {
  if (mode == 0) return false;
  // A dropped part of at least a tenth of the last kept unit has a first digit of 1+.
  if (mode == 1) return firstDropped >= '1';
  return firstDropped >= '5';
}

// Adds one to a decimal integer written as digits ("" counts as 0).
void Increment(std::string& units) {
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  units.insert(units.begin(), '1');
}

// units × 10^-fractionDigits as the nearest double; fallback when it exceeds the
// largest double (a 15-digit text of a value near it can).
double NearestDouble(const std::string& units, int fractionDigits, double fallback) {
  if (units.empty()) return 0;
  const std::string text = units + "e-" + std::to_string(fractionDigits);
  double value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() ? value : fallback;
}

}  // namespace

double RoundDecimal(int code, int mode, double x) {
  if (!std::isfinite(x)) return x;
  const int n = (code >= 1 && code <= 14) ? code : 0;
  const Decimal dec = ParseFloatText(myfunc::FloatToText(std::fabs(x)));
  // The value in units of 10^-n is the integer 0.digits × 10^keep; the digits beyond
  // keep are the dropped part.
  const int keep = dec.point + n;
  const int count = static_cast<int>(dec.digits.size());
  std::string units = dec.digits.substr(0, static_cast<size_t>(std::clamp(keep, 0, count)));
  if (keep > count) units.append(static_cast<size_t>(keep - count), '0');
  const char firstDropped = (keep >= 0 && keep < count) ? dec.digits[keep] : '0';
  if (RoundsUp(mode, firstDropped)) Increment(units);
  const double r = NearestDouble(units, n, std::fabs(x));
  return x < 0 ? -r : r;
}

namespace {

std::u16string UnitText(int unit) { return unit == 1 ? u"ｍ" : u"mm"; }

std::u16string NumberText(const DimSettings& p, double rounded) {
  std::u16string num = p.commas ? myfunc::FormatGrouped(p.precisionDigits, rounded)
                                : myfunc::FormatFixed(p.precisionDigits, rounded);
  if (p.fractionZeros == 0) num = myfunc::TrimFractionZeros(num);
  if (p.fullWidth) num = myfunc::ToFullWidth(num);
  return num;
}

}  // namespace

std::u16string BuildValueString(const DimSettings& prepared, const DimGeometry& geo) {
  // The distance of the two measured points, not the constructed line's length: the
  // constructed double lies a hair off the decimal the user drew, which truncation
  // would turn into a plainly wrong last digit.
  double measured = myfunc::PointDistance(geo.P1.x, geo.P1.y, geo.P2.x, geo.P2.y);
  if (prepared.unit == 1) measured /= 1000;
  const double rounded =
      RoundDecimal(prepared.precisionDigits, prepared.roundingMode, measured);
  std::u16string text = prepared.prefix + NumberText(prepared, rounded);
  if (prepared.unitSuffix) text += UnitText(prepared.unit);
  return text + prepared.suffix;
}

}  // namespace dimension
