// The drawing is made in two passes over the same code: the first only measures
// what each entity covers, so that the second can fit the view to the drawing and
// size strokes, dashes and points in pixels of the finished picture.
#include "tools/svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "myfunc/MyFunc.h"
#include "myfunc/float_text.h"
#include "platform/codepage.h"

namespace gaibu_tool {

namespace {

using gaibu::TJGdata;

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180; }
double Degrees(double radians) { return radians * 180 / kPi; }

struct Point {
  double x = 0, y = 0;
};

// The cosine and sine of an angle in degrees, exact at the multiples of 90, so
// that a quarter of a circle ends on its axis and not 6E-17 beside it.
Point CosSin(double degrees) {
  const double quarters = degrees / 90;
  if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e15) {
    static constexpr Point kAxes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    return kAxes[((static_cast<long long>(quarters) % 4) + 4) % 4];
  }
  const double t = Radians(degrees);
  return {std::cos(t), std::sin(t)};
}

bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// An ellipse of the host: centre, radius along its own axis, flattening (the other
// radius over that one), tilt in degrees. A point on it is named by its angle on
// the circle it was flattened from, counter-clockwise.
struct Ellipse {
  Point c;
  double r = 0, he = 1, ka = 0;

  Point At(double degrees) const {
    const Point t = CosSin(degrees), k = CosSin(ka);
    const double ex = r * t.x, ey = r * he * t.y;
    return {c.x + ex * k.x - ey * k.y, c.y + ex * k.y + ey * k.x};
  }
  bool Drawable() const {
    return Finite(c) && std::isfinite(r) && std::isfinite(he) && std::isfinite(ka) && r != 0 &&
           he != 0;
  }
};

// From angle a counter-clockwise to angle b, in (0, 360]: equal angles are a whole
// turn, as the host draws them.
double Sweep(double a, double b) {
  double d = std::fmod(b - a, 360.0);
  return d <= 0 ? d + 360 : d;
}

bool Whole(double sweep) { return std::fabs(sweep) >= 360; }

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
  void ArcTo(const Ellipse& e, double from, double sweep) {
    Step& s = Add(Step::Arc, e.At(from + sweep));
    s.e = e;
    s.from = from;
    s.sweep = sweep;
  }
  void Close() { Add(Step::Close, Point{}); }

  const Step* begin() const { return steps_.data(); }
  const Step* end() const { return steps_.data() + n_; }
  bool AllFinite() const {
    return std::all_of(begin(), end(), [](const Step& s) { return Finite(s.p); });
  }

 private:
  // A step past the last one overwrites it; no outline here has that many.
  Step& Add(Step::Kind kind, Point p) {
    Step& s = steps_[std::min(n_++, steps_.size() - 1)];
    n_ = std::min(n_, steps_.size());
    s = Step{};
    s.kind = kind;
    s.p = p;
    return s;
  }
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

// Where the drawing goes: the measuring pass and the writing pass.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Shape(const Paint& paint, const Path& path) = 0;
  virtual void Circle(const Paint& paint, Point c, double r) = 0;
  // A point: a dot of a few pixels.
  virtual void Dot(int rgb, Point p) = 0;
  virtual void Text(const TextRun& run) = 0;
};

// ---- The host's drawing of each entity ---------------------------------------

// Line widths of the host as pixels, within what a picture can show.
int WidthPixels(int wid) { return std::clamp(wid, 1, 16); }

// A text worth drawing: a height, a place and a direction.
bool Drawable(const TextRun& run) {
  return run.height > 0 && std::isfinite(run.height) && Finite(run.start) &&
         std::isfinite(run.angle);
}

// Sizes of the host's markers and block crosses, in paper millimetres: a head
// (triangle, open arrow) is as long as the room the host keeps for it on a
// dimension line, its sides 15 degrees off its axis; the small ones reach this far
// from their point.
constexpr double kHeadLength = 7.5;
constexpr double kSmall = 1.25;
// A block's name is written at the height of the host's usual 2.5 mm text.
constexpr double kBlockNameHeight = 2.5;

class Drawer {
 public:
  Drawer(const TJGdata& g, Canvas& canvas) : g_(g), canvas_(canvas) {}

  void All() {
    const std::size_t n =
        std::min(g_.EntNo.size(), static_cast<std::size_t>(std::max(g_.EntN, 0)));
    for (std::size_t k = 0; k < n; ++k) Entity(g_.EntNo[k]);
  }

 private:
  template <class T>
  static const T* Held(const std::vector<T>& table, int count, int no) {
    if (no < 0 || no >= count || static_cast<std::size_t>(no) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(no)];
  }

  void Entity(const gaibu::TJwwEntNo& e) {
    switch (e.yn) {
      case gaibu::kEntLine:
        if (auto* r = Held(g_.EntLine, g_.EntLineN, e.no)) Line(*r);
        break;
      case gaibu::kEntCirc:
        if (auto* r = Held(g_.EntCirc, g_.EntCircN, e.no)) Circle(*r);
        break;
      case gaibu::kEntArc:
        if (auto* r = Held(g_.EntArc, g_.EntArcN, e.no)) Arc(*r);
        break;
      case gaibu::kEntText:
        if (auto* r = Held(g_.EntText, g_.EntTextN, e.no)) Text(*r);
        break;
      case gaibu::kEntPnt:
        if (auto* r = Held(g_.EntPnt, g_.EntPntN, e.no)) {
          canvas_.Dot(Colour(r->att.Col), {r->px, r->py});
        }
        break;
      case gaibu::kEntMark:
        if (auto* r = Held(g_.EntMark, g_.EntMarkN, e.no)) Mark(*r);
        break;
      case gaibu::kEntDim:
        if (auto* r = Held(g_.EntDim, g_.EntDimN, e.no)) {
          Line(r->lin);
          Text(r->txt);
        }
        break;
      case gaibu::kEntBlk:
        if (auto* r = Held(g_.EntBlk, g_.EntBlkN, e.no)) Block(*r);
        break;
      case gaibu::kEntSld2:
        if (auto* r = Held(g_.EntSld2, g_.EntSld2N, e.no)) Band(*r);
        break;
      case gaibu::kEntSld3:
        if (auto* r = Held(g_.EntSld3, g_.EntSld3N, e.no)) {
          Polygon(*r, {Point{r->x1, r->y1}, {r->x2, r->y2}, {r->x3, r->y3}});
        }
        break;
      case gaibu::kEntSld4:
        if (auto* r = Held(g_.EntSld4, g_.EntSld4N, e.no)) {
          Polygon(*r, {Point{r->x1, r->y1}, {r->x2, r->y2}, {r->x3, r->y3}, {r->x4, r->y4}});
        }
        break;
      case gaibu::kEntSldC:
        if (auto* r = Held(g_.EntSldC, g_.EntSldCN, e.no)) Sector(*r, true);
        break;
      case gaibu::kEntSldE:
        if (auto* r = Held(g_.EntSldE, g_.EntSldEN, e.no)) Sector(*r, false);
        break;
      case gaibu::kEntSldO:
        if (auto* r = Held(g_.EntSldO, g_.EntSldON, e.no)) Ring(*r);
        break;
      case gaibu::kEntSldG:
        if (auto* r = Held(g_.EntSldG, g_.EntSldGN, e.no)) Ring(*r);
        break;
      default:
        break;
    }
  }

  // The display colour of a colour number, as the host prints it.
  int Colour(int col) const { return g_.GetColorDisp(col); }

  // A solid's colour: its own RGB value under colour number 10.
  template <class Solid>
  Paint SolidFill(const Solid& r) const {
    return Paint{Paint::Fill, r.att.Col == 10 ? (r.Color & 0xFFFFFF) : Colour(r.att.Col)};
  }

  Paint LinePaint(const gaibu::TJwwEntAttr& att) const {
    return Paint{Paint::Stroke, Colour(att.Col), WidthPixels(att.Wid), att.Ltp};
  }

  // Drawing units per paper millimetre for the entity: the scale of its layer group,
  // or 1 where the coordinates are at paper size. A scale that is no size is taken
  // as 1 rather than shrinking the entity to nothing.
  double PaperScale(const gaibu::TJwwEntAttr& att) const {
    if (g_.Zusun) return 1;
    const int group = att.LGrp >= 0 && att.LGrp <= 15 ? att.LGrp : 0;
    const double s = g_.LGrpScale[static_cast<std::size_t>(group)];
    return std::isfinite(s) && s > 0 ? s : 1;
  }

  void Line(const gaibu::TJwwEntLine& r) {
    Path p;
    p.MoveTo({r.x1, r.y1});
    p.LineTo({r.x2, r.y2});
    canvas_.Shape(LinePaint(r.att), p);
  }

  void Circle(const gaibu::TJwwEntCircle& r) {
    canvas_.Circle(LinePaint(r.att), {r.cx, r.cy}, std::fabs(r.cr));
  }

  void Arc(const gaibu::TJwwEntArc& r) {
    const Ellipse e{{r.cx, r.cy}, r.cr, r.he, r.ka};
    const double sweep = Sweep(r.sa, r.ea);
    if (!e.Drawable() || !std::isfinite(sweep)) return;
    if (std::fabs(r.he) == 1 && Whole(sweep)) {
      return canvas_.Circle(LinePaint(r.att), e.c, std::fabs(r.cr));
    }
    Path p;
    p.MoveTo(e.At(r.sa));
    p.ArcTo(e, r.sa, sweep);
    canvas_.Shape(LinePaint(r.att), p);
  }

  // A text along its direction from its start point, which is the left end of its
  // baseline, as long as the host draws it (character width and spacing).
  void Text(const gaibu::TJwwEntText& t) {
    if (myfunc::StripBlanks(t.st).empty()) return;
    const double s = PaperScale(t.att);
    TextRun run;
    run.start = {t.x1, t.y1};
    run.angle = t.x2 == 0 && t.y2 == 0 ? 0 : Degrees(std::atan2(t.y2, t.x2));
    run.height = t.mh * s;
    run.length = myfunc::TextExtent(t.st, t.mw, t.md) * s;
    if (!(run.length > 0 && std::isfinite(run.length))) run.length = 0;  // its own length
    run.rgb = Colour(t.att.Col);
    run.text = t.st;
    run.font = t.fo;
    canvas_.Text(run);
  }

  // A marker at its point, turned by its angle, sized by its factor: the code
  // chooses the shape (1 and 11 a triangle, 6 a filled one, 9 an open arrow, 2 a
  // square, 5 a filled one, 3 and 4 a circle, 7 a filled one, 8 a wave, 10 a slash,
  // any other a cross).
  void Mark(const gaibu::TJwwEntMark& m) {
    const double k = m.bai * PaperScale(m.att);
    const Point d = CosSin(m.ang);
    auto at = [&](double u, double v) {
      return Point{m.px + (u * d.x - v * d.y) * k, m.py + (u * d.y + v * d.x) * k};
    };
    const int rgb = Colour(m.att.Col);
    const Paint stroke{Paint::Stroke, rgb}, fill{Paint::Fill, rgb};
    const double half = kHeadLength * std::tan(Radians(15));
    Path p;
    switch (m.cod) {
      case 1:
      case 6:
      case 11:
        p.MoveTo(at(0, 0));
        p.LineTo(at(-kHeadLength, half));
        p.LineTo(at(-kHeadLength, -half));
        p.Close();
        return canvas_.Shape(m.cod == 6 ? fill : stroke, p);
      case 9:
        p.MoveTo(at(-kHeadLength, half));
        p.LineTo(at(0, 0));
        p.LineTo(at(-kHeadLength, -half));
        return canvas_.Shape(stroke, p);
      case 2:
      case 5:
        p.MoveTo(at(-kSmall, -kSmall));
        p.LineTo(at(kSmall, -kSmall));
        p.LineTo(at(kSmall, kSmall));
        p.LineTo(at(-kSmall, kSmall));
        p.Close();
        return canvas_.Shape(m.cod == 5 ? fill : stroke, p);
      case 3:
      case 4:
      case 7:
        return canvas_.Circle(m.cod == 7 ? fill : stroke, at(0, 0), std::fabs(kSmall * k));
      case 8:  // a wave along the slash of code 10
        for (int i = 0; i <= 6; ++i) {
          const double u = -kSmall + kSmall * i / 3, wave = 0.3 * kSmall * std::sin(kPi * i / 3);
          const Point q = at(u - wave, u + wave);
          i == 0 ? p.MoveTo(q) : p.LineTo(q);
        }
        return canvas_.Shape(stroke, p);
      case 10:
        p.MoveTo(at(-kSmall, -kSmall));
        p.LineTo(at(kSmall, kSmall));
        return canvas_.Shape(stroke, p);
      default:
        Cross(stroke, at(-kSmall, -kSmall), at(kSmall, kSmall), at(-kSmall, kSmall),
              at(kSmall, -kSmall));
        return;
    }
  }

  void Cross(const Paint& paint, Point a1, Point a2, Point b1, Point b2) {
    Path p;
    p.MoveTo(a1);
    p.LineTo(a2);
    p.MoveTo(b1);
    p.LineTo(b2);
    canvas_.Shape(paint, p);
  }

  // The file holds no block's contents, only where it is inserted: a cross there
  // and the block's name beside it.
  void Block(const gaibu::TJwwEntBlk& b) {
    const double k = PaperScale(b.att);
    const int rgb = Colour(b.att.Col);
    Cross(Paint{Paint::Stroke, rgb}, {b.px - kSmall * k, b.py}, {b.px + kSmall * k, b.py},
          {b.px, b.py - kSmall * k}, {b.px, b.py + kSmall * k});
    if (myfunc::StripBlanks(b.nam).empty()) return;
    TextRun run;
    run.start = {b.px + 2 * kSmall * k, b.py + kSmall * k};
    run.height = kBlockNameHeight * k;
    run.rgb = rgb;
    run.text = b.nam;
    canvas_.Text(run);
  }

  // A solid of two points is a band along them, as wide as its line width.
  void Band(const gaibu::TJwwEntSld2& r) {
    Path p;
    p.MoveTo({r.x1, r.y1});
    p.LineTo({r.x2, r.y2});
    canvas_.Shape(Paint{Paint::Stroke, SolidFill(r).rgb, WidthPixels(r.att.Wid)}, p);
  }

  template <class Solid>
  void Polygon(const Solid& r, std::initializer_list<Point> corners) {
    Path p;
    for (const Point& c : corners) &c == corners.begin() ? p.MoveTo(c) : p.LineTo(c);
    p.Close();
    canvas_.Shape(SolidFill(r), p);
  }

  // The round solids run from their angle sa to da counter-clockwise, as arcs do
  // from sa to ea: "sc" a sector (to the centre), "se" a segment (along the chord),
  // "so" and "sg" a ring or a piece of one (to the inner radius).
  void Sector(const gaibu::TJwwEntSldC& r, bool toCentre) {
    const Ellipse e{{r.cx, r.cy}, r.cr, r.he, r.ka};
    const double sweep = Sweep(r.sa, r.da);
    if (!e.Drawable() || !std::isfinite(sweep)) return;
    Path p;
    if (toCentre && !Whole(sweep)) {
      p.MoveTo(e.c);
      p.LineTo(e.At(r.sa));
    } else {
      p.MoveTo(e.At(r.sa));
    }
    p.ArcTo(e, r.sa, sweep);
    p.Close();
    canvas_.Shape(SolidFill(r), p);
  }

  // A whole ring is two closed outlines turning opposite ways, so the inner one
  // is a hole.
  void Ring(const gaibu::TJwwEntSldD& r) {
    const Ellipse outer{{r.cx, r.cy}, r.cr, r.he, r.ka}, inner{{r.cx, r.cy}, r.ri, r.he, r.ka};
    const double sweep = Sweep(r.sa, r.da);
    if (!outer.Drawable() || !inner.Drawable() || !std::isfinite(sweep)) return;
    Path p;
    p.MoveTo(outer.At(r.sa));
    p.ArcTo(outer, r.sa, sweep);
    if (Whole(sweep)) {
      p.Close();
      p.MoveTo(inner.At(r.sa + sweep));
    } else {
      p.LineTo(inner.At(r.sa + sweep));
    }
    p.ArcTo(inner, r.sa + sweep, -sweep);
    p.Close();
    canvas_.Shape(SolidFill(r), p);
  }

  const TJGdata& g_;
  Canvas& canvas_;
};

// ---- The measuring pass ----------------------------------------------------------

// The rectangle the drawing covers. Points beyond any drawing's size are left out
// of it rather than making the rest vanish.
class Measure : public Canvas {
 public:
  void Shape(const Paint&, const Path& path) override {
    if (!path.AllFinite()) return;
    for (const Step& s : path) {
      if (s.kind == Step::Close) continue;
      Add(s.p);
      if (s.kind == Step::Arc) ArcExtremes(s);
    }
  }
  void Circle(const Paint&, Point c, double r) override {
    if (!Finite(c) || !std::isfinite(r) || r <= 0) return;
    Add({c.x - r, c.y - r});
    Add({c.x + r, c.y + r});
  }
  void Dot(int, Point p) override { Add(p); }
  void Text(const TextRun& run) override {
    if (!Drawable(run)) return;
    const Point d = CosSin(run.angle);
    // A text drawn at its own length (a block's name) is taken as a square a
    // character, so that the view does not cut it off.
    const double length =
        run.length > 0 ? run.length : run.height * static_cast<double>(run.text.size());
    const Point along{d.x * length, d.y * length};
    const Point up{-d.y * run.height, d.x * run.height};
    const Point s = run.start;
    Add(s);
    Add({s.x + along.x, s.y + along.y});
    Add({s.x + up.x, s.y + up.y});
    Add({s.x + along.x + up.x, s.y + along.y + up.y});
  }

  bool Empty() const { return minX_ > maxX_; }
  double MinX() const { return minX_; }
  double MinY() const { return minY_; }
  double MaxX() const { return maxX_; }
  double MaxY() const { return maxY_; }

 private:
  void Add(Point p) {
    constexpr double kFar = 1e150;
    if (!(std::fabs(p.x) <= kFar && std::fabs(p.y) <= kFar)) return;
    minX_ = std::min(minX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxX_ = std::max(maxX_, p.x);
    maxY_ = std::max(maxY_, p.y);
  }
  // Where an arc turns back in x or in y, if it passes there.
  void ArcExtremes(const Step& s) {
    const double a = s.e.r, b = s.e.r * s.e.he, k = Radians(s.e.ka);
    const double tx = Degrees(std::atan2(-b * std::sin(k), a * std::cos(k)));
    const double ty = Degrees(std::atan2(b * std::cos(k), a * std::sin(k)));
    for (double t : {tx, tx + 180, ty, ty + 180}) {
      const bool passed = s.sweep >= 0 ? Sweep(s.from, t) <= s.sweep : Sweep(t, s.from) <= -s.sweep;
      if (passed || Whole(s.sweep)) Add(s.e.At(t));
    }
  }

  double minX_ = std::numeric_limits<double>::infinity(), minY_ = minX_;
  double maxX_ = -minX_, maxY_ = -minX_;
};

// ---- The writing pass ------------------------------------------------------------

// The project's number text, which reads back as written and knows no locale.
void AppendNumber(std::string& out, double v) {
  myfunc::detail::FloatText text;
  myfunc::detail::WriteFloatText(v, text);
  for (std::size_t i = 0; i < text.size; ++i) out += static_cast<char>(text.data[i]);
}

// x and y of a drawing point in the picture, whose y runs downwards.
void AppendPoint(std::string& out, Point p) {
  AppendNumber(out, p.x);
  out += ' ';
  AppendNumber(out, -p.y);
}

void AppendColour(std::string& out, int rgb) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '#';
  for (int shift : {0, 8, 16}) {  // red is the lowest byte
    const int c = (rgb >> shift) & 0xFF;
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
}

// Text as XML character data or attribute value: the characters XML cannot hold
// (controls, U+FFFE, U+FFFF) left out, lone surrogates as U+FFFD, markup escaped.
void AppendEscaped(std::string& out, std::u16string_view text) {
  std::u16string kept;
  kept.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'\t') c = u' ';
    if (c >= u' ' && c != 0xFFFE && c != 0xFFFF) kept += c;
  }
  for (char c : platform::Utf16ToUtf8(kept)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

// The font family of a text: the font the host names (without the angle brackets
// of its default, "<ＭＳ ゴシック>"), then a CJK font for systems without it.
std::u16string FontFamily(std::u16string_view font) {
  if (font.size() >= 2 && font.front() == u'<' && font.back() == u'>') {
    font = font.substr(1, font.size() - 2);
  }
  std::u16string family;
  if (!font.empty()) {
    family += u'\'';
    for (char16_t c : font) {
      if (c == u'\'' || c == u'\\') family += u'\\';
      family += c;
    }
    family += u"', ";
  }
  return family + u"'Noto Sans CJK JP', sans-serif";
}

// The host's line types as dash patterns in pixels: 2 to 4 dashed and dotted, 5
// and 6 dash-dot, 7 and 8 dash-dot-dot, 9 the fine auxiliary line; 11 to 19 the
// same at twice the length. Any other is solid.
std::vector<double> Dashes(int ltp) {
  static const std::vector<double> kPatterns[] = {
      {},           {},
      {8, 4},       {2, 3},
      {4, 3},       {12, 3, 2, 3},
      {20, 4, 2, 4}, {12, 3, 2, 3, 2, 3},
      {20, 4, 2, 4, 2, 4}, {1, 3}};
  if (ltp >= 2 && ltp <= 9) return kPatterns[ltp];
  if (ltp >= 12 && ltp <= 19) {
    std::vector<double> doubled = kPatterns[ltp - 10];
    for (double& d : doubled) d *= 2;
    return doubled;
  }
  return {};
}

class SvgWriter : public Canvas {
 public:
  // pixel: the size of one pixel of the picture in drawing units.
  SvgWriter(std::string& out, double pixel) : out_(out), pixel_(pixel) {}

  void Shape(const Paint& paint, const Path& path) override {
    if (!path.AllFinite()) return;
    Use(paint);
    out_ += "<path d=\"";
    for (const Step& s : path) {
      switch (s.kind) {
        case Step::Move:
          out_ += 'M';
          AppendPoint(out_, s.p);
          break;
        case Step::Line:
          out_ += 'L';
          AppendPoint(out_, s.p);
          break;
        case Step::Arc:
          // An arc of a whole turn ends where it starts: it goes as two halves.
          if (Whole(s.sweep)) {
            ArcTo(s, s.sweep / 2, s.e.At(s.from + s.sweep / 2));
            ArcTo(s, s.sweep / 2, s.p);
          } else {
            ArcTo(s, s.sweep, s.p);
          }
          break;
        case Step::Close:
          out_ += 'Z';
          break;
      }
    }
    out_ += "\"/>\n";
  }

  void Circle(const Paint& paint, Point c, double r) override {
    if (!Finite(c) || !std::isfinite(r) || r <= 0) return;
    Use(paint);
    out_ += "<circle cx=\"";
    AppendNumber(out_, c.x);
    out_ += "\" cy=\"";
    AppendNumber(out_, -c.y);
    out_ += "\" r=\"";
    AppendNumber(out_, r);
    out_ += "\"/>\n";
  }

  void Dot(int rgb, Point p) override {
    if (!Finite(p)) return;
    Use(Paint{Paint::Fill, rgb});
    out_ += "<circle cx=\"";
    AppendNumber(out_, p.x);
    out_ += "\" cy=\"";
    AppendNumber(out_, -p.y);
    out_ += "\" r=\"";
    AppendNumber(out_, kDotRadius * pixel_);
    out_ += "\"/>\n";
  }

  // The baseline starts at the text's start point; a drawn length stretches or
  // narrows the characters and their spacing to it.
  void Text(const TextRun& run) override {
    if (!Drawable(run)) return;
    UseText(run.rgb, run.font);
    out_ += "<text x=\"";
    AppendNumber(out_, run.start.x);
    out_ += "\" y=\"";
    AppendNumber(out_, -run.start.y);
    out_ += "\" font-size=\"";
    AppendNumber(out_, run.height);
    if (run.length > 0) {
      out_ += "\" textLength=\"";
      AppendNumber(out_, run.length);
      out_ += "\" lengthAdjust=\"spacingAndGlyphs";
    }
    if (run.angle != 0) {
      out_ += "\" transform=\"rotate(";
      AppendNumber(out_, -run.angle);
      out_ += ' ';
      AppendPoint(out_, run.start);
      out_ += ')';
    }
    out_ += "\">";
    AppendEscaped(out_, run.text);
    out_ += "</text>\n";
  }

  // Closes the last group.
  void Finish() {
    if (open_) out_ += "</g>\n";
    open_ = false;
  }

 private:
  static constexpr double kDotRadius = 1.5;

  // From the point before s by sweep degrees of s's ellipse to end. In the picture
  // y runs downwards, so the tilt turns the other way, and a turn the drawing
  // makes counter-clockwise is the picture's negative sweep.
  void ArcTo(const Step& s, double sweep, Point end) {
    out_ += 'A';
    AppendNumber(out_, std::fabs(s.e.r));
    out_ += ' ';
    AppendNumber(out_, std::fabs(s.e.r * s.e.he));
    out_ += ' ';
    AppendNumber(out_, -s.e.ka);
    const bool counterClockwise = (sweep > 0) == (s.e.he > 0);
    out_ += std::fabs(sweep) > 180 ? " 1 " : " 0 ";
    out_ += counterClockwise ? "0 " : "1 ";
    AppendPoint(out_, end);
  }

  // Shapes of one paint in a row share one group, so that a drawing whose
  // attributes change now and then names each paint once per run.
  void Use(const Paint& paint) {
    if (open_ && !text_ && paint == paint_) return;
    Finish();
    out_ += "<g";
    if (paint.kind == Paint::Fill) {
      out_ += " fill=\"";
      AppendColour(out_, paint.rgb);
      out_ += '"';
    } else {
      out_ += " fill=\"none\" stroke=\"";
      AppendColour(out_, paint.rgb);
      out_ += "\" stroke-width=\"";
      AppendNumber(out_, paint.width * pixel_);
      out_ += '"';
      const std::vector<double> dashes = Dashes(paint.ltp);
      if (!dashes.empty()) {
        out_ += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < dashes.size(); ++i) {
          if (i > 0) out_ += ' ';
          AppendNumber(out_, dashes[i] * pixel_);
        }
        out_ += '"';
      }
    }
    out_ += ">\n";
    open_ = true;
    text_ = false;
    paint_ = paint;
  }

  void UseText(int rgb, std::u16string_view font) {
    if (open_ && text_ && rgb == paint_.rgb && font == font_) return;
    Finish();
    out_ += "<g fill=\"";
    AppendColour(out_, rgb);
    out_ += "\" font-family=\"";
    AppendEscaped(out_, FontFamily(font));
    out_ += "\">\n";
    open_ = true;
    text_ = true;
    paint_ = Paint{Paint::Fill, rgb};
    font_ = font;
  }

  std::string& out_;
  double pixel_;
  bool open_ = false, text_ = false;
  Paint paint_;
  std::u16string font_;
};

// The picture's frame: the drawing's rectangle with a margin of a twentieth of its
// larger side on every side, shown at most 800 pixels wide or high.
struct View {
  double x = 0, y = 0, width = 0, height = 0;  // in the picture's coordinates
  int widthPixels = 0, heightPixels = 0;
  double pixel = 0;  // one pixel in drawing units
};

View Fit(const Measure& m) {
  constexpr int kPixels = 800;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (!m.Empty()) {
    minX = m.MinX();
    minY = m.MinY();
    maxX = m.MaxX();
    maxY = m.MaxY();
  }
  // A drawing of one point (or of none) still gets a frame.
  const double side = std::max(maxX - minX, maxY - minY);
  const double margin = (side > 0 ? side : 1) / 20;
  View v;
  v.x = minX - margin;
  v.y = -maxY - margin;
  v.width = maxX - minX + 2 * margin;
  v.height = maxY - minY + 2 * margin;
  const double larger = std::max(v.width, v.height);
  v.pixel = larger / kPixels;
  v.widthPixels = std::max(1, static_cast<int>(std::lround(kPixels * v.width / larger)));
  v.heightPixels = std::max(1, static_cast<int>(std::lround(kPixels * v.height / larger)));
  return v;
}

}  // namespace

std::string DrawSvg(const TJGdata& g) {
  Measure measure;
  Drawer(g, measure).All();
  const View v = Fit(measure);

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" xml:space=\"preserve\"";
  out += " width=\"";
  out += std::to_string(v.widthPixels) + "\" height=\"" + std::to_string(v.heightPixels);
  out += "\" viewBox=\"";
  const char* separator = "";
  for (double n : {v.x, v.y, v.width, v.height}) {
    out += separator;
    AppendNumber(out, n);
    separator = " ";
  }
  out += "\">\n<rect x=\"";
  AppendNumber(out, v.x);
  out += "\" y=\"";
  AppendNumber(out, v.y);
  out += "\" width=\"";
  AppendNumber(out, v.width);
  out += "\" height=\"";
  AppendNumber(out, v.height);
  out += "\" fill=\"#ffffff\"/>\n<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  SvgWriter writer(out, v.pixel);
  Drawer(g, writer).All();
  writer.Finish();
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace gaibu_tool
