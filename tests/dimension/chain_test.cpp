#include "dimension/chain.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <fstream>
#include <string>
#include <vector>

#include "chain_fixture.h"
#include "myfunc/MyFunc.h"

namespace dim_test {
namespace {

using test_support::ReadBytes;

// The chain draws its k extension lines in its own frame, from the points as
// indicated: they agree with the single runs' within rounding. From the dimension
// lines on, the chain is the single runs to the last digit.
void ExpectSingleRuns(const Lines_t& drawn, const Lines_t& singles, std::size_t k) {
  ASSERT_EQ(drawn.size(), singles.size());
  for (std::size_t i = 0; i < k; ++i) {
    EXPECT_EQ(drawn[i].substr(0, drawn[i].find(']')), singles[i].substr(0, singles[i].find(']')));
    ExpectNumbers(drawn[i].substr(drawn[i].find(']') + 2), NumbersOf(singles[i]), 1e-9);
  }
  EXPECT_EQ(Lines_t(drawn.begin() + static_cast<long>(k), drawn.end()),
            Lines_t(singles.begin() + static_cast<long>(k), singles.end()));
}

struct RowCase {
  const char* name;
  std::vector<Point> measured;
  Point position;
};

// A chain of two measured points is the single dimension of P1 = M1, P2 = M2 moved
// onto the line, P3 = P2 + (Q - M1), P4 between the ends on the dimension line,
// in every direction, with slanted extension lines, in both output modes.
TEST_F(ChainTest, TwoPointsAreTheSingleDimensionOfTheirFourPoints) {
  const RowCase cases[] = {
      {"along +x", {{0, 0}, {100, 0}}, {0, 20}},
      {"along -x, below", {{100, 0}, {0, 0}}, {100, -20}},
      {"up", {{0, 0}, {0, 100}}, {-15, 0}},
      {"down", {{3, 7}, {3, -93}}, {18, 7}},
      {"30 degrees, slanted position", {{0, 0}, {86.6025403784439, 50}}, {-20, 20}},
      {"150 degrees", {{10, 10}, {-76.6025403784439, 60}}, {0, -10}},
      {"210 degrees, far from the origin", {{5000, 3000}, {4913.39745962156, 2950}}, {5010, 2980}},
      {"330 degrees, fractions", {{0.1, 0.2}, {86.7, -49.9}}, {-9.9, -17.1}},
  };
  for (bool entity : {false, true}) {
    DimSettings s = Defaults();
    s.dimensionEntity = entity;
    for (const RowCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (entity ? ", entity" : ""));
      auto host = Host(c.measured, c.position);
      ExpectSingleRuns(Chain(*host, s), Single(s, SegmentsOf(c.measured, c.position)[0]), 2);
    }
  }
}

// A row on one line: segment by segment the single runs, each shared extension
// line written once. Along +x the points stay exactly as indicated, so the single
// runs here take the indicated points themselves.
TEST_F(ChainTest, CollinearRowIsTheSingleRunsSegmentBySegment) {
  const std::vector<Point> row = {{0, 0}, {100, 0}, {250, 0}, {300, 0}, {1300, 0}};
  const Point q = {-10, 20};  // slanted extension lines
  std::vector<DimPoints> singles;
  for (std::size_t i = 0; i + 1 < row.size(); ++i) {
    const Point a = {row[i].x - 10, 20}, b = {row[i + 1].x - 10, 20};
    singles.push_back({row[i], row[i + 1], b, {(a.x + b.x) / 2, 20}});
  }
  DimSettings s = Defaults();
  s.startKind = 7;  // point markers: the short segment reverses its ends
  s.endKind = 3;
  s.magnification = 10;
  auto state = Host(row, q);
  EXPECT_EQ(Chain(*state, s), SinglesOf(s, singles));
  EXPECT_NE(ReadBytes(dir_ / "JWC_TEMP.TXT").find("cs "), std::string::npos);
}

// In any direction the segments are the single runs of the chain's own points,
// which lie within rounding of the indicated ones.
TEST_F(ChainTest, RowsInEveryDirectionAreTheirSegmentsSingleRuns) {
  for (double deg : {30.0, 90.0, 135.0, 180.0, 247.5, 270.0, 333.0}) {
    SCOPED_TRACE(deg);
    const double c = std::cos(deg / 180 * std::numbers::pi);
    const double sn = std::sin(deg / 180 * std::numbers::pi);
    std::vector<Point> row;
    for (double along : {0.0, 910.0, 1820.0, 2275.0, 3640.0})
      row.push_back({100 + along * c, 50 + along * sn});
    const Point q = {100 - 600 * sn + 100 * c, 50 + 600 * c + 100 * sn};
    auto state = Host(row, q);
    const Lines_t drawn = Chain(*state, Defaults());
    const std::vector<DimPoints> segments = SegmentsOf(row, q);
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_NEAR(segments[i].P1.x, row[i].x, 1e-9);
      EXPECT_NEAR(segments[i].P1.y, row[i].y, 1e-9);
      EXPECT_NEAR(segments[i].P2.x, row[i + 1].x, 1e-9);
      EXPECT_NEAR(segments[i].P2.y, row[i + 1].y, 1e-9);
    }
    ExpectSingleRuns(drawn, SinglesOf(Defaults(), segments), row.size());
  }
}

// Points off the measured line move along the extension direction onto it; each
// extension line starts the point gap from its own point and ends the overshoot
// beyond the dimension line. Worked by hand: extension direction (1, -2).
TEST_F(ChainTest, PointsOffTheLineMoveAlongTheExtensionDirection) {
  const std::vector<Point> row = {{0, 0}, {55, 10}, {100, 0}};
  const Point q = {10, -20};
  const dimension::ChainFrame f = dimension::ComputeChainFrame({row, q});
  EXPECT_NEAR(f.onLine[1].x, 60, 1e-9);
  EXPECT_NEAR(f.onLine[1].y, 0, 1e-9);
  EXPECT_NEAR(static_cast<double>(f.t[1]), -5 * std::sqrt(5.0), 1e-9);

  auto state = Host(row, q);
  const Lines_t drawn = Chain(*state, Defaults());
  const double ux = 1 / std::sqrt(5.0), uy = -2 / std::sqrt(5.0);
  // From (55, 10) + 2u to where it meets y = -20 at (70, -20), then 2u beyond.
  const std::vector<double> want = {55 + 2 * ux, 10 + 2 * uy, 70 + 2 * ux, -20 + 2 * uy};
  const std::vector<double> got = NumbersOf(drawn[1]);
  ASSERT_EQ(got.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << drawn[1];
  // The two dimension lines meet at the moved point's foot on the dimension line.
  EXPECT_EQ(drawn[3].find("line"), 0u);
  const std::vector<double> first = NumbersOf(drawn[3]);
  EXPECT_NEAR(first[2], 70, 1e-9);
  EXPECT_NEAR(first[3], -20, 1e-9);
}

// A point that goes back is measured from the point before it, and its value reads
// left to right like every other; a click repeated at the same place is dropped.
TEST_F(ChainTest, PointsGoingBackAndRepeatedClicks) {
  const Point q = {0, 20};
  auto repeated = Host({{0, 0}, {100, 0}, {100, 0}, {40, 0}, {40, 0}, {40, 0}, {300, 0}}, q);
  const Lines_t withRepeats = Chain(*repeated, Defaults());
  auto once = Host({{0, 0}, {100, 0}, {40, 0}, {300, 0}}, q);
  EXPECT_EQ(Chain(*once, Defaults()), withRepeats);

  Lines_t values;
  for (const std::string& e : withRepeats) {
    if (e.rfind("text", 0) != 0) continue;
    values.push_back(e.substr(e.rfind(' ') + 1));
    const std::vector<double> n = NumbersOf(e);  // w h d x y, then the direction
    ASSERT_GE(n.size(), 7u);
    EXPECT_EQ(n[5], 10) << e;
    EXPECT_NEAR(n[6], 0, 1e-12) << e;
  }
  EXPECT_EQ(values, (Lines_t{"100", "60", "260"}));
}

// The overall dimension: from the first to the last point, one row further out by
// the spacing at the layer group's scale, the first and last extension lines
// reaching it; only from three measured points on, and not when it is of length 0.
TEST_F(ChainTest, OverallDimensionOneRowFurtherOut) {
  struct Case {
    const char* name;
    std::vector<Point> row;
    double scale;
    bool drawn;
  };
  const Case cases[] = {
      {"three points", {{0, 0}, {100, 0}, {300, 0}}, 1, true},
      {"at 1:50", {{0, 0}, {100, 0}, {300, 0}}, 50, true},
      {"two points", {{0, 0}, {300, 0}}, 1, false},
      {"back to the start", {{0, 0}, {100, 0}, {0, 0}}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point q = {0, 20 * c.scale};
    auto withOverall = Host(c.row, q, c.scale);
    const Lines_t drawn = Chain(*withOverall, Defaults(),
                                {.overall = true, .unfitValues = dimension::kLeaveInPlace});
    // The same chain without the overall dimension, then the overall dimension alone.
    auto plain = Host(c.row, q, c.scale);
    Lines_t want = Chain(*plain, Defaults());
    if (c.drawn) {
      const double row = 28 * c.scale, last = c.row.back().x;
      const Lines_t overall =
          Single(Defaults(), {c.row.front(), c.row.back(), {last, row}, {last / 2, row}}, c.scale);
      want.insert(want.end(), overall.begin() + 2, overall.end());
      // The outer extension lines end the overshoot beyond the overall row instead.
      const std::size_t k = c.row.size();
      for (std::size_t j : {std::size_t{0}, k - 1}) {
        const std::vector<double> outer = NumbersOf(drawn[j]);
        ASSERT_EQ(outer.size(), 4u);
        EXPECT_EQ(outer[1], NumbersOf(want[j])[1]);
        EXPECT_NEAR(outer[3], 30 * c.scale, 1e-9);
        want[j] = drawn[j];
      }
    }
    EXPECT_EQ(drawn, want);
  }
}

struct RefusalCase {
  const char* name;
  std::vector<std::pair<int, Point>> announced;  // point number, point
  const char* message;
  double spacing = 8;   // the overall dimension's, which is asked for
  double overshoot = 2;
  double scale = 1;
  double pointGap = 2;
};

// Each refusal: its text in the confirmation box, nothing written, nothing stored.
TEST_F(ChainTest, RefusalsLeaveTheHostFileAsItWas) {
  const char* tooFew = "計測点を２点以上指示して下さい";
  const char* onLine = "寸法線の位置を計測点の並びから離して指示して下さい";
  const char* zero = "寸法が「0」になりますので作図出来ません";
  const char* tooLarge = "数値が大きすぎるため寸法を作図できません";
  const RefusalCase cases[] = {
      {"nothing announced", {}, tooFew},
      {"no position", {{1, {0, 0}}, {3, {100, 0}}, {4, {200, 0}}}, tooFew},
      {"no first point", {{2, {0, 20}}, {3, {100, 0}}, {4, {200, 0}}}, tooFew},
      {"one measured point", {{1, {0, 0}}, {2, {0, 20}}}, tooFew},
      {"the second click repeats the first", {{1, {5, 5}}, {2, {0, 20}}, {3, {5, 5}}}, tooFew},
      {"a gap in the numbers", {{1, {0, 0}}, {2, {0, 20}}, {4, {100, 0}}}, tooFew},
      {"position on the line", {{1, {0, 0}}, {2, {50, 0}}, {3, {100, 0}}}, onLine},
      {"position beyond the row on its line", {{1, {0, 0}}, {2, {-70, -70}}, {3, {100, 100}}}, onLine},
      {"position 1e-11 off the line", {{1, {0, 0}}, {2, {50, 1e-11}}, {3, {100, 0}}}, onLine},
      {"position far along, a little off", {{1, {0, 0}}, {2, {1e12, 1}}, {3, {100, 0}}}, onLine},
      {"every segment of length 0",
       {{1, {0, 0}}, {2, {10, 20}}, {3, {5, 10}}, {4, {1e-12, 0}}},
       zero},
      {"a number too large", {{1, {-1e308, 0}}, {2, {-1e308, 20}}, {3, {1e308, 0}}}, tooLarge},
      {"the overall row too far out",
       {{1, {0, 0}}, {2, {0, 2000}}, {3, {100, 0}}, {4, {200, 0}}}, tooLarge, 1e308, 2, 100},
      {"only the extension lines too long",
       {{1, {0, 0}}, {2, {0, 2000}}, {3, {100, 0}}, {4, {200, 0}}}, tooLarge, 8, 1e308, 100},
      // Nearer than the point gap the extension lines would start beyond the
      // dimension line; a hair off a slanted wall they would lie along it.
      {"position exactly the point gap off the row", {{1, {0, 0}}, {2, {30, 2}}, {3, {100, 0}}}, onLine},
      {"position 1 paper mm off at 1:100", {{1, {0, 0}}, {2, {0, -100}}, {3, {455, 0}}}, onLine,
       8, 2, 100},
      {"position 0.0002 mm off a 30-degree wall",
       {{1, {0, 0}}, {2, {1e-4, -1.7320508075688772e-4}}, {3, {866.0254037844386, 500}}}, onLine},
      {"a point gap that overflows at the scale", {{1, {0, 0}}, {2, {0, 2000}}, {3, {100, 0}}},
       onLine, 8, 2, 100, 1e308},
      // Where two refusals apply, the first in order is given.
      {"too few points on the line", {{1, {0, 0}}, {2, {50, 0}}, {3, {0, 0}}}, tooFew},
      {"position on a line of length 0", {{1, {0, 0}}, {2, {0, 20}}, {3, {0, 1e-12}}}, onLine},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(dir_ / "JWC_TEMP.TXT", std::ios::binary) << "hp1 0 0\r\n"; }
    gaibu::TJGdata fresh;
    for (const auto& [n, p] : c.announced) fresh.IPoints[static_cast<std::size_t>(n)] = {true, p.x, p.y, 0};
    fresh.LGrpScale[0] = c.scale;
    fresh.S_Init();
    RecordingHost h;
    DimSettings s = Defaults();
    s.extensionOvershoot = c.overshoot;
    s.pointGap = c.pointGap;
    EXPECT_FALSE(dimension::RunChainProc(s, {.overall = true, .overallSpacing = c.spacing}, fresh, h,
                                         ExchangeFile()));
    EXPECT_EQ(h.confirms, (Lines_t{c.message}));
    EXPECT_TRUE(h.progress.empty());
    EXPECT_EQ(fresh.t_MemN, 0);
    EXPECT_EQ(ReadBytes(dir_ / "JWC_TEMP.TXT"), "hp1 0 0\r\n");
  }
}

// The command lines as the host reads them: the host's current attributes once,
// one extension line per measured point (the one at (100, 1e-12) from that point
// itself), then each segment's dimension entity and ends, a segment of length 0
// (from (100, 0) to the point moved onto the line) left out; an attribute is
// written only where it changes, across the whole chain; the host's text style last.
TEST_F(ChainTest, CommandLinesOfAChain) {
  gaibu::TJGdata host;
  host.CurLGrp = 1;
  host.CurLay = 5;
  host.CurCol = 3;
  host.CurLtp = 2;
  host.CurMjs = 3;
  host.LGrpScale[1] = 1;
  host.Mojisyu[1] = {3, 3, 0, 2};
  Announce(host, {{0, 0}, {100, 0}, {100, 1e-12}, {300, 0}}, {0, 20});
  host.S_Init();
  DimSettings s = Defaults();
  s.endKind = 5;
  s.dimensionEntity = true;
  RecordingHost h;
  ASSERT_TRUE(dimension::RunChainProc(s, {}, host, h, ExchangeFile()));
  std::vector<std::string> lines;
  for (int i = 0; i < host.t_MemN; ++i) lines.push_back(platform::Utf16ToUtf8(host.t_Mem[i]));
  EXPECT_EQ(lines, (Lines_t{"lg1",
                            "ly5",
                            "lc3",
                            "pn3",
                            "lt2",
                            "cn\"$",
                            "z3",
                            "-2.97640196948333E-15 2 -3.27404216643167E-14 22",
                            "z3",
                            "100 2 100 22",
                            "z3",
                            "100 2.000000000001 100 22",
                            "z3",
                            "300 2 300 22",
                            "cn1",
                            "msg",
                            "-2.97640196948333E-14 20 100 20",
                            "cs 47.75 20.5 10 0 \"100",
                            "z3",
                            "-2.97640196948333E-14 20 2.89777747886717 20.7764571353076",
                            "z3",
                            "-2.97640196948333E-14 20 2.89777747886718 19.2235428646924",
                            "z3",
                            "pt 100 20 1 0 5",
                            "msg",
                            "100 20 300 20",
                            "cs 197.75 20.5 10 0 \"200",
                            "z3",
                            "100 20 102.897777478867 20.7764571353076",
                            "z3",
                            "100 20 102.897777478867 19.2235428646924",
                            "z3",
                            "pt 300 20 1 0 5",
                            "cn3"}));
}

// A hair further off the row than the point gap is enough to place the dimension
// line; without a gap, twice the tolerance is.
TEST_F(ChainTest, PositionJustBeyondThePointGapIsDrawn) {
  struct Case {
    double gap;  // paper mm
    double scale;
    Point position;
  };
  const Case cases[] = {
      {2, 1, {0, std::nextafter(2.0, 3.0)}},
      {2, 1, {-5, -std::nextafter(2.0, 3.0)}},
      {2, 100, {0, std::nextafter(200.0, 300.0)}},
      {0, 1, {0, 2e-10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap << " mm at 1:" << c.scale << ", Q " << c.position.y);
    auto state = Host({{0, 0}, {100, 0}}, c.position, c.scale);
    DimSettings s = Defaults();
    s.pointGap = c.gap;
    EXPECT_FALSE(Chain(*state, s).empty());
  }
}

}  // namespace
}  // namespace dim_test
