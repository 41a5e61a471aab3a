// The host's drawing of each entity of an exchange state, onto any canvas: what
// gaibu-tool svg and the window's preview show. The scene it usually draws into,
// and the canvases, are render/scene.cpp's.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gaibu/markers.h"
#include "myfunc/MyFunc.h"
#include "render/scene.h"

namespace render {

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

}  // namespace render
