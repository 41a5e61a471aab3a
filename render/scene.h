// The host's drawing of an exchange state as a scene: the entities in the order the
// host draws them, each turned into outlines, circles, dots and text runs with the
// paint the host gives them. Back-ends write a scene: SVG (render/svg.h) and, on
// Windows, a device context (render/gdi_win32.h). Nothing here draws by itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"

namespace render {

struct Point {
  double x = 0, y = 0;
};

// The cosine and sine of an angle in degrees, exact at the multiples of 90, so
// that a quarter of a circle ends on its axis and not 6E-17 beside it.
Point CosSin(double degrees);

// Pi at full precision: the picture's own angles (the host's coordinates, which
// take it shortened, come from the exchange state as they are).
inline constexpr double kPi = 3.14159265358979323846;
double Radians(double degrees);
double Degrees(double radians);

bool Finite(Point p);

// An ellipse of the host: centre, radius along its own axis, flattening (the other
// radius over that one), tilt in degrees. A point on it is named by its angle on
// the circle it was flattened from, counter-clockwise.
struct Ellipse {
  Point c;
  double r = 0, he = 1, ka = 0;

  Point At(double degrees) const;
  bool Drawable() const;
};

// From angle a counter-clockwise to angle b, in (0, 360]: equal angles are a whole
// turn, as the host draws them.
double Sweep(double a, double b);

inline bool Whole(double sweep) { return sweep >= 360 || sweep <= -360; }

// One step of an outline: a move, a straight line, an arc of an ellipse from angle
// `from` by `sweep` degrees (negative: clockwise) ending at p, or the closing line.
struct Step {
  enum Kind { Move, Line, Arc, Close } kind = Move;
  Point p;
  Ellipse e;
  double from = 0, sweep = 0;
};

// An outline of a few steps (the longest, a wavy marker, has seven).
class Path {
 public:
  void MoveTo(Point p) { Add(Step::Move, p); }
  void LineTo(Point p) { Add(Step::Line, p); }
  void ArcTo(const Ellipse& e, double from, double sweep);
  void Close() { Add(Step::Close, Point{}); }

  // A step as it stands, kept by a scene and given back to a path on replay.
  void Append(const Step& step) { Add(step.kind, step.p) = step; }
  void Clear() { n_ = 0; }

  const Step* begin() const { return steps_.data(); }
  const Step* end() const { return steps_.data() + n_; }
  std::size_t Size() const { return n_; }
  bool AllFinite() const;

 private:
  // A step past the last one overwrites it; no outline here has that many.
  Step& Add(Step::Kind kind, Point p);
  std::array<Step, 8> steps_;
  std::size_t n_ = 0;
};

// How a shape is painted: a stroke of a width in pixels and a line type, or a fill.
struct Paint {
  enum Kind { Stroke, Fill } kind = Stroke;
  int rgb = 0;  // r + g*256 + b*65536
  int width = 1;
  int ltp = 1;

  bool operator==(const Paint&) const = default;
};

// A text run: its baseline from start at angle degrees, the height of its
// characters and the length it is drawn over (0: its own).
struct TextRun {
  Point start;
  double angle = 0, height = 0, length = 0;
  int rgb = 0;
  std::u16string_view text, font;
};

// A text worth drawing: a height, a place and a direction.
bool Drawable(const TextRun& run);

// The host's line types as dash patterns in pixels: 2 to 4 dashed and dotted, 5
// and 6 dash-dot, 7 and 8 dash-dot-dot, 9 the fine auxiliary line; 11 to 19 the
// same at twice the length. Any other is solid (empty).
std::vector<double> Dashes(int ltp);

// A point's dot is this many pixels across on every back-end, so that the preview
// shows points as gaibu-tool svg draws them.
inline constexpr int kDotPixels = 3;

// Where a drawing goes: a back-end, a measure of its extent, or a scene that keeps
// it for later.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Shape(const Paint& paint, const Path& path) = 0;
  virtual void Circle(const Paint& paint, Point c, double r) = 0;
  // A point: a dot kDotPixels across, whatever the drawing's size.
  virtual void Dot(int rgb, Point p) = 0;
  virtual void Text(const TextRun& run) = 0;
};

// A drawing kept in the order it was drawn, to be replayed on any canvas, as often
// as needed; it holds its texts itself. A preview keeps one scene from update to
// update: Clear keeps its room, so that drawing the next one allocates nothing.
class Scene final : public Canvas {
 public:
  void Shape(const Paint& paint, const Path& path) override;
  void Circle(const Paint& paint, Point c, double r) override;
  void Dot(int rgb, Point p) override;
  void Text(const TextRun& run) override;

  // Draws everything kept on canvas, in order.
  void Replay(Canvas& canvas) const;
  bool Empty() const { return items_.empty(); }
  // Forgets the drawing, keeping the room it took.
  void Clear();
  // The colours the drawing uses, strokes, fills, dots and texts alike.
  std::vector<int> Colours() const;

 private:
  // Small and of plain numbers, so that a scene of a thousand items is copied in
  // one go: a shape's steps and a text's characters stand in the pools below.
  struct Item {
    enum Kind : unsigned char { Shape, Circle, Dot, Text } kind = Shape;
    Paint paint;  // a text's colour in its rgb
    // A shape: its steps from steps_[first]. A text: its text from chars_[first],
    // then its font.
    std::uint32_t first = 0, count = 0, fontCount = 0;
    Point c;  // a circle's centre, a dot, a text's start
    double r = 0;  // a circle's radius
    double angle = 0, height = 0, length = 0;  // a text's
  };
  std::vector<Item> items_;
  std::vector<Step> steps_;
  std::u16string chars_;
};

// The entities of g in the order the host draws them (its order list), as the
// host shows them: colours from the host's colour numbers as printed
// (GetColorDisp) and the solids' own RGB values; lines with their widths and line
// types; arcs flattened and tilted; texts at their angle, height and drawn length
// in the font named; point markers by their code; solids filled; blocks by their
// insertion point and name. Sizes given in paper millimetres (texts, markers) are
// multiplied by the scale of the entity's layer group, unless the coordinates are
// at paper size ("bz"). An entity with a number that is not finite is left out by
// the back-ends.
void DrawEntities(const gaibu::TJGdata& g, Canvas& canvas);
Scene BuildScene(const gaibu::TJGdata& g);

// The rectangle a drawing covers. Points beyond any drawing's size are left out
// of it rather than making the rest vanish.
class Measure final : public Canvas {
 public:
  void Shape(const Paint&, const Path& path) override;
  void Circle(const Paint&, Point c, double r) override;
  void Dot(int, Point p) override { Add(p); }
  void Text(const TextRun& run) override;
  void Add(Point p);

  bool Empty() const { return minX_ > maxX_; }
  double MinX() const { return minX_; }
  double MinY() const { return minY_; }
  double MaxX() const { return maxX_; }
  double MaxY() const { return maxY_; }

 private:
  // Where an arc turns back in x or in y, if it passes there.
  void ArcExtremes(const Step& s);

  double minX_ = std::numeric_limits<double>::infinity(), minY_ = minX_;
  double maxX_ = -minX_, maxY_ = -minX_;
};

// The drawing's frame: the measured rectangle with a margin of a twentieth of its
// larger side on every side (a drawing of one point, or of none, still gets one),
// in drawing units; y runs upwards.
struct Frame {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // the drawing's own rectangle
  double margin = 1.0 / 20;
  double Left() const { return minX - margin; }
  double Bottom() const { return minY - margin; }
  double Top() const { return maxY + margin; }
  double Width() const { return maxX - minX + 2 * margin; }
  double Height() const { return maxY - minY + 2 * margin; }
};
Frame FrameOf(const Measure& m);
// The frame a back-end fits scene by: FrameOf its measure.
Frame FitFrame(const Scene& scene);

// The indicated points of a preview, marked on top of a scene: a small upright
// cross at each, armPixels long each way in a picture of framePixels along the
// frame's larger side, in a colour the scene does not use; as one run of shapes of
// one paint, after everything else.
void MarkPoints(Scene& scene, std::span<const Point> points, double armPixels, int framePixels);

}  // namespace render
