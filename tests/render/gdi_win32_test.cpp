#include "render/gdi_win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using render::Paint;
using render::Path;

// A scene painted into a memory bitmap: a black line from (0, 0) to (100, 0) and a
// red square of side 10 on its end. Fitted into 200 x 100 pixels with the margin of
// a twentieth, one drawing unit is 200 / 115.5 pixels and the line lies on row 50.
class Painted : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 200;
    info.bmiHeader.biHeight = -100;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// A horizontal black line from (0, 0) to (100, 0) and a red square of the given
// side about the given middle.
render::Scene LineAndSquare(render::Point middle, double side) {
  render::Scene scene;
  Path line;
  line.MoveTo({0, 0});
  line.LineTo({100, 0});
  scene.Shape(Paint{Paint::Stroke, 0x000000}, line);
  const double h = side / 2;
  Path square;
  square.MoveTo({middle.x - h, middle.y - h});
  square.LineTo({middle.x + h, middle.y - h});
  square.LineTo({middle.x + h, middle.y + h});
  square.LineTo({middle.x - h, middle.y + h});
  square.Close();
  scene.Shape(Paint{Paint::Fill, 0x0000FF}, square);
  return scene;
}

// The line and a square of side 4 about (70, 20): fitted into 200 x 100 pixels,
// one unit is 200 / 115.5 pixels.
render::Scene LineAndSquare() { return LineAndSquare({70, 20}, 4); }

TEST_F(Painted, ALineAndAMarkerStandWhereTheSceneSays) {
  const render::Scene scene = LineAndSquare({100, 0}, 10);
  const RECT area{0, 0, 200, 100};
  render::PaintScene(dc_, area, scene);

  EXPECT_EQ(At(50, 50), RGB(0, 0, 0));       // on the line
  EXPECT_EQ(At(50, 45), RGB(255, 255, 255));  // beside it
  EXPECT_EQ(At(182, 45), RGB(255, 0, 0));     // in the square, above the line
  EXPECT_EQ(At(195, 45), RGB(255, 255, 255));  // right of the square
  EXPECT_EQ(At(5, 5), RGB(255, 255, 255));     // the sheet is white
}

constexpr RECT kArea{0, 0, 200, 100};
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The pixels of the whole area, to compare two pictures.
class Pixels : public Painted {
 protected:
  std::vector<COLORREF> All() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) all.push_back(At(x, y));
    return all;
  }
  // The middle of the red pixels, where pixel (x, y) covers [x, x + 1) by
  // [y, y + 1) of the area.
  render::Point Red() const {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (At(x, y) == kRed) sx += x, sy += y, ++n;
    return n == 0 ? render::Point{-1, -1} : render::Point{sx / n + 0.5, sy / n + 0.5};
  }
  void Show(const render::Scene& scene, const render::View& view) {
    render::PaintScene(dc_, kArea, scene, render::FitFrame(scene), view);
  }
};

TEST_F(Pixels, TheDefaultViewIsTheFit) {
  const render::Scene scene = LineAndSquare();
  render::PaintScene(dc_, kArea, scene);
  const std::vector<COLORREF> fitted = All();
  Show(scene, {});
  EXPECT_EQ(All(), fitted);
  // In and out again about the same pixel, and a move there and back, are the fit.
  render::View v = render::ZoomedAbout({}, kArea, 8, 37, 61);
  v = render::Panned(render::Panned(v, kArea, 13, -7), kArea, -13, 7);
  v = render::ZoomedAbout(v, kArea, 1.0 / 8, 37, 61);
  EXPECT_NEAR(v.zoom, 1, 1e-12);
  EXPECT_NEAR(v.dx, 0, 1e-9);
  EXPECT_NEAR(v.dy, 0, 1e-9);
}

// The square's middle is a point of the drawing: zoomed by k about a pixel q, a
// point at pixel c goes to q + k (c - q), and a move carries it along.
TEST_F(Pixels, ZoomKeepsThePixelUnderThePointerAndPanMovesByPixels) {
  const render::Scene scene = LineAndSquare();
  Show(scene, {});
  const render::Point square = Red();
  POINT line{40, -1};
  for (int y = 0; y < 100 && line.y < 0; ++y)
    if (At(line.x, y) == RGB(0, 0, 0)) line.y = y;
  ASSERT_GE(line.y, 0);

  struct Case {
    double k, qx, qy;
  };
  for (const Case& c : {Case{4, square.x, square.y}, Case{3, 120, 40}, Case{0.5, 150, 30}}) {
    const render::View v = render::ZoomedAbout({}, kArea, c.k, c.qx, c.qy);
    Show(scene, v);
    EXPECT_NEAR(Red().x, c.qx + c.k * (square.x - c.qx), 1) << c.k;
    EXPECT_NEAR(Red().y, c.qy + c.k * (square.y - c.qy), 1) << c.k;
    Show(scene, render::Panned(v, kArea, -30, 12));
    EXPECT_NEAR(Red().x, c.qx + c.k * (square.x - c.qx) - 30, 1) << c.k;
    EXPECT_NEAR(Red().y, c.qy + c.k * (square.y - c.qy) + 12, 1) << c.k;
  }

  // About the line's pixel: the line stays on its row, the square leaves its place.
  Show(scene, render::ZoomedAbout({}, kArea, 4, line.x, line.y));
  EXPECT_EQ(At(line.x, line.y), RGB(0, 0, 0));
  EXPECT_EQ(At(line.x + 50, line.y), RGB(0, 0, 0));
  EXPECT_NE(At(static_cast<int>(square.x), static_cast<int>(square.y)), kRed);
}

TEST(View, ZoomAndMoveStayWithinTheirLimits) {
  struct Case {
    const char* what;
    render::View view;
    double zoom, dxLow, dxHigh;
  };
  const Case cases[] = {
      {"far in", render::ZoomedAbout({}, kArea, 1e9, 100, 50), render::kMaxZoom, -1e300, 1e300},
      {"far out", render::ZoomedAbout({}, kArea, 1e-9, 100, 50), render::kMinZoom, 50, 100},
      {"not a factor", render::ZoomedAbout({}, kArea, std::nan(""), 100, 50), 1, 0, 0},
      {"no factor", render::ZoomedAbout({}, kArea, 0, 100, 50), 1, 0, 0},
      {"far right", render::Panned({}, kArea, 1e12, 0), 1, 100, 100},
      {"far left", render::Panned({}, kArea, -1e12, 0), 1, -100, -100},
      {"not a move", render::Panned({2, 5, 5}, kArea, INFINITY, 0), 2, 5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.view.zoom, c.zoom) << c.what;
    EXPECT_GE(c.view.dx, c.dxLow) << c.what;
    EXPECT_LE(c.view.dx, c.dxHigh) << c.what;
  }
}

// A drawing that grows (the overall dimension added) keeps every point where the
// drafter's view showed it.
TEST_F(Pixels, ARefittedViewShowsTheGrownDrawingInPlace) {
  const render::Scene small = LineAndSquare();
  render::Scene grown = small;
  Path away;
  away.MoveTo({-300, -80});
  away.LineTo({-290, -80});
  grown.Shape(Paint{Paint::Stroke, 0x000000}, away);

  const render::View view = render::ZoomedAbout({}, kArea, 3, 150, 30);
  Show(small, view);
  const render::Point before = Red();
  ASSERT_GE(before.x, 0);
  const render::View refitted =
      render::Refitted(view, kArea, render::FitFrame(small), render::FitFrame(grown));
  Show(grown, refitted);
  EXPECT_NEAR(Red().x, before.x, 0.5);
  EXPECT_NEAR(Red().y, before.y, 0.5);
  // Seen through the same view unchanged, the grown drawing puts the square elsewhere.
  Show(grown, view);
  EXPECT_GT(std::fabs(Red().x - before.x), 5);
}

// A text zoomed far past the area's size is still painted (at the highest font
// there is room for), and quickly enough for a test to end.
TEST_F(Pixels, AHugeTextPaintsWithoutBlowingUp) {
  render::Scene scene = LineAndSquare();
  render::TextRun run;
  run.start = {10, 5};
  run.height = 10;
  run.length = 30;
  run.text = u"455";
  scene.Text(run);
  Show(scene, render::ZoomedAbout({}, kArea, render::kMaxZoom, 30, 40));
  Show(scene, {});
  int dark = 0;
  for (COLORREF c : All()) dark += c == RGB(0, 0, 0) ? 1 : 0;
  EXPECT_GT(dark, 100);  // the line and the text, at the fit again
}

// A point is a dot as many pixels across as in the SVG (kDotPixels), at the fit
// and zoomed alike.
TEST_F(Pixels, ADotIsAsWideAsInTheSvg) {
  render::Scene scene = LineAndSquare();
  scene.Dot(0x00FF00, {40, 30});
  auto expectDot = [&](const render::View& view) {
    Show(scene, view);
    int left = 200, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (At(x, y) == RGB(0, 255, 0)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_EQ(right - left + 1, render::kDotPixels);
    EXPECT_EQ(bottom - top + 1, render::kDotPixels);
    return POINT{(left + right) / 2, (top + bottom) / 2};
  };
  const POINT dot = expectDot({});
  expectDot(render::ZoomedAbout({}, kArea, 6, dot.x, dot.y));
}

TEST_F(Painted, AMessageOnAWhiteSheet) {
  const RECT area{0, 0, 200, 100};
  render::PaintMessage(dc_, area, u"矢印の長さを入力して下さい",
                       static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  int dark = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (At(x, y) != RGB(255, 255, 255)) ++dark;
  EXPECT_GT(dark, 20);  // the text is there
  EXPECT_EQ(At(2, 2), RGB(255, 255, 255));
}

}  // namespace
