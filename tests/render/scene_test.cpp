#include "render/scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using render::Paint;
using render::Path;
using render::Point;

render::Scene LineScene(int rgb) {
  render::Scene scene;
  Path p;
  p.MoveTo({0, 0});
  p.LineTo({100, 0});
  scene.Shape(Paint{Paint::Stroke, rgb}, p);
  return scene;
}

// Records the paints and first points of the shapes replayed onto it.
struct Shapes final : render::Canvas {
  std::vector<Paint> paints;
  std::vector<Point> firsts;
  void Shape(const Paint& paint, const Path& path) override {
    paints.push_back(paint);
    firsts.push_back(path.begin()->p);
  }
  void Circle(const Paint&, Point, double) override {}
  void Dot(int, Point) override {}
  void Text(const render::TextRun&) override {}
};

// The marks of the indicated points come last, one cross each, in a colour the
// drawing does not use, their arms as long as asked in pixels of the frame.
TEST(Scene, PointMarksComeLastInAnUnusedColour) {
  for (int used : {0x000000, 0xFF00FF}) {
    render::Scene scene = LineScene(used);
    const Point points[] = {{0, 0}, {100, 0}, {50, 40}};
    render::MarkPoints(scene, points, 5, 800);
    Shapes shapes;
    scene.Replay(shapes);
    ASSERT_EQ(shapes.paints.size(), 4u);
    const int mark = shapes.paints[1].rgb;
    EXPECT_NE(mark, used);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(shapes.paints[i].rgb, mark);
    // The frame holds the line and the points: 100 wide plus margins of 5, so a
    // pixel of 800 is 110 / 800 drawing units.
    EXPECT_DOUBLE_EQ(shapes.firsts[3].x, 50 - 5 * 110.0 / 800);
    EXPECT_DOUBLE_EQ(shapes.firsts[3].y, 40);
  }
}

}  // namespace
