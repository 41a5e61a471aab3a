#include "render/gdi_win32.h"

#include <gtest/gtest.h>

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

TEST_F(Painted, ALineAndAMarkerStandWhereTheSceneSays) {
  render::Scene scene;
  Path line;
  line.MoveTo({0, 0});
  line.LineTo({100, 0});
  scene.Shape(Paint{Paint::Stroke, 0x000000}, line);
  Path square;
  square.MoveTo({95, -5});
  square.LineTo({105, -5});
  square.LineTo({105, 5});
  square.LineTo({95, 5});
  square.Close();
  scene.Shape(Paint{Paint::Fill, 0x0000FF}, square);
  const RECT area{0, 0, 200, 100};
  render::PaintScene(dc_, area, scene);

  EXPECT_EQ(At(50, 50), RGB(0, 0, 0));       // on the line
  EXPECT_EQ(At(50, 45), RGB(255, 255, 255));  // beside it
  EXPECT_EQ(At(182, 45), RGB(255, 0, 0));     // in the square, above the line
  EXPECT_EQ(At(195, 45), RGB(255, 255, 255));  // right of the square
  EXPECT_EQ(At(5, 5), RGB(255, 255, 255));     // the sheet is white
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
