#include <cmath>

#include "myfunc/MyFunc.h"
#include "myfunc/ext_math.h"

namespace myfunc {

namespace {

// The host's tool works with pi shortened to 3.14159265358979; quarter turns are
// therefore not exact, and thresholds elsewhere (90.0000000001) are tuned to it.
constexpr long double kDegree = 3.14159265358979L / 180.0L;
constexpr long double kFullTurn = 6.28318530717958L;
constexpr long double kZeroVector = 1e-14L;
constexpr long double kEqual = 1e-10L;

// Angles beyond this are first reduced exactly with fmod; below it the step-by-step
// loop runs, which gives the same value wherever it would end at all.
constexpr double kLoopLimit = 360.0 * 65536.0;

}  // namespace

Rotation::Rotation(double cx, double cy, double ang) : cx_(cx), cy_(cy) {
  const long double g = ang * kDegree;
  c_ = CosExt(g);
  s_ = SinExt(g);
}

void Rotation::Apply(double px, double py, double& rx, double& ry) const {
  const long double dx = static_cast<long double>(px) - cx_;
  const long double dy = static_cast<long double>(py) - cy_;
  rx = static_cast<double>(cx_ + dx * c_ - dy * s_);
  ry = static_cast<double>(cy_ + dx * s_ + dy * c_);
}

void RotatePoint(double px, double py, double cx, double cy, double ang, double& rx, double& ry) {
  Rotation(cx, cy, ang).Apply(px, py, rx, ry);
}

double LineAngleRad(double dx, double dy) {
  if (std::fabs(dx) < kZeroVector && std::fabs(dy) < kZeroVector) return 0;
  double a = static_cast<double>(Atan2Ext(dy, dx));
  if (SameValueEps(a, 0)) return 0;
  if (a < 0) a = static_cast<double>(a + kFullTurn);
  return a;
}

double LineAngleDeg(double dx, double dy) {
  return static_cast<double>(LineAngleRad(dx, dy) / kDegree);
}

double NormalizeDeg(double a) {
  if (!std::isfinite(a)) return std::nan("");
  if (std::fabs(a) > kLoopLimit) a = std::fmod(a, 360.0);
  while (a < 0) a = a + 360;
  while (a >= 360) a = a - 360;
  if (a <= kEqual || std::fabs(a - 360.0L) <= kEqual) return 0;
  return a;
}

double PointDistance(double x1, double y1, double x2, double y2) {
  const long double dx = static_cast<long double>(x2) - x1;
  const long double dy = static_cast<long double>(y2) - y1;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

bool SameValueEps(double a, double b) {
  return std::fabs(static_cast<long double>(a) - b) <= kEqual;
}

double RoundDigits(int code, int mode, double x) {
  long double f = 1;
  if (code >= 1 && code <= 14) {
    for (int i = 0; i < code; ++i) f *= 10;
  }
  const long double y = std::fabs(static_cast<long double>(x));
  long double t = y * f;
  if (mode == 1) {
    t += 0.9L;
  } else if (mode != 0) {
    t += 0.5L;
  }
  t = std::trunc(t);
  const double r = static_cast<double>(t / f);
  return x < 0 ? -r : r;
}

}  // namespace myfunc
