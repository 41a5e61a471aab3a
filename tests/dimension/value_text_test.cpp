#include <cmath>

#include "dim_fixture.h"
#include "myfunc/MyFunc.h"

namespace dim_test {
namespace {

using dimension::Point;

// P4's foot along the line decides which point of the text stands there; "100" is
// w = 4.5 long, the line runs from (0, 20) to (100, 20) unless reversed.
TEST_F(DimTest, ValuePlacementFollowsTheFootOfTheFourthPoint) {
  struct Case {
    const char* name;
    Point p1, p2, p3, p4;
    double startX;
  } const cases[] = {
      {"centre", {0, 0}, {100, 0}, {100, 20}, {50, 35}, 47.75},
      {"beyond the start", {0, 0}, {100, 0}, {100, 20}, {-10, 25}, -14.5},
      {"beyond the end", {0, 0}, {100, 0}, {100, 20}, {130, 25}, 130},
      {"above the start", {0, 0}, {100, 0}, {100, 20}, {0, 25}, -4.5},
      {"above the end", {0, 0}, {100, 0}, {100, 20}, {100, 25}, 100},
      {"just inside the start", {0, 0}, {100, 0}, {100, 20}, {1e-9, 25}, 1e-9 - 2.25},
      {"reversed line, beyond A2", {100, 0}, {0, 0}, {0, 20}, {-10, 25}, -14.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.t_MemN = 0;
    g.t_Mem.clear();
    g.S_Init();
    SetPoints(c.p1, c.p2, c.p3, c.p4);
    ASSERT_TRUE(Run(Defaults()));
    const std::vector<std::string> d = Drawn();
    ASSERT_EQ(d[9].substr(0, 3), "cs ");
    ExpectNumbers(d[9], {c.startX, 20.5, 10, 0}, 1e-9);
  }
}

// The text reads left to right, or bottom to top on a vertical line, whatever the
// line's direction; the threshold sits just above 90 for LineAngleDeg's excess.
TEST(TextAngle, ReadsLeftToRightOrUpwards) {
  const struct {
    double theta, alpha;
  } cases[] = {
      {0, 0},           {90, 90},
      {135, 315},       {180, 0},
      {270, 90},        {300, 300},
      {90.00000000000009, 90.00000000000009},
      {90.0000000002, 270.0000000002},
      {269.9999999999999, 89.9999999999999},
      {180.00000000000017, 0},  // within 1e-10 of a full turn after the half turn
      {-30, 330},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theta);
    EXPECT_NEAR(dimension::TextAngle(c.theta), c.alpha, 1e-12);
  }
}

// A vertical line's text direction comes from the construction's own cosine with the
// full pi: about -1.488e-14 across. The shortened pi of the geometry helpers would
// give a small positive value instead.
TEST_F(DimTest, VerticalTextDirectionUsesTheFullPi) {
  SetPoints({0, 0}, {0, 100}, {-20, 100}, {-30, 50});
  ASSERT_TRUE(Run(Defaults()));
  const std::vector<double> n = Numbers(Drawn()[9]);
  ASSERT_EQ(n.size(), 4u);  // x, y, dx, dy
  EXPECT_LT(n[2], -1.48e-14);
  EXPECT_GT(n[2], -1.50e-14);
  EXPECT_EQ(n[3], 10);
}

DimSettings ValueSettings(int digits, int mode, int zeros) {
  DimSettings s;
  s.precisionDigits = digits;
  s.roundingMode = mode;
  s.fractionZeros = zeros;
  return s;
}

std::string ValueOf(const DimSettings& s, double length) {
  dimension::DimGeometry geo;
  geo.P2 = {length, 0};
  return platform::Utf16ToUtf8(
      dimension::BuildValueString(dimension::PrepareSettings(s, 1), geo));
}

TEST(ValueText, NumberUnitPrefixAndSuffix) {
  auto with = [](DimSettings s, auto change) {
    change(s);
    return s;
  };
  const DimSettings half3 = ValueSettings(3, 2, 1);
  const struct {
    const char* name;
    DimSettings s;
    double length;
    const char* text;
  } cases[] = {
      {"zeros shown", half3, 1200, "1200.000"},
      {"zeros trimmed", ValueSettings(3, 2, 0), 1200, "1200"},
      {"half zero shown", half3, 1234.5, "1234.500"},
      {"half zero trimmed", ValueSettings(3, 2, 0), 1234.5, "1234.5"},
      {"truncate", ValueSettings(3, 0, 1), 1234.5678, "1234.567"},
      {"round up", ValueSettings(3, 1, 1), 1234.5671, "1234.568"},
      {"round up under a tenth", ValueSettings(3, 1, 1), 1234.56705, "1234.567"},
      {"round half", half3, 1234.5678, "1234.568"},
      {"no fraction", ValueSettings(0, 2, 1), 2.5, "3"},
      {"eight digits", ValueSettings(8, 0, 1), 1.0 / 3, "0.33333333"},
      {"metres", with(half3, [](DimSettings& s) { s.unit = 1; }), 1234.5678, "1.235"},
      {"metres with unit",
       with(half3, [](DimSettings& s) { s.unit = 1; s.unitSuffix = true; }), 1234.5678,
       "1.235ｍ"},
      {"commas", with(ValueSettings(2, 2, 1), [](DimSettings& s) { s.commas = true; }),
       1234567.891, "1,234,567.89"},
      {"full width, half-width mm",
       with(ValueSettings(1, 2, 1),
            [](DimSettings& s) { s.fullWidth = true; s.unitSuffix = true; }),
       1234.5, "１２３４．５mm"},
      {"full width metres",
       with(ValueSettings(1, 2, 0),
            [](DimSettings& s) { s.fullWidth = true; s.unitSuffix = true; s.unit = 1; }),
       2500, "２．５ｍ"},
      {"blank prefix dropped",
       with(ValueSettings(0, 2, 0), [](DimSettings& s) { s.prefix = U(" 　 "); }), 100, "100"},
      {"prefix keeps its blanks",
       with(ValueSettings(0, 2, 0), [](DimSettings& s) { s.prefix = U(" R "); }), 100,
       " R 100"},
      {"blank suffix dropped",
       with(ValueSettings(0, 2, 0), [](DimSettings& s) { s.suffix = U("\t "); }), 100, "100"},
      {"prefix, unit and suffix",
       with(ValueSettings(0, 2, 0),
            [](DimSettings& s) { s.prefix = U("L="); s.suffix = U(" (参考)"); s.unitSuffix = true; }),
       100, "L=100mm (参考)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValueOf(c.s, c.length), c.text);
  }
}

// The value is rounded on the decimal the host writes for it, so a length drawn as a
// round decimal keeps its digits however the double falls.
TEST(RoundDecimal, RoundsTheFifteenDigitDecimal) {
  const struct {
    int code, mode;
    double x, want;
  } cases[] = {
      {2, 2, 1.005, 1.01},          // the double lies below 1.005
      {3, 0, 2.3, 2.3},
      {3, 0, 4.999999999999999, 5},  // 15 digits read 5
      {3, 2, 1234.5678, 1234.568},
      {3, 0, 1234.5678, 1234.567},
      {3, 1, 1234.5678, 1234.568},
      {3, 1, 1234.56705, 1234.567},  // a remainder under a tenth is dropped
      {1, 1, 1.21, 1.3},
      {1, 1, 1.2, 1.2},
      {1, 1, 1.205, 1.2},
      {0, 1, 2.1, 3},
      {0, 1, 2.09, 2},
      {0, 2, 2.5, 3},
      {2, 5, 0.125, 0.13},           // any other mode rounds half up
      {3, 2, 9.9995, 10},            // carry into a new digit
      {0, 2, 999.5, 1000},
      {4, 1, 0.00001, 0.0001},       // "1E-5"
      {5, 0, 0.000012, 0.00001},     // "1.2E-5"
      {2, 2, 0.004, 0},
      {2, 2, 0.005, 0.01},
      {1, 1, 0.001, 0},              // first dropped digit is a leading zero
      {3, 2, 1e15, 1e15},            // "1E15"
      {3, 2, 123456789012345.6, 123456789012346},
      {15, 2, 1.26, 1},              // codes outside 1..14 keep no fraction digit
      {-1, 2, 1.26, 1},
      {2, 2, 0, 0},
      {2, 2, 1.7976931348623157e308, 1.7976931348623157e308},  // text reads above it
      {2, 2, -1.005, -1.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.mode << " " << c.x);
    EXPECT_EQ(dimension::RoundDecimal(c.code, c.mode, c.x), c.want);
  }
  EXPECT_TRUE(std::isnan(dimension::RoundDecimal(2, 2, std::nan(""))));
  EXPECT_EQ(dimension::RoundDecimal(2, 2, INFINITY), INFINITY);
}

// Lengths whose binary value lies a hair below the decimal the user drew still show
// that decimal: 2300 / 1000 is below 2.3, the constructed 3-4-5 line comes out
// 4.9999999999999991, and the double nearest 1.005 lies below it.
TEST_F(DimTest, MeasuredValueIsTheDrawnDecimal) {
  const struct {
    const char* name;
    Point p2, p3;
    int digits, mode, unit;
    const char* text;
  } cases[] = {
      {"2300 in metres, truncated", {2300, 0}, {2300, 20}, 3, 0, 1, "2.3"},
      {"3-4-5, truncated", {3, 4}, {13, 5}, 3, 0, 0, "5"},
      {"1.005 rounded half", {1.005, 0}, {1.005, 1}, 2, 2, 0, "1.01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g.t_MemN = 0;
    g.t_Mem.clear();
    g.S_Init();
    SetPoints({0, 0}, c.p2, c.p3, {c.p2.x / 2, c.p2.y / 2});
    DimSettings s = Defaults();
    s.precisionDigits = c.digits;
    s.roundingMode = c.mode;
    s.unit = c.unit;
    s.fractionZeros = 0;
    ASSERT_TRUE(Run(s));
    const std::string cs = Drawn()[9];
    EXPECT_EQ(cs.substr(cs.find('"') + 1), c.text) << cs;
  }
}

}  // namespace
}  // namespace dim_test
