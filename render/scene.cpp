#include "render/scene.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gaibu/markers.h"
#include "myfunc/MyFunc.h"

namespace render {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

double Radians(double degrees) { return degrees * kPi / 180; }
double Degrees(double radians) { return radians * 180 / kPi; }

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

Point Ellipse::At(double degrees) const {
  const Point t = CosSin(degrees), k = CosSin(ka);
  const double ex = r * t.x, ey = r * he * t.y;
  return {c.x + ex * k.x - ey * k.y, c.y + ex * k.y + ey * k.x};
}

bool Ellipse::Drawable() const {
  return Finite(c) && std::isfinite(r) && std::isfinite(he) && std::isfinite(ka) && r != 0 &&
         he != 0;
}

double Sweep(double a, double b) {
  double d = std::fmod(b - a, 360.0);
  return d <= 0 ? d + 360 : d;
}

void Path::ArcTo(const Ellipse& e, double from, double sweep) {
  Step& s = Add(Step::Arc, e.At(from + sweep));
  s.e = e;
  s.from = from;
  s.sweep = sweep;
}

bool Path::AllFinite() const {
  return std::all_of(begin(), end(), [](const Step& s) { return Finite(s.p); });
}

Step& Path::Add(Step::Kind kind, Point p) {
  Step& s = steps_[std::min(n_++, steps_.size() - 1)];
  n_ = std::min(n_, steps_.size());
  s = Step{};
  s.kind = kind;
  s.p = p;
  return s;
}

bool Drawable(const TextRun& run) {
  return run.height > 0 && std::isfinite(run.height) && Finite(run.start) &&
         std::isfinite(run.angle);
}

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

// ---- Scene --------------------------------------------------------------------

void Scene::Shape(const Paint& paint, const Path& path) {
  Item& i = items_.emplace_back();
  i.kind = Item::Shape;
  i.paint = paint;
  i.first = static_cast<std::uint32_t>(steps_.size());
  i.count = static_cast<std::uint32_t>(path.Size());
  steps_.insert(steps_.end(), path.begin(), path.end());
}

void Scene::Circle(const Paint& paint, Point c, double r) {
  Item& i = items_.emplace_back();
  i.kind = Item::Circle;
  i.paint = paint;
  i.c = c;
  i.r = r;
}

void Scene::Dot(int rgb, Point p) {
  Item& i = items_.emplace_back();
  i.kind = Item::Dot;
  i.paint = Paint{Paint::Fill, rgb};
  i.c = p;
}

void Scene::Text(const TextRun& run) {
  Item& i = items_.emplace_back();
  i.kind = Item::Text;
  i.paint.rgb = run.rgb;
  i.first = static_cast<std::uint32_t>(chars_.size());
  i.count = static_cast<std::uint32_t>(run.text.size());
  i.fontCount = static_cast<std::uint32_t>(run.font.size());
  i.c = run.start;
  i.angle = run.angle;
  i.height = run.height;
  i.length = run.length;
  chars_.append(run.text);
  chars_.append(run.font);
}

void Scene::Clear() {
  items_.clear();
  steps_.clear();
  chars_.clear();
}

void Scene::Replay(Canvas& canvas) const {
  Path path;
  const std::u16string_view chars = chars_;
  for (const Item& i : items_) {
    switch (i.kind) {
      case Item::Shape:
        path.Clear();
        for (std::uint32_t k = 0; k < i.count; ++k) path.Append(steps_[i.first + k]);
        canvas.Shape(i.paint, path);
        break;
      case Item::Circle:
        canvas.Circle(i.paint, i.c, i.r);
        break;
      case Item::Dot:
        canvas.Dot(i.paint.rgb, i.c);
        break;
      case Item::Text: {
        TextRun run;
        run.start = i.c;
        run.angle = i.angle;
        run.height = i.height;
        run.length = i.length;
        run.rgb = i.paint.rgb;
        run.text = chars.substr(i.first, i.count);
        run.font = chars.substr(i.first + i.count, i.fontCount);
        canvas.Text(run);
        break;
      }
    }
  }
}

std::vector<int> Scene::Colours() const {
  std::vector<int> colours;
  for (const Item& i : items_) {
    const int rgb = i.paint.rgb;
    if (std::find(colours.begin(), colours.end(), rgb) == colours.end()) colours.push_back(rgb);
  }
  return colours;
}

// ---- The host's drawing of each entity ---------------------------------------

namespace {

// Line widths of the host as pixels, within what a picture can show.
int WidthPixels(int wid) { return std::clamp(wid, 1, 16); }

// A block's insertion point is a cross as far each way as a small marker reaches,
// and its name is written at the height of the host's usual 2.5 mm text.
constexpr double kBlockCross = gaibu::kMarkerReach;
constexpr double kBlockNameHeight = 2.5;

class Drawer {
 public:
  Drawer(const gaibu::TJGdata& g, Canvas& canvas) : g_(g), canvas_(canvas) {}

  void All() {
    const std::size_t n =
        std::min(g_.EntNo.size(), static_cast<std::size_t>(std::max(g_.EntN, 0)));
    for (std::size_t k = 0; k < n; ++k) {
      const gaibu::TJwwEntNo& e = g_.EntNo[k];
      gaibu::VisitHeldEntity(g_, e, [&](const auto& record) { Draw(record, e.yn); });
    }
  }

 private:
  void Draw(const gaibu::TJwwEntLine& r, int) { Line(r); }
  void Draw(const gaibu::TJwwEntCircle& r, int) {
    canvas_.Circle(LinePaint(r.att), {r.cx, r.cy}, std::fabs(r.cr));
  }
  void Draw(const gaibu::TJwwEntArc& r, int) { Arc(r); }
  void Draw(const gaibu::TJwwEntText& r, int) { Text(r); }
  void Draw(const gaibu::TJwwEntPnt& r, int) { canvas_.Dot(Colour(r.att.Col), {r.px, r.py}); }
  void Draw(const gaibu::TJwwEntMark& r, int) { Mark(r); }
  void Draw(const gaibu::TJwwEntDim& r, int) {
    Line(r.lin);
    Text(r.txt);
  }
  void Draw(const gaibu::TJwwEntBlk& r, int) { Block(r); }
  void Draw(const gaibu::TJwwEntSld2& r, int) { Band(r); }
  void Draw(const gaibu::TJwwEntSld3& r, int) {
    Polygon(r, {Point{r.x1, r.y1}, {r.x2, r.y2}, {r.x3, r.y3}});
  }
  void Draw(const gaibu::TJwwEntSld4& r, int) {
    Polygon(r, {Point{r.x1, r.y1}, {r.x2, r.y2}, {r.x3, r.y3}, {r.x4, r.y4}});
  }
  // "sc" is a sector, "se" a segment: one record type, two tables.
  void Draw(const gaibu::TJwwEntSldC& r, int kind) { Sector(r, kind == gaibu::kEntSldC); }
  void Draw(const gaibu::TJwwEntSldD& r, int) { Ring(r); }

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

  // A marker at its point, turned by its angle, sized by its factor, in the shape
  // and the sizes its code has (gaibu/markers.h); a code the host does not know as
  // a small cross.
  void Mark(const gaibu::TJwwEntMark& m) {
    using gaibu::MarkerShape;
    const gaibu::MarkerForm& form = gaibu::MarkerFormOf(m.cod);
    const double k = m.bai * PaperScale(m.att);
    const Point d = CosSin(m.ang);
    auto at = [&](double u, double v) {
      return Point{m.px + (u * d.x - v * d.y) * k, m.py + (u * d.y + v * d.x) * k};
    };
    const int rgb = Colour(m.att.Col);
    const Paint stroke{Paint::Stroke, rgb}, fill{Paint::Fill, rgb};
    const double z = form.size;  // a head's length, else the reach
    Path p;
    switch (form.shape) {
      case MarkerShape::Triangle:
      case MarkerShape::FilledTriangle:
      case MarkerShape::OpenArrow: {
        const double half = z * std::tan(Radians(gaibu::kMarkerHeadDegrees));
        if (form.shape == MarkerShape::OpenArrow) {
          p.MoveTo(at(-z, half));
          p.LineTo(at(0, 0));
          p.LineTo(at(-z, -half));
          return canvas_.Shape(stroke, p);
        }
        p.MoveTo(at(0, 0));
        p.LineTo(at(-z, half));
        p.LineTo(at(-z, -half));
        p.Close();
        return canvas_.Shape(form.shape == MarkerShape::FilledTriangle ? fill : stroke, p);
      }
      case MarkerShape::Square:
      case MarkerShape::FilledSquare:
        p.MoveTo(at(-z, -z));
        p.LineTo(at(z, -z));
        p.LineTo(at(z, z));
        p.LineTo(at(-z, z));
        p.Close();
        return canvas_.Shape(form.shape == MarkerShape::FilledSquare ? fill : stroke, p);
      case MarkerShape::Circle:
      case MarkerShape::FilledCircle:
        return canvas_.Circle(form.shape == MarkerShape::FilledCircle ? fill : stroke, at(0, 0),
                              std::fabs(z * k));
      case MarkerShape::Wave:  // along the slash
        for (int i = 0; i <= 6; ++i) {
          const double u = -z + z * i / 3, wave = 0.3 * z * std::sin(kPi * i / 3);
          const Point q = at(u - wave, u + wave);
          i == 0 ? p.MoveTo(q) : p.LineTo(q);
        }
        return canvas_.Shape(stroke, p);
      case MarkerShape::Slash:
        p.MoveTo(at(-z, -z));
        p.LineTo(at(z, z));
        return canvas_.Shape(stroke, p);
      case MarkerShape::Cross:
        Cross(stroke, at(-z, -z), at(z, z), at(-z, z), at(z, -z));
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
    Cross(Paint{Paint::Stroke, rgb}, {b.px - kBlockCross * k, b.py},
          {b.px + kBlockCross * k, b.py}, {b.px, b.py - kBlockCross * k},
          {b.px, b.py + kBlockCross * k});
    if (myfunc::StripBlanks(b.nam).empty()) return;
    TextRun run;
    run.start = {b.px + 2 * kBlockCross * k, b.py + kBlockCross * k};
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

  const gaibu::TJGdata& g_;
  Canvas& canvas_;
};

}  // namespace

void DrawEntities(const gaibu::TJGdata& g, Canvas& canvas) { Drawer(g, canvas).All(); }

Scene BuildScene(const gaibu::TJGdata& g) {
  Scene scene;
  DrawEntities(g, scene);
  return scene;
}

// ---- Measure --------------------------------------------------------------------

void Measure::Shape(const Paint&, const Path& path) {
  if (!path.AllFinite()) return;
  for (const Step& s : path) {
    if (s.kind == Step::Close) continue;
    Add(s.p);
    if (s.kind == Step::Arc) ArcExtremes(s);
  }
}

void Measure::Circle(const Paint&, Point c, double r) {
  if (!Finite(c) || !std::isfinite(r) || r <= 0) return;
  Add({c.x - r, c.y - r});
  Add({c.x + r, c.y + r});
}

void Measure::Text(const TextRun& run) {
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

void Measure::Add(Point p) {
  constexpr double kFar = 1e150;
  if (!(std::fabs(p.x) <= kFar && std::fabs(p.y) <= kFar)) return;
  minX_ = std::min(minX_, p.x);
  minY_ = std::min(minY_, p.y);
  maxX_ = std::max(maxX_, p.x);
  maxY_ = std::max(maxY_, p.y);
}

void Measure::ArcExtremes(const Step& s) {
  const double a = s.e.r, b = s.e.r * s.e.he, k = Radians(s.e.ka);
  const double tx = Degrees(std::atan2(-b * std::sin(k), a * std::cos(k)));
  const double ty = Degrees(std::atan2(b * std::cos(k), a * std::sin(k)));
  for (double t : {tx, tx + 180, ty, ty + 180}) {
    const bool passed = s.sweep >= 0 ? Sweep(s.from, t) <= s.sweep : Sweep(t, s.from) <= -s.sweep;
    if (passed || Whole(s.sweep)) Add(s.e.At(t));
  }
}

Frame FrameOf(const Measure& m) {
  Frame f;
  if (!m.Empty()) f = {m.MinX(), m.MinY(), m.MaxX(), m.MaxY()};
  const double side = std::max(f.maxX - f.minX, f.maxY - f.minY);
  f.margin = (side > 0 ? side : 1) / 20;
  return f;
}

Frame FitFrame(const Scene& scene) {
  Measure m;
  scene.Replay(m);
  return FrameOf(m);
}

// ---- Marks of the indicated points ------------------------------------------------

namespace {

// Colours the host's drawing rarely uses, tried in turn.
constexpr int kMarkColours[] = {0xFF00FF, 0x00C0FF, 0x00FF80, 0x0080FF, 0x8000FF};

}  // namespace

void MarkPoints(Scene& scene, std::span<const Point> points, double armPixels, int framePixels) {
  Measure m;
  scene.Replay(m);
  for (const Point& p : points) m.Add(p);
  const Frame f = FrameOf(m);
  const double arm = armPixels * std::max(f.Width(), f.Height()) / framePixels;
  const std::vector<int> used = scene.Colours();
  int rgb = kMarkColours[0];
  for (int c : kMarkColours) {
    if (std::find(used.begin(), used.end(), c) == used.end()) {
      rgb = c;
      break;
    }
  }
  for (const Point& p : points) {
    if (!Finite(p)) continue;
    Path cross;
    cross.MoveTo({p.x - arm, p.y});
    cross.LineTo({p.x + arm, p.y});
    cross.MoveTo({p.x, p.y - arm});
    cross.LineTo({p.x, p.y + arm});
    scene.Shape(Paint{Paint::Stroke, rgb}, cross);
  }
}

}  // namespace render
