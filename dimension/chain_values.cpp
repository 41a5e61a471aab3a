#include "dimension/chain_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "dimension/angles.h"
#include "gaibu/markers.h"
#include "myfunc/MyFunc.h"

namespace dimension {

namespace {

// ---- The row's frame ------------------------------------------------------------

// The chain seen along its row: x along the dimension line, from Q, in the
// direction from M1 to Mk; y square to it, away from the measured points. The
// chain's dimension line is y = 0, every extension line crosses it from below, and
// every moved value stands above it. Built on the chain's working frame, so that
// the measured points keep the y they have there.
class RowFrame {
 public:
  explicit RowFrame(const ChainFrame& f)
      : f_(f),
        away_(f.yQ > 0 ? 1 : -1),
        in_(f.M1.x, f.M1.y, -f.theta),
        out_(f.M1.x, f.M1.y, f.theta),
        towards_(0, 0, -f.theta) {}

  Point In(Point p) const {
    const Point w = By(in_, p);
    return {w.x - f_.Qw.x, away_ * (w.y - f_.Qw.y)};
  }
  Point Out(Point p) const { return By(out_, {f_.Qw.x + p.x, f_.Qw.y + away_ * p.y}); }
  // A drawing direction in the frame.
  Point Towards(Point v) const {
    const Point w = By(towards_, v);
    return {w.x, away_ * w.y};
  }
  // How far an extension line moves along the row for each unit it rises.
  long double Lean() const { return f_.cotPhi * away_; }

 private:
  // The chain's own rotations (Rotate), their cosines and sines taken once.
  static Point By(const myfunc::Rotation& r, Point p) {
    Point q;
    r.Apply(p.x, p.y, q.x, q.y);
    return q;
  }

  const ChainFrame& f_;
  double away_;
  myfunc::Rotation in_, out_, towards_;
};

// ---- What stands where ------------------------------------------------------------

struct Box {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  Box Grown(double m) const { return {x0 - m, x1 + m, y0 - m, y1 + m}; }
};

Box Around(Point a, Point b) {
  return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

void Include(Box& b, Point p) {
  b = {std::min(b.x0, p.x), std::max(b.x1, p.x), std::min(b.y0, p.y), std::max(b.y1, p.y)};
}

bool Meet(const Box& a, const Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The segment from a to b meets the box, its edges included (Liang and Barsky).
bool Meets(Point a, Point b, const Box& r) {
  double t0 = 0, t1 = 1;
  auto within = [&](double p, double q) {  // p·t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  const double dx = b.x - a.x, dy = b.y - a.y;
  return within(-dx, a.x - r.x0) && within(dx, r.x1 - a.x) && within(-dy, a.y - r.y0) &&
         within(dy, r.y1 - a.y);
}

long double Turn(Point o, Point a, Point b) {
  return (static_cast<long double>(a.x) - o.x) * (static_cast<long double>(b.y) - o.y) -
         (static_cast<long double>(a.y) - o.y) * (static_cast<long double>(b.x) - o.x);
}

// Two leaders cross where each passes from one side of the other to its other
// side, or where they run along one line over a length; a leader that only
// touches another does not cross it.
bool Cross(Point p1, Point p2, Point q1, Point q2) {
  const long double d1 = Turn(q1, q2, p1), d2 = Turn(q1, q2, p2);
  const long double d3 = Turn(p1, p2, q1), d4 = Turn(p1, p2, q2);
  auto opposite = [](long double a, long double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); };
  if (opposite(d1, d2) && opposite(d3, d4)) return true;
  if (d1 != 0 || d2 != 0 || d3 != 0 || d4 != 0) return false;
  const bool alongX = std::fabs(p2.x - p1.x) + std::fabs(q2.x - q1.x) >=
                      std::fabs(p2.y - p1.y) + std::fabs(q2.y - q1.y);
  auto span = [alongX](Point a, Point b) {
    const double u = alongX ? a.x : a.y, v = alongX ? b.x : b.y;
    return std::pair{std::min(u, v), std::max(u, v)};
  };
  const auto [a0, a1] = span(p1, p2);
  const auto [b0, b1] = span(q1, q2);
  return std::min(a1, b1) > std::max(a0, b0);
}

// The part of the segment from a to b between heights y0 and y1, as its extent
// along the row; nullopt when it stays outside.
std::optional<std::pair<double, double>> AlongWithin(Point a, Point b, double y0, double y1) {
  double t0 = 0, t1 = 1;
  const double dy = b.y - a.y;
  if (dy == 0) {
    if (!(a.y >= y0 && a.y <= y1)) return std::nullopt;
  } else {
    double ta = (y0 - a.y) / dy, tb = (y1 - a.y) / dy;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (!(t0 <= t1)) return std::nullopt;
  }
  const double xa = a.x + t0 * (b.x - a.x), xb = a.x + t1 * (b.x - a.x);
  return std::pair{std::min(xa, xb), std::max(xa, xb)};
}

constexpr std::size_t kNoOwner = SIZE_MAX;

enum class Part { Extension, DimensionLine, RunOn, Barb, Leader };

struct PlanLine {
  Point a, b;  // in the row's frame
  std::size_t owner;
  Part part;
};

struct PlanArea {
  Box box;  // in the row's frame
  std::size_t owner;
  bool value;  // a value's box, else the room a point marker takes
};

// Where a value still to be placed has its leader's foot: the middle of its
// dimension line.
struct PlanFoot {
  double x;
  std::size_t owner;
  bool overall;  // on the overall dimension's line, not the chain's
};

// Everything of the chain that a value must keep clear of, and the feet of the
// leaders still to come.
struct Plan {
  std::vector<PlanLine> lines;    // all but the leaders
  std::vector<PlanLine> leaders;  // apart: a leader's way is barred by leaders alone
  std::vector<PlanArea> areas;
  std::vector<PlanFoot> feet;
};

// The room a point marker takes, as the host draws it (gaibu/markers.h): a head a
// triangle of its length behind its point, its sides kMarkerHeadDegrees off its
// direction; any other marker within its reach of its point each way. Paper mm,
// times the magnification and the scale.
Box MarkerRoom(const RowFrame& frame, const EndDrawing& end, double k) {
  static const long double kHeadSlope =
      std::tan(gaibu::kMarkerHeadDegrees / 180.0L * kPiExtended);
  const gaibu::MarkerForm& form = gaibu::MarkerFormOf(end.kind);
  const bool head = form.Head();
  const double z = form.size;  // a head's length, else the reach
  const double half = head ? static_cast<double>(z * kHeadSlope) : 0;
  const std::pair<double, double> corners[] = {
      head ? std::pair{0.0, 0.0} : std::pair{z, z},
      head ? std::pair{-z, half} : std::pair{z, -z},
      head ? std::pair{-z, -half} : std::pair{-z, z},
      head ? std::pair{0.0, 0.0} : std::pair{-z, -z}};
  const long double c = CosDeg(end.markerAngle), s = SinDeg(end.markerAngle);
  Box box;
  bool first = true;
  for (const auto& [u, v] : corners) {
    const Point p = {static_cast<double>(end.markerAt.x + (u * c - v * s) * k),
                     static_cast<double>(end.markerAt.y + (u * s + v * c) * k)};
    const Point f = frame.In(p);
    if (first) box = Around(f, f);
    Include(box, f);
    first = false;
  }
  return box;
}

// Which way the value reads along the row (+1 or -1), and which way is up for its
// reader (+1: away from the measured points).
struct Reading {
  int along = 1, up = 1;
};

Reading ReadingOf(const RowFrame& frame, const DimValueText& vt) {
  const Point d = frame.Towards(vt.direction);
  const Point up = frame.Towards({-vt.direction.y, vt.direction.x});
  return {d.x < 0 ? -1 : 1, up.y < 0 ? -1 : 1};
}

// The value's box where it stands: its drawn length along its baseline, its height
// across it.
Box ValueBox(const RowFrame& frame, const BuiltDimension& dim) {
  const Reading r = ReadingOf(frame, dim.vt);
  const Point s = frame.In(dim.vt.start);
  return Around(s, {s.x + r.along * ValueLength(dim), s.y + r.up * ValueHeight(dim)});
}

void AddDimension(Plan& plan, const RowFrame& frame, const BuiltDimension& dim, std::size_t owner,
                  bool valueStands, double markerScale) {
  plan.lines.push_back({frame.In(dim.geo.A1), frame.In(dim.geo.A2), owner, Part::DimensionLine});
  for (const EndDrawing& end : dim.ends) {
    for (std::size_t n = 0; n < end.lines.size(); ++n) {
      const Part part = n == 0 && end.runOn ? Part::RunOn : Part::Barb;
      plan.lines.push_back({frame.In(end.lines[n].start), frame.In(end.lines[n].end), owner, part});
    }
    if (end.marker) plan.areas.push_back({MarkerRoom(frame, end, markerScale), owner, false});
  }
  if (valueStands) plan.areas.push_back({ValueBox(frame, dim), owner, true});
  if (dim.leader)
    plan.leaders.push_back({frame.In(dim.leader->start), frame.In(dim.leader->end), owner, Part::Leader});
}

// What a marker's paper size is multiplied by: the magnification and the scale.
double MarkerScale(const ChainRun& run, const std::vector<BuiltDimension>& dims) {
  return run.prepared.magnification * dims.front().geo.s;
}

Plan PlanOf(const ChainRun& run, const RowFrame& frame, const std::vector<BuiltDimension>& dims,
            const std::vector<bool>& stands) {
  Plan plan;
  for (const Segment& e : run.extensions)
    plan.lines.push_back({frame.In(e.start), frame.In(e.end), kNoOwner, Part::Extension});
  const double markerScale = MarkerScale(run, dims);
  for (std::size_t i = 0; i < dims.size(); ++i)
    if (!IsZeroLength(dims[i].geo)) AddDimension(plan, frame, dims[i], i, stands[i], markerScale);
  return plan;
}

// A value's own dimension line, its run-on and its leader may touch it; nothing
// else may.
bool Exempt(const PlanLine& line, std::size_t owner) {
  return line.owner == owner && line.part != Part::Extension && line.part != Part::Barb;
}

// The box, grown by a tenth of the value's height on every side, meets no other
// value's box and no line or marker of the chain but its own dimension line,
// run-on and leader.
bool Clear(const Plan& plan, const Box& box, std::size_t owner, double h) {
  const Box grown = box.Grown(h / 10);
  for (const PlanArea& a : plan.areas)
    if (!(a.value && a.owner == owner) && Meet(grown, a.box)) return false;
  for (const auto* lines : {&plan.lines, &plan.leaders})
    for (const PlanLine& l : *lines)
      if (Meet(grown, Around(l.a, l.b)) && !Exempt(l, owner) && Meets(l.a, l.b, grown)) return false;
  return true;
}

// A leader crosses no other leader and no value's box but its own.
bool LeaderClear(const Plan& plan, Point foot, Point tip, std::size_t owner) {
  const Box span = Around(foot, tip);
  for (const PlanLine& l : plan.leaders)
    if (l.owner != owner && Meet(span, Around(l.a, l.b)) &&
        Cross(foot, tip, l.a, l.b))
      return false;
  for (const PlanArea& a : plan.areas)
    if (a.value && a.owner != owner && Meets(foot, tip, a.box)) return false;
  return true;
}

Point Midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// ---- Values beyond an end of the row -----------------------------------------------

// The dimension again with its value beyond the given end: by the room of the end's
// marker and half the value's height, and, where the extension line leans towards
// the value, by as much as it leans over the value's height.
BuiltDimension Beyond(const ChainRun& run, const RowFrame& frame, const BuiltDimension& dim,
                      Side side) {
  const DimGeometry& geo = dim.geo;
  const bool atEnd = side == Side::End;
  const double g = run.prepared.valueOffset, h = ValueHeight(dim);
  const int kind = atEnd ? run.prepared.endKind : run.prepared.startKind;
  const int along = frame.In(geo.A2).x >= frame.In(geo.A1).x ? 1 : -1;
  const int outwards = atEnd ? along : -along;
  const double farOffset = std::fabs(g + h) >= std::fabs(g) ? g + h : g;
  const long double shift = frame.Lean() * ReadingOf(frame, dim.vt).up * farOffset;
  const long double lean = shift * outwards > 0 ? std::fabs(shift) : 0;
  const long double room = MarkerLength(run.prepared, kind, geo.s) + h / 2.0L + lean;
  const long double ux = (static_cast<long double>(geo.A2.x) - geo.A1.x) / geo.L;
  const long double uy = (static_cast<long double>(geo.A2.y) - geo.A1.y) / geo.L;
  const Point e = atEnd ? geo.A2 : geo.A1;
  const long double sign = atEnd ? 1 : -1;
  const Point P4 = {static_cast<double>(e.x + sign * room * ux),
                    static_cast<double>(e.y + sign * room * uy)};
  return BuildDimension(run.prepared, {geo.P1, geo.P2, geo.P3, P4}, geo.s, run.g);
}

// ---- Joints -----------------------------------------------------------------------

EndDrawing Dot(const EndDrawing& end) {
  EndDrawing dot;
  dot.marker = true;
  dot.kind = 7;  // "●"
  dot.markerAt = end.markerAt;
  dot.markerAngle = end.markerAngle;
  return dot;
}

void DropRunOn(EndDrawing& end) {
  if (!end.runOn) return;
  end.lines.erase(end.lines.begin());
  end.runOn = false;
}

// Where both segments at a point have reversed ends, each end there would stand
// over the other's: line arrows give way to one dot, other kinds to the end of the
// segment before the point; neither runs its dimension line on there, over the
// other's line. Where only one is reversed and the kinds there are the same, its
// end and run-on lie over the other's own end and line. A row that turns back at
// the point has its ends on opposite sides; they are left as they are.
void SettleJoint(const RowFrame& frame, BuiltDimension& before, BuiltDimension& after) {
  const double dirBefore = frame.In(before.geo.A2).x - frame.In(before.geo.A1).x;
  const double dirAfter = frame.In(after.geo.A2).x - frame.In(after.geo.A1).x;
  if (!(dirBefore * dirAfter > 0)) return;
  EndDrawing& endBefore = before.ends[1];
  EndDrawing& startAfter = after.ends[0];
  if (before.reversed && after.reversed) {
    if (endBefore.kind == kLineArrow && startAfter.kind == kLineArrow) {
      endBefore = Dot(endBefore);
    } else {
      DropRunOn(endBefore);
    }
    startAfter = EndDrawing{};
  } else if (before.reversed != after.reversed && endBefore.kind == startAfter.kind) {
    (before.reversed ? endBefore : startAfter) = EndDrawing{};
  }
}

// ---- Values on leaders ----------------------------------------------------------------

// The rows above a dimension line where moved values stand: the first clear of the
// line's own ends, markers and values and of the extension lines' overshoot, each
// next one a value height and a fifth further out.
struct Rows {
  double first = 0, pitch = 0;
  double At(std::size_t r) const { return first + static_cast<double>(r) * pitch; }
};

// How high the lines and markers of the given owners reach above the chain's line.
double Reach(const Plan& plan, std::size_t from, std::size_t to) {
  double reach = 0;
  for (const PlanLine& l : plan.lines)
    if (l.owner >= from && l.owner < to) reach = std::max({reach, l.a.y, l.b.y});
  for (const PlanArea& a : plan.areas)
    if (a.owner >= from && a.owner < to) reach = std::max(reach, a.box.y1);
  return reach;
}

// The extension lines' far ends: the lowest of them (the overshoot beyond the
// chain's line) and the highest (beyond the overall dimension's).
std::pair<double, double> Overshoots(const Plan& plan) {
  double low = INFINITY, high = -INFINITY;
  for (const PlanLine& l : plan.lines) {
    if (l.part != Part::Extension) continue;
    const double far = std::max(l.a.y, l.b.y);
    low = std::min(low, far);
    high = std::max(high, far);
  }
  return {low, high};
}

// A value to place on a leader, and where its leader starts: the middle of its
// dimension line.
struct Mover {
  std::size_t owner;
  bool overall;     // on the overall dimension's line, not the chain's
  Point footDrawn;  // drawing coordinates
  Point foot;       // in the row's frame
  double w, h;
};

// The value's box with its middle at x and its edge towards the line at yNear.
Box BoxAt(double x, double yNear, double w, double h) { return {x - w / 2, x + w / 2, yNear, yNear + h}; }

// Beside another value a moved one keeps half a value height apart, more than the
// tenth that keeps it clear: two values a tenth apart read as one number.
double Apart(double h) { return h / 2; }

// A leader no flatter than about 27 degrees, and a value near its segment: it
// slides along its row at most twice as far as the row stands above its line, and
// at most twice its own length and height.
bool Steep(const Mover& m, double x, double yNear, bool capped = true) {
  const double slide = std::fabs(x - m.foot.x), rise = yNear - m.foot.y;
  return slide <= 2 * rise && (!capped || slide <= 2 * (m.w + m.h));
}

// Whether a box from x0 to x1 stands over the foot of a leader still to come
// (other than those of skip): that leader could then only go round it. A foot
// within reach of the value's own middle is covered whatever the value does.
template <class Skip>
bool OverFeet(const Plan& plan, const Mover& m, double x0, double x1, Skip skip) {
  const double clearOf = m.w / 2 + m.h / 10;
  for (const PlanFoot& f : plan.feet)
    if (f.overall == m.overall && !skip(f.owner) && std::fabs(f.x - m.foot.x) > clearOf &&
        f.x > x0 - m.h / 10 && f.x < x1 + m.h / 10)
      return true;
  return false;
}

// Where a value's middle may not stand if it is to leave the foot f of a leader
// still to come uncovered (an open interval). A foot the value covers over its own
// middle stays covered, but the value does not slide further over it.
std::pair<double, double> FootKept(const Mover& m, const PlanFoot& f) {
  const double clearOf = m.w / 2 + m.h / 10, middle = m.foot.x;
  if (std::fabs(f.x - middle) > clearOf) return {f.x - clearOf, f.x + clearOf};
  return f.x > middle ? std::pair{middle, f.x + clearOf} : std::pair{f.x - clearOf, middle};
}

// Where a value may stand in a row: its middle at the segment's middle, or slid
// along the row to the nearest places that leave it clear and half a value height
// apart from the values beside it, or one or two half heights further; steep enough.
// With keepFeet, it also leaves the feet of leaders still to come uncovered, so
// that values in a long run of narrow segments stand in alternate rows, each
// leader rising between the values of the rows below. The candidates come in order of
// nearness, ties to the side the row runs to.
std::vector<double> Candidates(const Plan& plan, const Mover& m, double yNear, bool keepFeet) {
  const double w = m.w, h = m.h, middle = m.foot.x;
  const double clearOf = w / 2 + h / 10, apart = w / 2 + Apart(h);
  const double y0 = yNear - h / 10, y1 = yNear + h + h / 10;
  std::vector<std::pair<double, double>> blocked;
  for (const auto* lines : {&plan.lines, &plan.leaders})
    for (const PlanLine& l : *lines) {
      if (std::max(l.a.y, l.b.y) < y0 || std::min(l.a.y, l.b.y) > y1 || Exempt(l, m.owner)) continue;
      if (const auto x = AlongWithin(l.a, l.b, y0, y1))
        blocked.push_back({x->first - clearOf, x->second + clearOf});
    }
  for (const PlanArea& a : plan.areas) {
    if ((a.value && a.owner == m.owner) || a.box.y0 > y1 || a.box.y1 < y0) continue;
    const double keep = a.value ? apart : clearOf;
    blocked.push_back({a.box.x0 - keep, a.box.x1 + keep});
  }
  if (keepFeet)
    for (const PlanFoot& f : plan.feet)
      if (f.owner != m.owner && f.overall == m.overall) blocked.push_back(FootKept(m, f));
  // The blocked places as disjoint open intervals, in order: two merge where they
  // overlap, not where they only touch, so that a place is free exactly when no
  // interval holds it. The places tried start from the edges of each one.
  std::vector<std::pair<double, double>> merged = blocked;
  std::sort(merged.begin(), merged.end());
  std::size_t count = 0;
  for (const auto& [a, b] : merged) {
    if (count > 0 && a < merged[count - 1].second) {
      merged[count - 1].second = std::max(merged[count - 1].second, b);
    } else {
      merged[count++] = {a, b};
    }
  }
  merged.resize(count);
  std::vector<double> out;
  out.reserve(4 * count + 8);
  auto consider = [&](double c) {
    if (!Steep(m, c, yNear)) return;
    auto after = std::upper_bound(merged.begin(), merged.end(), c,
                                  [](double v, const std::pair<double, double>& i) { return v <= i.first; });
    if (after == merged.begin() || !(c < std::prev(after)->second)) out.push_back(c);
  };
  const double eps = (w + h) * 1e-6 + std::fabs(middle) * 1e-12;
  consider(middle);
  for (const auto& [a, b] : blocked) {
    for (int j = 0; j <= 2; ++j) {
      consider(a - eps - j * h / 2);
      consider(b + eps + j * h / 2);
    }
  }
  // A leader that leans past a value or a leader's end in a nearer row: where it
  // meets this row when it passes just beside that corner, and half a height
  // further out.
  const double rise = yNear - m.foot.y;
  // Past a corner further out than a steep leader slides, it lies further out still.
  const double slide = std::min(2 * rise, 2 * (w + h));
  auto past = [&](double cx, double cy, double outwards) {
    if (!(cy > m.foot.y && cy < yNear) || outwards * (cx - m.foot.x) > slide) return;
    const double x = m.foot.x + (cx + outwards * eps - m.foot.x) * rise / (cy - m.foot.y);
    for (int j = 0; j <= 1; ++j) consider(x + outwards * j * h / 2);
  };
  for (const PlanArea& a : plan.areas) {
    if (!a.value || a.owner == m.owner || a.box.y1 >= y0) continue;
    past(a.box.x0, a.box.y0, -1);
    past(a.box.x1, a.box.y0, 1);
  }
  for (const PlanLine& l : plan.leaders) {
    if (l.owner == m.owner) continue;
    const Point tip = l.a.y > l.b.y ? l.a : l.b;
    past(tip.x, tip.y, -1);
    past(tip.x, tip.y, 1);
  }
  std::sort(out.begin(), out.end(), [middle](double a, double b) {
    const double da = std::fabs(a - middle), db = std::fabs(b - middle);
    return da != db ? da < db : a > b;
  });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// What of the plan lies within x0 to x1 along the row: all that values and leaders
// there can meet, so that a long row is searched in pieces of its length. Lines and
// markers wholly below floor are left out too: no value's box in the rows reaches
// them, and only leaders and values' boxes stand in a leader's way.
Plan Within(const Plan& plan, double x0, double x1, double floor = -INFINITY) {
  Plan near;
  for (const PlanLine& l : plan.lines)
    if (std::max(l.a.x, l.b.x) >= x0 && std::min(l.a.x, l.b.x) <= x1 && std::max(l.a.y, l.b.y) >= floor)
      near.lines.push_back(l);
  for (const PlanLine& l : plan.leaders)
    if (std::max(l.a.x, l.b.x) >= x0 && std::min(l.a.x, l.b.x) <= x1) near.leaders.push_back(l);
  for (const PlanArea& a : plan.areas)
    if (a.box.x1 >= x0 && a.box.x0 <= x1 && (a.value || a.box.y1 >= floor)) near.areas.push_back(a);
  for (const PlanFoot& f : plan.feet)
    if (f.x >= x0 && f.x <= x1) near.feet.push_back(f);
  return near;
}

// The value stands with its middle at x in the row at yNear, on its leader; the
// plan takes its box and leader, and forgets its foot.
void Stand(Plan& plan, const RowFrame& frame, BuiltDimension& dim, const Mover& m, double x,
           double yNear) {
  const Reading r = ReadingOf(frame, dim.vt);
  dim.vt.start = frame.Out({x - r.along * m.w / 2, r.up > 0 ? yNear : yNear + m.h});
  dim.leader = Segment{m.footDrawn, frame.Out({x, yNear})};
  plan.areas.push_back({BoxAt(x, yNear, m.w, m.h), m.owner, true});
  plan.leaders.push_back({m.foot, {x, yNear}, m.owner, Part::Leader});
  std::erase_if(plan.feet, [&m](const PlanFoot& f) { return f.owner == m.owner; });
}

// The nearest row with a clear place, and the nearest place in it. A place that
// leaves the feet of leaders still to come uncovered is taken before it, in that
// row or up to two rows further out: a value that covers a foot shuts that leader
// in.
std::optional<std::pair<double, double>> PlaceAlone(const Plan& plan, const Mover& m,
                                                    const Rows& rows, std::size_t rowCount) {
  // A steep leader's value slides at most 2(w + h): nothing further along the row
  // can meet it or its leader.
  const double reach = 2 * (m.w + m.h) + m.w / 2 + 2 * m.h;
  const Plan near = Within(plan, m.foot.x - reach, m.foot.x + reach, rows.At(0) - m.h / 5);
  auto nearest = [&](std::size_t from, std::size_t to,
                     bool keepFeet) -> std::optional<std::pair<std::size_t, double>> {
    for (std::size_t r = from; r < to; ++r) {
      const double yNear = rows.At(r);
      for (double x : Candidates(near, m, yNear, keepFeet))
        if (LeaderClear(near, m.foot, {x, yNear}, m.owner) &&
            Clear(near, BoxAt(x, yNear, m.w, m.h), m.owner, m.h))
          return std::pair{r, x};
    }
    return std::nullopt;
  };
  const auto any = nearest(0, rowCount, false);
  if (!any) return std::nullopt;
  const double x = any->second;
  const bool coversFeet = std::any_of(near.feet.begin(), near.feet.end(), [&](const PlanFoot& f) {
    if (f.owner == m.owner || f.overall != m.overall) return false;
    const auto [a, b] = FootKept(m, f);
    return x > a && x < b;
  });
  if (!coversFeet) return std::pair{x, rows.At(any->first)};
  const auto kept = nearest(any->first, std::min(rowCount, any->first + 3), true);
  const auto& [row, at] = kept ? *kept : *any;
  return std::pair{at, rows.At(row)};
}

// The middles of a group of values in one row, in the order of their feet: each
// as near to its own foot as the others allow, half a value height apart (the
// least squares of the slides; pooling adjacent violators).
std::vector<double> Spread(const std::vector<Mover>& group) {
  const std::size_t n = group.size();
  std::vector<double> offset(n, 0);  // where each stands after the first, packed
  for (std::size_t i = 1; i < n; ++i)
    offset[i] = offset[i - 1] + group[i - 1].w / 2 + Apart(group[i].h) + group[i].w / 2;
  struct Pool {
    double sum;
    std::size_t count;
    double Mean() const { return sum / static_cast<double>(count); }
  };
  std::vector<Pool> pools;
  for (std::size_t i = 0; i < n; ++i) {
    pools.push_back({group[i].foot.x - offset[i], 1});
    while (pools.size() > 1 && pools[pools.size() - 2].Mean() > pools.back().Mean()) {
      pools[pools.size() - 2].sum += pools.back().sum;
      pools[pools.size() - 2].count += pools.back().count;
      pools.pop_back();
    }
  }
  std::vector<double> x;
  for (const Pool& p : pools)
    for (std::size_t k = 0; k < p.count; ++k) x.push_back(p.Mean() + offset[x.size()]);
  return x;
}

// Values whose boxes would stand too near each other over their own middles stand
// together in one row, spread apart in the order of their feet so that no two of
// their leaders cross: the nearest row where all of them are clear and steep.
std::optional<std::vector<double>> PlaceTogether(const Plan& plan, const std::vector<Mover>& group,
                                                 const Rows& rows, std::size_t rowCount,
                                                 bool capped = true) {
  const std::vector<double> x = Spread(group);
  auto inGroup = [&group](std::size_t owner) {
    return std::any_of(group.begin(), group.end(), [owner](const Mover& m) { return m.owner == owner; });
  };
  // The rows where every leader of the group is steep enough, its value near
  // enough: none when one value would slide too far whatever the row.
  double lowest = -INFINITY;
  for (std::size_t i = 0; i < group.size(); ++i) {
    const Mover& m = group[i];
    const double slide = std::fabs(x[i] - m.foot.x);
    if (capped && slide > 2 * (m.w + m.h)) return std::nullopt;
    lowest = std::max(lowest, m.foot.y + slide / 2);
    // Nor where a value would cover the foot of a leader from outside the group.
    if (OverFeet(plan, m, x[i] - m.w / 2, x[i] + m.w / 2, inGroup)) return std::nullopt;
  }
  for (std::size_t r = 0; r < rowCount; ++r) {
    const double yNear = rows.At(r);
    if (yNear < lowest) continue;
    const double reach = 2 * (yNear - group.front().foot.y) + group.back().w + 2 * group.back().h;
    Plan near = Within(plan, std::min(x.front(), group.front().foot.x) - reach,
                       std::max(x.back(), group.back().foot.x) + reach);
    bool clear = true;
    for (std::size_t i = 0; i < group.size() && clear; ++i) {
      const Mover& m = group[i];
      const Box box = BoxAt(x[i], yNear, m.w, m.h);
      clear = Steep(m, x[i], yNear, capped) && LeaderClear(near, m.foot, {x[i], yNear}, m.owner) &&
              Clear(near, box, m.owner, m.h);
      near.areas.push_back({box, m.owner, true});
      near.leaders.push_back({m.foot, {x[i], yNear}, m.owner, Part::Leader});
    }
    if (clear) {
      std::vector<double> placed = x;
      placed.push_back(yNear);
      return placed;
    }
  }
  return std::nullopt;
}

// The groups of values to place, in the order of their feet along the row: values
// whose boxes, each over its own foot, would stand nearer than half a value height.
std::vector<std::vector<Mover>> Groups(std::vector<Mover> movers) {
  std::stable_sort(movers.begin(), movers.end(),
                   [](const Mover& a, const Mover& b) { return a.foot.x < b.foot.x; });
  std::vector<std::vector<Mover>> groups;
  for (const Mover& m : movers) {
    if (!groups.empty()) {
      const Mover& last = groups.back().back();
      if (m.foot.x - last.foot.x < last.w / 2 + Apart(m.h) + m.w / 2) {
        groups.back().push_back(m);
        continue;
      }
    }
    groups.push_back({m});
  }
  return groups;
}

// Where each value of a group stands, placed one at a time in the given order, and
// how many of them found no clear place.
struct Trial {
  std::vector<std::pair<double, double>> places;  // in the order of the group
  std::size_t lost = 0;
  double outermost = 0;
};

Trial PlaceInTurn(Plan plan, const std::vector<Mover>& group, const std::vector<std::size_t>& order,
                  const Rows& rows, std::size_t rowCount) {
  Trial t;
  t.places.resize(group.size());
  for (std::size_t i : order) {
    const Mover& m = group[i];
    auto place = PlaceAlone(plan, m, rows, rowCount);
    if (!place) {
      ++t.lost;
      place = {m.foot.x, rows.At(rowCount)};
    }
    t.places[i] = *place;
    t.outermost = std::max(t.outermost, place->second);
    plan.areas.push_back({BoxAt(place->first, place->second, m.w, m.h), m.owner, true});
    plan.leaders.push_back({m.foot, {place->first, place->second}, m.owner, Part::Leader});
    std::erase_if(plan.feet, [&m](const PlanFoot& f) { return f.owner == m.owner; });
  }
  return t;
}

// A group that cannot stand together is placed one value at a time: along the row,
// back along it, and every other value first (a long run then stands in alternate
// rows); the order that leaves fewest values without a clear place, then the one
// that keeps them nearest the line, first of these on a tie.
Trial PlaceOneByOne(const Plan& plan, const std::vector<Mover>& group, const Rows& rows,
                    std::size_t rowCount) {
  const std::size_t n = group.size();
  std::vector<std::vector<std::size_t>> orders(4);
  for (std::size_t i = 0; i < n; ++i) orders[0].push_back(i);
  for (std::size_t i = n; i-- > 0;) orders[1].push_back(i);
  for (std::size_t start : {0, 1})
    for (std::size_t i = start; i < n; i += 2) orders[2].push_back(i);
  for (std::size_t i = 0, j = n; i < j;) {
    orders[3].push_back(i++);
    if (i < j) orders[3].push_back(--j);
  }
  std::optional<Trial> best;
  for (const std::vector<std::size_t>& order : orders) {
    Trial t = PlaceInTurn(plan, group, order, rows, rowCount);
    if (!best || t.lost < best->lost || (t.lost == best->lost && t.outermost < best->outermost))
      best = std::move(t);
    if (n == 1 || (best->lost == 0 && order == orders[0])) break;
  }
  return *best;
}

// Places the values of movers on leaders. After as many rows as there are values
// to place, a value that found no place stands one row further out over its
// segment's middle, clear or not.
void PlaceOnLeaders(Plan& plan, const RowFrame& frame, std::vector<BuiltDimension>& dims,
                    const std::vector<Mover>& movers, const Rows& rows, std::size_t rowCount) {
  for (const std::vector<Mover>& group : Groups(movers)) {
    if (group.size() > 1) {
      if (const auto together = PlaceTogether(plan, group, rows, rowCount)) {
        for (std::size_t i = 0; i < group.size(); ++i)
          Stand(plan, frame, dims[group[i].owner], group[i], (*together)[i], together->back());
        continue;
      }
    }
    const Trial t = PlaceOneByOne(plan, group, rows, rowCount);
    // A crowded run whose values, one at a time, shut each other's leaders in:
    // spread all of them in one row as far out as their leaders stay steep, rather
    // than leave any without a clear place.
    if (t.lost > 0 && group.size() > 1) {
      if (const auto together = PlaceTogether(plan, group, rows, rowCount, false)) {
        for (std::size_t i = 0; i < group.size(); ++i)
          Stand(plan, frame, dims[group[i].owner], group[i], (*together)[i], together->back());
        continue;
      }
    }
    for (std::size_t i = 0; i < group.size(); ++i)
      Stand(plan, frame, dims[group[i].owner], group[i], t.places[i].first, t.places[i].second);
  }
}

}  // namespace

double ValueLength(const BuiltDimension& dim) { return dim.vt.textExtent * dim.geo.s; }

double ValueHeight(const BuiltDimension& dim) { return dim.vt.H * dim.geo.s; }

bool ValueFits(const BuiltDimension& dim, double valueOffset, long double cotPhi) {
  const long double w = ValueLength(dim), h = ValueHeight(dim), g = valueOffset;
  const long double lean = std::max(std::fabs(g), std::fabs(g + h)) * std::fabs(cotPhi);
  return w + h + 2 * lean <= dim.geo.L;
}

void ArrangeChain(const ChainRun& run, std::vector<BuiltDimension>& dims) {
  if (dims.empty()) return;
  const RowFrame frame(run.frame);
  const std::size_t n = dims.size();
  std::vector<bool> stands(n, false), pending(n, false);
  std::vector<std::size_t> drawn;  // the segments drawn, in order
  for (std::size_t i = 0; i < n; ++i) {
    if (IsZeroLength(dims[i].geo)) continue;
    if (i < run.segments) drawn.push_back(i);
    const bool fits = ValueFits(dims[i], run.prepared.valueOffset, run.frame.cotPhi);
    stands[i] = fits;
    pending[i] = !fits;
  }

  // Beyond an end, where that place is clear of everything that stands so far: the
  // plan of the chain as it stands, with the dimension moved in place of its own.
  Plan standing = PlanOf(run, frame, dims, stands);
  const double markerScale = MarkerScale(run, dims);
  auto tryBeyond = [&](std::size_t i, Side side) {
    if (!pending[i]) return;
    BuiltDimension moved = Beyond(run, frame, dims[i], side);
    Plan plan = standing;
    std::erase_if(plan.lines, [i](const PlanLine& l) { return l.owner == i; });
    std::erase_if(plan.areas, [i](const PlanArea& a) { return a.owner == i; });
    AddDimension(plan, frame, moved, i, true, markerScale);
    if (Clear(plan, ValueBox(frame, moved), i, ValueHeight(moved))) {
      dims[i] = std::move(moved);
      stands[i] = true;
      pending[i] = false;
      standing = std::move(plan);
    }
  };
  if (drawn.size() == 1) {
    tryBeyond(drawn.front(), Side::End);
    tryBeyond(drawn.front(), Side::Start);
  } else if (drawn.size() > 1) {
    tryBeyond(drawn.front(), Side::Start);
    tryBeyond(drawn.back(), Side::End);
  }
  if (n > run.segments && !IsZeroLength(dims[run.segments].geo)) {
    tryBeyond(run.segments, Side::End);
    tryBeyond(run.segments, Side::Start);
  }

  for (std::size_t t = 0; t + 1 < drawn.size(); ++t)
    SettleJoint(frame, dims[drawn[t]], dims[drawn[t + 1]]);

  const std::size_t toPlace = static_cast<std::size_t>(std::count(pending.begin(), pending.end(), true));
  if (toPlace == 0) return;
  // The rows are set by what stands before any value is placed on a leader: the
  // chain's above its line, the overall dimension's above its own.
  Plan plan = PlanOf(run, frame, dims, stands);
  const auto [lowOvershoot, highOvershoot] = Overshoots(plan);
  const double chainReach = std::max({0.0, lowOvershoot, Reach(plan, 0, run.segments)});
  std::vector<Mover> chainMovers, overallMovers;
  for (std::size_t i = 0; i < n; ++i) {
    if (!pending[i]) continue;
    const Point foot = Midpoint(dims[i].geo.A1, dims[i].geo.A2);
    const Mover m{i, i >= run.segments, foot, frame.In(foot), ValueLength(dims[i]), ValueHeight(dims[i])};
    plan.feet.push_back({m.foot.x, i, m.overall});
    (m.overall ? overallMovers : chainMovers).push_back(m);
  }
  auto rowsFor = [](double reach, double h) { return Rows{reach + h / 5, h + h / 5}; };
  const std::size_t i = run.segments;
  const Rows chainRows = chainMovers.empty() ? Rows{} : rowsFor(chainReach, chainMovers.front().h);
  const Rows overallRows =
      overallMovers.empty()
          ? Rows{}
          : rowsFor(std::max({frame.In(dims[i].geo.A1).y, highOvershoot, Reach(plan, i, i + 1)}),
                    overallMovers.front().h);
  // The search sees only what can stand in a moved value's way: leaders, values'
  // boxes, and the lines and markers that reach a row (as Within leaves them).
  double floor = INFINITY;
  for (const auto& [movers, rows] : {std::pair{&chainMovers, &chainRows}, std::pair{&overallMovers, &overallRows}})
    for (const Mover& m : *movers) floor = std::min(floor, rows->At(0) - m.h / 5);
  Plan search = Within(plan, -INFINITY, INFINITY, floor);
  if (!chainMovers.empty()) PlaceOnLeaders(search, frame, dims, chainMovers, chainRows, toPlace);
  if (!overallMovers.empty()) PlaceOnLeaders(search, frame, dims, overallMovers, overallRows, toPlace);
}

}  // namespace dimension
