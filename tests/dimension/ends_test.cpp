#include <cmath>

#include "dim_fixture.h"

namespace dim_test {
namespace {

using dimension::Point;

TEST(MarkerLength, PerKindMagnificationAndScale) {
  DimSettings s;
  s.arrowLength = 3;
  s.arrowAngle = 15;
  const struct {
    int kind;
    double magnification, scale, want;
  } cases[] = {
      {0, 7, 1, 2.897777478867205},  // barb projected on the line; magnification unused
      {0, 1, 10, 28.97777478867205},
      {1, 1, 1, 7.5},
      {2, 2, 1, 2.5},
      {8, 2, 10, 35.35533905932738},
      {10, 1, 1, 1.767766952966369},
      {11, 1, 1, 7.5},
      {5, 1.5, 50, 93.75},
      {12, 1, 1, 0},  // no such marker: takes no room
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    s.magnification = c.magnification;
    EXPECT_NEAR(dimension::MarkerLength(s, c.kind, c.scale), c.want, 1e-12);
  }
}

class EndsTest : public DimTest {
 protected:
  // Line from A1 = (0, 20) to A2 = (length, 20), value centred above it.
  std::vector<std::string> Draw(DimSettings s, double length, double p4x) {
    g.t_MemN = 0;
    g.t_Mem.clear();
    g.S_Init();
    SetPoints({0, 0}, {length, 0}, {length, 20}, {p4x, 25});
    EXPECT_TRUE(Run(s));
    std::vector<std::string> d = Drawn();
    // Drop the extension lines, the dimension line and the value.
    return std::vector<std::string>(d.begin() + 10, d.end());
  }
};

// Markers that do not fit on the line turn the ends round; the fit is strict, so
// markers exactly as long as the line stay inside.
TEST_F(EndsTest, FitTestAtItsBoundary) {
  DimSettings s = Defaults();
  s.startKind = 1;
  s.endKind = 1;
  s.reverseOvershoot = 0;
  const std::vector<std::string> inside = Draw(s, 15, 7.5);
  ASSERT_EQ(inside.size(), 5u);
  ExpectNumbers(inside[1], {0, 20, 1, 180, 1}, 1e-12);
  EXPECT_EQ(inside[3], "pt 15 20 1 0 1");
  const std::vector<std::string> reversed = Draw(s, 14.9, 7.45);
  ASSERT_EQ(reversed.size(), 5u);
  ExpectNumbers(reversed[1], {0, 20, 1, 0, 1}, 1e-12);
  EXPECT_EQ(reversed[3], "pt 14.9 20 1 180 1");

  s.startKind = s.endKind = 0;  // arrows of 3 at 15 degrees need 5.7956
  EXPECT_EQ(Draw(s, 6, 3).size(), 9u);
  const std::vector<std::string> arrows = Draw(s, 5, 2.5);
  ASSERT_EQ(arrows.size(), 9u);
  ExpectNumbers(arrows[1], {0, 20, -2.8978, 19.2235});
  ExpectNumbers(arrows[3], {0, 20, -2.8978, 20.7765});
  ExpectNumbers(arrows[5], {5, 20, 7.8978, 20.7765});
}

// A reversed dimension runs on beyond each end: under the whole value on the
// value's side, by the reverse overshoot elsewhere.
TEST_F(EndsTest, ValueOutsideReversesAndExtendsTheLine) {
  DimSettings s = Defaults();
  const std::vector<std::string> start = Draw(s, 100, -10);  // value 10 beyond A1
  ASSERT_EQ(start.size(), 13u);
  EXPECT_EQ(start[0], "z3");
  ExpectNumbers(start[1], {0, 20, -14.5, 20});  // 10 to the foot, then the 4.5 of "100"
  ExpectNumbers(start[3], {0, 20, -2.8978, 19.2235});
  ExpectNumbers(start[5], {0, 20, -2.8978, 20.7765});
  ExpectNumbers(start[7], {100, 20, 102, 20});  // the reverse overshoot of 2
  ExpectNumbers(start[9], {100, 20, 102.8978, 20.7765});

  const std::vector<std::string> end = Draw(s, 100, 130);  // value 30 beyond A2
  ASSERT_EQ(end.size(), 13u);
  ExpectNumbers(end[1], {0, 20, -2, 20});
  ExpectNumbers(end[7], {100, 20, 134.5, 20});
}

// Without overshoot only the value's side runs on; with the value centred and
// markers too long, neither does.
TEST_F(EndsTest, ZeroOvershootLeavesOnlyTheValueSide) {
  DimSettings s = Defaults();
  for (double overshoot : {0.0, 1e-12}) {
    SCOPED_TRACE(overshoot);
    s.reverseOvershoot = overshoot;
    const std::vector<std::string> d = Draw(s, 100, -10);
    ASSERT_EQ(d.size(), 11u);
    ExpectNumbers(d[1], {0, 20, -14.5, 20});
    ExpectNumbers(d[7], {100, 20, 102.8978, 20.7765});  // straight to the barbs
    EXPECT_EQ(Draw(s, 5, 2.5).size(), 9u);
  }
}

TEST_F(EndsTest, PointMarkerGetsTheMagnificationAsTyped) {
  g.LGrpScale.fill(50);
  DimSettings s = Defaults();
  s.startKind = 5;
  s.endKind = 7;
  s.magnification = 1.5;
  g.t_MemN = 0;
  g.t_Mem.clear();
  g.S_Init();
  SetPoints({0, 0}, {10000, 0}, {10000, 1000}, {5000, 2000});
  ASSERT_TRUE(Run(s));
  const std::vector<std::string> d = Drawn();
  ASSERT_EQ(d.size(), 15u);
  ExpectNumbers(d[11], {0, 1000, 1.5, 180, 5}, 1e-9);
  EXPECT_EQ(d[13], "pt 10000 1000 1.5 0 7");
}

}  // namespace
}  // namespace dim_test
