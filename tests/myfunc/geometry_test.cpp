/*
 * Pins angle, rotation, distance, tolerance and decimal rounding results, down to the last bit
 * where it matters. The tests share no state; the larger ones loop over a table and print a
 * failing row's inputs. Table rows are compared exactly, while the tiny residues of rotation get a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "myfunc/MyFunc.h"

using namespace myfunc;

namespace {

TEST(Angles, LineAngleDegCarriesTheShortenedPi) {
  struct Case {
    double dx, dy, deg;
  };
  // Dividing by a pi slightly too small turns 90 into 90.00000000000009; straight down is 360 less
  // that, so it falls short of 270.
  const Case cases[] = {
      {1, 0, 0},
      {0, 1, 90.00000000000009},
      {-1, 0, 180.00000000000017},
      {0, -1, 269.9999999999999},
      {1, 1, 45.00000000000004},
      {3, 4, 53.13010235415603},
      {0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LineAngleDeg(c.dx, c.dy), c.deg) << c.dx << "," << c.dy;
}

TEST(Angles, LineAngleRadZeroCases) {
  EXPECT_EQ(LineAngleRad(1, 1e-12), 0);   // within 1e-10 of 0
  EXPECT_EQ(LineAngleRad(1, -1e-12), 0);  // not wrapped to a full turn
  EXPECT_EQ(LineAngleRad(1e-15, 1e-15), 0);
  EXPECT_GT(LineAngleRad(-1, -1e-9), 3.14);
  EXPECT_LT(LineAngleRad(1, -1e-9), 6.28318530717958);
}

TEST(Angles, NormalizeDeg) {
  struct Case {
    double a, expected;
  };
  const Case cases[] = {
      {-30, 330}, {725, 5}, {359.99999999995, 0}, {1e-11, 0}, {360, 0}, {-720, 0}, {0, 0},
      {3.6e12 + 30, 30}, {-3.6e12 - 30, 330},  // far outside: reduced exactly first, no long loop
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeDeg(c.a), c.expected) << c.a;
  EXPECT_TRUE(std::isnan(NormalizeDeg(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(NormalizeDeg(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_FALSE(std::isnan(NormalizeDeg(1e300)));
}

TEST(Geometry, RotatePointQuarterTurnsAreNotExact) {
  double x, y;
  // Pi cut to 3.14159265358979 is about 3.238e-15 short, which shows as y at the half turn and,
  // halved, as x at the quarter turn.
  RotatePoint(1, 0, 0, 0, 90, x, y);
  EXPECT_NEAR(x, 1.6192e-15, 1e-19);
  EXPECT_EQ(y, 1);
  RotatePoint(1, 0, 0, 0, 180, x, y);
  EXPECT_EQ(x, -1);
  EXPECT_NEAR(y, 3.2384e-15, 1e-19);
  RotatePoint(110, 20, 10, 20, 0, x, y);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 20);
}

TEST(Geometry, DistanceAndTolerance) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(PointDistance(1e200, 0, -1e200, 0), 2e200);  // no overflow in the squares
  EXPECT_TRUE(SameValueEps(0, 5e-11));
  EXPECT_FALSE(SameValueEps(0, 2e-10));
  EXPECT_FALSE(SameValueEps(0, 1e-10));  // the double 1e-10 lies just above the bound
}

TEST(Rounding, RoundDigitsModes) {
  struct Case {
    int code, mode;
    double x, expected;
  };
  // Mode 0 cuts, 2 rounds halves away from zero, and 1 steps away from zero only if the first
  // dropped digit is not 0: 2.1 gives 3, but 2.09 gives 2. Digit counts of 15 and -1 act as 0.
  const Case cases[] = {
      {3, 2, 1234.5678, 1234.568}, {3, 0, 1234.5678, 1234.567}, {3, 1, 1234.5678, 1234.568},
      {3, 1, 1234.56705, 1234.567}, {0, 2, 2.5, 3},              {0, 2, -2.5, -3},
      {1, 1, -1.23, -1.3},          {1, 0, -1.27, -1.2},         {1, 2, -1.25, -1.3},
      {0, 1, 2.1, 3},               {0, 1, 2.09, 2},             {2, 5, 0.125, 0.13},
      {0, 2, 1.26, 1},              {15, 2, 1.26, 1},            {-1, 2, 1.26, 1},
      {1, 1, 1.205, 1.2},           {2, 2, 1.005, 1},  // the double lies below 1.005
      {14, 2, 0.1, 0.1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundDigits(c.code, c.mode, c.x), c.expected) << c.code << "/" << c.mode << "/" << c.x;
  }
  // EXPECT_EQ takes -0 and 0 as equal, so the sign needs its own check.
  const double z = RoundDigits(2, 2, -0.004);
  EXPECT_EQ(z, 0);
  EXPECT_TRUE(std::signbit(z));
  EXPECT_TRUE(std::isnan(RoundDigits(2, 2, std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(RoundDigits(2, 2, 1e300), 1e300);
}

}  // namespace
