#include <cmath>
#include <string>

#include "dimension/stages.h"
#include "myfunc/MyFunc.h"
#include "myfunc/decimal_digits.h"

namespace dimension {

namespace {

namespace decimal = myfunc::detail;
using decimal::DropRule;

DropRule RuleOf(int mode) {
  if (mode == kTruncate) return DropRule::Truncate;
  if (mode == kRoundUp) return DropRule::UpFromTenth;
  return DropRule::HalfUp;
}

}  // namespace

// Not RoundDigits: that scales the binary value in extended precision, so a length
// whose double lies a hair below the decimal drawn (1.005, 2300 / 1000) loses its
// last digit, while the host shows the decimal. The value is rounded on the 15
// digits FloatToText writes for it, and read back as the nearest double (or kept
// as it is when that text reads above the largest double).
double RoundDecimal(int code, int mode, double x) {
  if (!std::isfinite(x)) return x;
  if (x == 0) return 0;
  const int n = (code >= 1 && code <= 14) ? code : 0;
  decimal::DecimalDigits d = decimal::Digits15(x);
  decimal::RoundToFraction(d, n, RuleOf(mode));
  const double r = decimal::NearestDouble(d, std::fabs(x));
  return x < 0 ? -r : r;
}

namespace {

std::u16string UnitText(int unit) { return unit == kMetres ? u"ｍ" : u"mm"; }

std::u16string NumberText(const DimSettings& p, double rounded) {
  std::u16string num = p.commas ? myfunc::FormatGrouped(p.precisionDigits, rounded)
                                : myfunc::FormatFixed(p.precisionDigits, rounded);
  if (p.fractionZeros == kZerosRemoved) num = myfunc::TrimFractionZeros(num);
  if (p.fullWidth) num = myfunc::ToFullWidth(num);
  return num;
}

}  // namespace

std::u16string BuildValueString(const DimSettings& prepared, const DimGeometry& geo) {
  // The distance of the two measured points, not the constructed line's length: the
  // constructed double lies a hair off the decimal the user drew, which truncation
  // would turn into a plainly wrong last digit.
  double measured = myfunc::PointDistance(geo.P1.x, geo.P1.y, geo.P2.x, geo.P2.y);
  if (prepared.unit == kMetres) measured /= 1000;
  const double rounded =
      RoundDecimal(prepared.precisionDigits, prepared.roundingMode, measured);
  std::u16string text = prepared.prefix + NumberText(prepared, rounded);
  if (prepared.unitSuffix) text += UnitText(prepared.unit);
  return text + prepared.suffix;
}

}  // namespace dimension
