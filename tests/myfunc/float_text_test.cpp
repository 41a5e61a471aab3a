#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "myfunc/MyFunc.h"
#include "support/test_support.h"

using myfunc::FloatToText;
using test_support::U;

namespace {

struct Case {
  double x;
  const char* text;
};

TEST(FloatToText, GeneralFormWith15Digits) {
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {0.5, "0.5"},
      {-2.5, "-2.5"},
      {100, "100"},
      {123.456, "123.456"},
      {0.1 + 0.2, "0.3"},  // 18 digits first, then 15: the binary excess vanishes
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {-0.000012, "-1.2E-5"},
      {1e-7, "1E-7"},
      {123456789012345, "123456789012345"},
      {999999999999999, "999999999999999"},
      {1e15, "1E15"},
      {999999999999999.9, "1E15"},  // rounds up to 10^15 and switches to scientific
      {1e20, "1E20"},
      {-1e20, "-1E20"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {0.00012345678901234567, "0.000123456789012346"},
      {9.999999999999999e-5, "0.0001"},  // carry moves it into the fixed range
      {123456.7890123456789, "123456.789012346"},
      {2.5e-10, "2.5E-10"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},  // smallest denormal
      {1e100, "1E100"},
      {12345678901234567890.0, "1.23456789012346E19"},
      {0.1, "0.1"},
      {2.8977774788672046, "2.8977774788672"},  // a trailing zero after rounding is dropped
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.x), U(c.text)) << c.x;
}

TEST(FloatToText, NotANumberAndInfinities) {
  EXPECT_EQ(FloatToText(std::numeric_limits<double>::quiet_NaN()), u"NAN");
  EXPECT_EQ(FloatToText(std::numeric_limits<double>::infinity()), u"INF");
  EXPECT_EQ(FloatToText(-std::numeric_limits<double>::infinity()), u"-INF");
}

TEST(FloatToText, ReadsBackThroughStrToFloatZeroWithin15Digits) {
  // Every written number reads back, and to 15 significant digits it is the same.
  const double values[] = {1234.5678, -0.000123, 6.02214076e23, 1.0 / 7, 47.75, 2.8977774788672046};
  for (double v : values) {
    const double back = myfunc::StrToFloatZero(FloatToText(v));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    EXPECT_EQ(FloatToText(back), FloatToText(v));
  }
}

}  // namespace
