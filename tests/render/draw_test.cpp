// The host's drawing of an exchange state (DrawEntities), recorded as it is drawn:
// every entity kind as what it becomes, in the host's order, its colours, widths
// and line types, sizes in paper millimetres at the layer group's scale, and each
// point marker in the shape and sizes of its code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "render/scene.h"
#include "support/test_support.h"

namespace {

using render::Paint;
using render::Point;
using render::Step;

// One thing drawn: a shape as its steps, a circle, a dot or a text.
struct Drawn {
  enum Kind { Shape, Circle, Dot, Text } kind = Shape;
  Paint paint;  // a dot's and a text's colour in rgb
  std::string steps;  // a shape's steps: M, L, A, Z
  std::vector<Point> points;  // a shape's step ends (none for Z); else its one point
  std::vector<Step> arcs;  // a shape's arcs
  double r = 0;  // a circle's radius
  double height = 0, length = 0, angle = 0;  // a text's
  std::u16string text, font;
};

// Records what is drawn on it, in order.
struct Recorder final : render::Canvas {
  std::vector<Drawn> drawn;

  void Shape(const Paint& paint, const render::Path& path) override {
    Drawn& d = drawn.emplace_back();
    d.paint = paint;
    for (const Step& s : path) {
      d.steps += "MLAZ"[s.kind];
      if (s.kind != Step::Close) d.points.push_back(s.p);
      if (s.kind == Step::Arc) d.arcs.push_back(s);
    }
  }
  void Circle(const Paint& paint, Point c, double r) override {
    Drawn& d = drawn.emplace_back();
    d.kind = Drawn::Circle;
    d.paint = paint;
    d.points = {c};
    d.r = r;
  }
  void Dot(int rgb, Point p) override {
    Drawn& d = drawn.emplace_back();
    d.kind = Drawn::Dot;
    d.paint = Paint{Paint::Fill, rgb};
    d.points = {p};
  }
  void Text(const render::TextRun& run) override {
    Drawn& d = drawn.emplace_back();
    d.kind = Drawn::Text;
    d.paint.rgb = run.rgb;
    d.points = {run.start};
    d.height = run.height;
    d.length = run.length;
    d.angle = run.angle;
    d.text = run.text;
    d.font = run.font;
  }
};

std::vector<Drawn> Draw(const gaibu::TJGdata& g) {
  Recorder r;
  render::DrawEntities(g, r);
  return r.drawn;
}

std::vector<Drawn> Draw(std::string_view file) {
  gaibu::TJGdata g;
  EXPECT_TRUE(g.ReadTempText(file));
  return Draw(g);
}

void ExpectPoints(const Drawn& d, std::vector<Point> want) {
  ASSERT_EQ(d.points.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(d.points[i].x, want[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(d.points[i].y, want[i].y, 1e-9) << "point " << i;
  }
}

constexpr int kBlack = 0x000000;
constexpr int kCyan = 0xC0C000;     // colour 1 as printed
constexpr int kGreen = 0x00C000;    // colour 3 as printed
constexpr int kMagenta = 0xC000C0;  // colour 5
constexpr int kYellow = 0x00C0C0;   // colour 4: r + g*256 + b*65536
constexpr int kSilver = 0xC0C0C0;   // the solids' own RGB value 12632256
constexpr int kBlue = 0xFF0000;     // colour 6

// Every entity kind of the fixture in the order read, as the shape, circle, dot or
// text the host's drawing of it becomes, in its paint.
TEST(Draw, EveryEntityKindInTheHostsOrder) {
  const std::vector<Drawn> d = Draw(test_support::ReadBytes(K482_TEST_DATA "/every_kind.txt"));
  const struct {
    Drawn::Kind kind;
    Paint paint;  // for texts and dots, the kind is not recorded: Fill
    const char* steps;
    std::vector<Point> points;
  } want[] = {
      // a line, colour 2 (black), solid, a pixel wide
      {Drawn::Shape, {Paint::Stroke, kBlack, 1, 1}, "ML", {{0, 0}, {100, 0}}},
      // a circle and an arc, colour 3, line type 2, width 3
      {Drawn::Circle, {Paint::Stroke, kGreen, 3, 2}, "", {{50, 50}}},
      {Drawn::Shape, {Paint::Stroke, kGreen, 3, 2}, "MA",
       {{8.66025403784439, 5}, {-2.5, 4.33012701892219}}},
      // a point, and a marker of code 3 (a circle), in the point colour 5
      {Drawn::Dot, {Paint::Fill, kMagenta}, "", {{10, 20}}},
      {Drawn::Circle, {Paint::Stroke, kMagenta}, "", {{30, 40}}},
      // texts of the free-size style in colour 4, the second turned by 90 degrees
      {Drawn::Text, {Paint::Stroke, kYellow}, "", {{1, 2}}},
      {Drawn::Text, {Paint::Stroke, kYellow}, "", {{5, 5}}},
      // a text of style 5 (colour 2)
      {Drawn::Text, {Paint::Stroke, kBlack}, "", {{0, 10}}},
      // the dimension in colour 1, width 3, line type 2: its line and its value
      {Drawn::Shape, {Paint::Stroke, kCyan, 3, 2}, "ML", {{0, -30}, {364, -30}}},
      {Drawn::Text, {Paint::Stroke, kBlack}, "", {{170, -28}}},
      // the block by a thin cross at its insertion point and its name
      {Drawn::Shape, {Paint::Stroke, kCyan}, "MLML", {{-0.25, 2}, {2.25, 2}, {1, 0.75}, {1, 3.25}}},
      {Drawn::Text, {Paint::Stroke, kCyan}, "", {{3.5, 3.25}}},
      // the solids in their RGB value: band (as wide as its line, 3), triangle,
      // quadrilateral, sector, segment, ring, ring sector
      {Drawn::Shape, {Paint::Stroke, kSilver, 3}, "ML", {{0, 0}, {10, 0}}},
      {Drawn::Shape, {Paint::Fill, kSilver}, "MLLZ", {{0, 0}, {10, 0}, {10, 10}}},
      {Drawn::Shape, {Paint::Fill, kSilver}, "MLLLZ", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {Drawn::Shape, {Paint::Fill, kSilver}, "MLAZ", {{0, 0}, {5, 0}, {0, 5}}},
      {Drawn::Shape, {Paint::Fill, kSilver}, "MAZ", {{5, 0}, {0, 5}}},
      {Drawn::Shape, {Paint::Fill, kSilver}, "MAZMAZ", {{5, 0}, {5, 0}, {2, 0}, {2, 0}}},
      {Drawn::Shape, {Paint::Fill, kSilver}, "MALAZ",
       {{4.82962913144534, 1.2940952255126},
        {-0.647047612756302, 2.41481456572267},
        {-0.258819045102521, 0.965925826289068},
        {1.93185165257814, 0.517638090205041}}},
      // a solid and a circle of colour 6, then the polyline's lines, colour 2
      {Drawn::Shape, {Paint::Stroke, kBlue, 3}, "ML", {{20, 0}, {30, 0}}},
      {Drawn::Circle, {Paint::Stroke, kBlue, 3, 2}, "", {{0, 0}}},
      {Drawn::Shape, {Paint::Stroke, kBlack}, "ML", {{0, 0}, {10, 0}}},
      {Drawn::Shape, {Paint::Stroke, kBlack}, "ML", {{10, 0}, {10, 10}}},
      {Drawn::Shape, {Paint::Stroke, kBlack}, "ML", {{10, 10}, {0, 0}}},
  };
  ASSERT_EQ(d.size(), std::size(want));
  for (std::size_t i = 0; i < d.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d[i].kind, want[i].kind);
    if (d[i].kind == Drawn::Text) {
      EXPECT_EQ(d[i].paint.rgb, want[i].paint.rgb);
    } else {
      EXPECT_EQ(d[i].paint, want[i].paint);
    }
    EXPECT_EQ(d[i].steps, want[i].steps);
    ExpectPoints(d[i], want[i].points);
  }

  // The circle's radius, the arc flattened to a half and tilted by 30 degrees from
  // 0 to 90, the point marker at its size 2.
  EXPECT_EQ(d[1].r, 25);
  ASSERT_EQ(d[2].arcs.size(), 1u);
  const Step& arc = d[2].arcs[0];
  EXPECT_EQ(arc.e.r, 10);
  EXPECT_EQ(arc.e.he, 0.5);
  EXPECT_EQ(arc.e.ka, 30);
  EXPECT_EQ(arc.from, 0);
  EXPECT_EQ(arc.sweep, 90);
  EXPECT_EQ(d[4].r, 2.5);
  // Texts: the free-size style 2.5 x 3 with spacing 0.5 drawn 12 long for its four
  // characters, in the font named, blanks kept; the dimension's value in style 5.
  EXPECT_EQ(d[5].text, u"縦 text ");
  EXPECT_EQ(d[5].height, 3);
  EXPECT_EQ(d[5].length, 12);
  EXPECT_EQ(d[5].angle, 0);
  EXPECT_EQ(d[5].font, u"ＭＳ 明朝");
  EXPECT_EQ(d[6].text, u" leading blank");
  EXPECT_EQ(d[6].angle, 90);
  EXPECT_EQ(d[9].text, u"3,640");
  EXPECT_EQ(d[9].height, 5);
  EXPECT_EQ(d[9].length, 13.75);
  EXPECT_EQ(d[11].text, u"扉 W800");
  // The whole ring turns one way outside and the other inside, so the inner is a hole.
  ASSERT_EQ(d[17].arcs.size(), 2u);
  EXPECT_EQ(d[17].arcs[0].sweep, 360);
  EXPECT_EQ(d[17].arcs[1].sweep, -360);
}

// Texts and markers are sized in paper millimetres: at the scale of their layer
// group, or as they stand when the coordinates are at paper size ("bz").
TEST(Draw, SizesAtTheLayerGroupsScale) {
  const std::string header = "hs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\ncn3\r\n";
  const std::string entities = "lg1\r\nch 0 0 1 0 \"A\r\npt 0 0 2 0 7\r\n";
  const struct {
    const char* name;
    std::string file;
    double height, length, radius;
  } cases[] = {{"scale 50", header + entities, 150, 75, 125},
               {"paper size", "bz\r\n" + header + entities, 3, 1.5, 2.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Drawn> d = Draw(c.file);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].kind, Drawn::Text);
    EXPECT_EQ(d[0].height, c.height);
    EXPECT_EQ(d[0].length, c.length);
    EXPECT_EQ(d[1].kind, Drawn::Circle);  // code 7, filled
    EXPECT_EQ(d[1].paint.kind, Paint::Fill);
    EXPECT_EQ(d[1].r, c.radius);
  }
}

// Colour numbers as the host prints them, a solid's own RGB value under colour 10.
TEST(Draw, ColoursOfTheHost) {
  const std::vector<Drawn> d =
      Draw("lc102\r\n0 0 1 0\r\nlc10 65280\r\nsl 0 0 1 0 1 1\r\nlc7\r\nsl 0 0 1 0 1 1\r\n");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].paint, (Paint{Paint::Stroke, 0x0000FF}));  // red
  EXPECT_EQ(d[1].paint, (Paint{Paint::Fill, 0x00FF00}));
  EXPECT_EQ(d[2].paint, (Paint{Paint::Fill, 0x808000}));
}

// Each marker code in the shape and sizes the host draws it at, turned by its angle
// and sized by its factor (here 2, at 90 degrees about (10, 20)): a head reaches
// 7.5 behind its point with sides 15 degrees off, the others 1.25 each way; a code
// the host does not know (kept as -3) is a small cross.
TEST(Draw, MarkersByTheirCode) {
  const double h = 7.5 * std::tan(15 * 3.14159265358979323846 / 180) * 2;  // a head's half width
  const double s = 1.25 * 2;
  // Along the marker's direction (90 degrees) u is +y, across it v is -x.
  auto at = [](double u, double v) { return Point{10 - v, 20 + u}; };
  const struct {
    int code;
    Drawn::Kind kind;
    Paint::Kind paint;
    const char* steps;
    std::vector<Point> points;  // a circle's centre
  } cases[] = {
      {1, Drawn::Shape, Paint::Stroke, "MLLZ", {at(0, 0), at(-15, h), at(-15, -h)}},
      {11, Drawn::Shape, Paint::Stroke, "MLLZ", {at(0, 0), at(-15, h), at(-15, -h)}},
      {6, Drawn::Shape, Paint::Fill, "MLLZ", {at(0, 0), at(-15, h), at(-15, -h)}},
      {9, Drawn::Shape, Paint::Stroke, "MLL", {at(-15, h), at(0, 0), at(-15, -h)}},
      {2, Drawn::Shape, Paint::Stroke, "MLLLZ", {at(-s, -s), at(s, -s), at(s, s), at(-s, s)}},
      {5, Drawn::Shape, Paint::Fill, "MLLLZ", {at(-s, -s), at(s, -s), at(s, s), at(-s, s)}},
      {3, Drawn::Circle, Paint::Stroke, "", {at(0, 0)}},
      {4, Drawn::Circle, Paint::Stroke, "", {at(0, 0)}},
      {7, Drawn::Circle, Paint::Fill, "", {at(0, 0)}},
      {8, Drawn::Shape, Paint::Stroke, "MLLLLLL", {}},
      {10, Drawn::Shape, Paint::Stroke, "ML", {at(-s, -s), at(s, s)}},
      {12, Drawn::Shape, Paint::Stroke, "MLML", {at(-s, -s), at(s, s), at(-s, s), at(s, -s)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    gaibu::TJGdata g;
    g.A_Mark(10, 20, 2, 90, c.code);
    const std::vector<Drawn> d = Draw(g);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, c.kind);
    EXPECT_EQ(d[0].paint.kind, c.paint);
    EXPECT_EQ(d[0].steps, c.steps);
    if (c.kind == Drawn::Circle) {
      EXPECT_EQ(d[0].r, s);
    }
    if (c.code == 8) {
      // The wave runs along the slash of code 10, from end to end.
      ASSERT_EQ(d[0].points.size(), 7u);
      Drawn ends;
      ends.points = {d[0].points.front(), d[0].points.back()};
      ExpectPoints(ends, {at(-s, -s), at(s, s)});
    } else {
      ExpectPoints(d[0], c.points);
    }
  }
}

}  // namespace
