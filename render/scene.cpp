#include "render/scene.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gaibu/markers.h"
#include "myfunc/MyFunc.h"

namespace render {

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
