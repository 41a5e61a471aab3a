#include <cmath>

#include "dim_fixture.h"

namespace dim_test {
namespace {

using dimension::Point;

struct GeometryCase {
  const char* name;
  Point p1, p2, p3;
  double gap, overshoot;
};

// In drawing terms: the dimension line is the measured line moved by P3 - P2, and
// each extension line runs along u (from P2 towards P3, or along the measured line
// when P3 = P2) from gap to d + overshoot past its measured point.
TEST_F(DimTest, DimensionAndExtensionLinesFollowTheThirdPoint) {
  const GeometryCase cases[] = {
      {"square", {0, 0}, {100, 0}, {100, 20}, 2, 2},
      {"slanted P3", {0, 0}, {100, 0}, {110, 20}, 2, 2},
      {"P3 below", {0, 0}, {100, 0}, {100, -20}, 2, 2},
      {"P3 = P2", {0, 0}, {100, 0}, {100, 0}, 1, 3},
      {"vertical", {0, 0}, {0, 100}, {-20, 100}, 2, 2},
      {"reversed", {100, 0}, {0, 0}, {0, 20}, 2, 2},
      {"oblique both", {10, 5}, {40, 45}, {10, 60}, 1.5, 3},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    g.t_MemN = 0;
    g.t_Mem.clear();
    g.S_Init();
    SetPoints(c.p1, c.p2, c.p3, {0, 0});
    DimSettings s = Defaults();
    s.pointGap = c.gap;
    s.extensionOvershoot = c.overshoot;
    ASSERT_TRUE(Run(s));
    const std::vector<std::string> d = Drawn();
    ASSERT_GE(d.size(), 6u);

    const double mx = c.p3.x - c.p2.x, my = c.p3.y - c.p2.y;
    const double dist = std::hypot(mx, my);
    double ux = mx / dist, uy = my / dist;
    if (dist == 0) {
      const double l = std::hypot(c.p2.x - c.p1.x, c.p2.y - c.p1.y);
      ux = (c.p2.x - c.p1.x) / l;
      uy = (c.p2.y - c.p1.y) / l;
    }
    const double near = c.gap, far = dist + c.overshoot;
    ExpectNumbers(d[1], {c.p1.x + near * ux, c.p1.y + near * uy, c.p1.x + far * ux,
                         c.p1.y + far * uy}, 1e-9);
    ExpectNumbers(d[3], {c.p2.x + near * ux, c.p2.y + near * uy, c.p2.x + far * ux,
                         c.p2.y + far * uy}, 1e-9);
    ExpectNumbers(d[5], {c.p1.x + mx, c.p1.y + my, c.p3.x, c.p3.y}, 1e-9);
  }
}

// Every paper distance is multiplied by the current layer group's scale: the point
// gap, the extension overshoot, the value offset, the text length and the arrows;
// a layer group outside 0..15 draws at scale 1.
TEST_F(DimTest, LayerGroupScaleAppliesToPaperDistances) {
  g.CurLGrp = 2;
  g.LGrpScale[2] = 50;
  SetPoints({0, 0}, {1000, 0}, {1000, 500}, {500, 600});
  ASSERT_TRUE(Run(Defaults()));
  const std::vector<std::string> all = Lines();
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(all[0], "lg2");
  const std::vector<std::string> d(all.begin() + 6, all.end());
  ExpectNumbers(d[1], {0, 100, 0, 600});
  ExpectNumbers(d[3], {1000, 100, 1000, 600});
  ExpectNumbers(d[5], {0, 500, 1000, 500});
  ExpectNumbers(d[9], {350, 525, 10, 0});  // "1000" is 6 mm, 300 units long
  ExpectNumbers(d[11], {0, 500, 144.8889, 538.8229});
}

TEST_F(DimTest, LayerGroupOutsideTheTableDrawsAtScaleOne) {
  for (int lgrp : {-1, 16}) {
    SCOPED_TRACE(lgrp);
    g.t_MemN = 0;
    g.t_Mem.clear();
    g.S_Init();
    g.CurLGrp = lgrp;
    g.LGrpScale.fill(50);
    ASSERT_TRUE(Run(Defaults()));
    ExpectNumbers(Drawn()[1], {0, 2, 0, 22});
  }
}

TEST_F(DimTest, MissingFourthPointCountsAsOrigin) {
  g.IPoints[4] = {};
  ASSERT_TRUE(Run(Defaults()));
  // (0, 0) lies at the start end: the value stands outside it, anchored at its right.
  ExpectNumbers(Drawn()[9], {-4.5, 20.5, 10, 0});
}

}  // namespace
}  // namespace dim_test
