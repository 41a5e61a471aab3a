#include "dimension/chain.h"

#include <algorithm>
#include <cmath>

#include "dimension/Dimension.h"
#include "dimension/angles.h"
#include "dimension/chain_values.h"
#include "myfunc/MyFunc.h"

namespace dimension {

namespace {

Point Announced(const gaibu::TJwwIndPoint& p) { return {p.x, p.y}; }

Point Plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

Point Midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

std::optional<ChainPoints> ReadChainPoints(const gaibu::TJGdata& g) {
  if (!g.IPoints[1].flg || !g.IPoints[2].flg) return std::nullopt;
  ChainPoints points;
  points.position = Announced(g.IPoints[2]);
  auto add = [&points](const gaibu::TJwwIndPoint& entry) {
    const Point p = Announced(entry);
    // The comparison is exact and looks only at the last point kept, so a chain may still come
    // back to an earlier position.
    if (!points.measured.empty() && points.measured.back().x == p.x &&
        points.measured.back().y == p.y)
      return;
    points.measured.push_back(p);
  };
  add(g.IPoints[1]);
  for (std::size_t n = 3; n < g.IPoints.size() && g.IPoints[n].flg; ++n) add(g.IPoints[n]);
  if (points.measured.size() < 2) return std::nullopt;
  return points;
}

ChainFrame ComputeChainFrame(const ChainPoints& points) {
  ChainFrame f;
  const std::vector<Point>& m = points.measured;
  f.M1 = m.front();
  const Point Mk = m.back();
  f.theta = myfunc::LineAngleDeg(Mk.x - f.M1.x, Mk.y - f.M1.y);
  const Point Qw = Rotate(points.position, f.M1, -f.theta);
  f.Qw = Qw;
  f.yQ = Qw.y - f.M1.y;
  f.phi = myfunc::LineAngleDeg(Qw.x - f.M1.x, f.yQ);
  f.cotPhi = (static_cast<long double>(Qw.x) - f.M1.x) / f.yQ;
  f.d = myfunc::PointDistance(f.M1.x, f.M1.y, Qw.x, Qw.y);
  f.D = {points.position.x - f.M1.x, points.position.y - f.M1.y};

  // Each point is moved along the extension direction, not perpendicularly, so that
  // its extension line and its end of the dimension line stay one line.
  const long double sinPhi = SinDeg(f.phi);
  const long double cosPhi = CosDeg(f.phi);
  for (std::size_t j = 0; j < m.size(); ++j) {
    if (j == 0) {
      f.working.push_back(f.M1);
      f.t.push_back(0);
      f.onLine.push_back(f.M1);
      continue;
    }
    const Point w = Rotate(m[j], f.M1, -f.theta);
    const long double t = (static_cast<long double>(w.y) - f.M1.y) / sinPhi;
    f.working.push_back(w);
    f.t.push_back(t);
    f.onLine.push_back(Rotate({static_cast<double>(w.x - t * cosPhi), f.M1.y}, f.M1, f.theta));
  }
  return f;
}

// A Q a hair off a slanted row would lay the extension lines along the wall, and
// one nearer than the point gap would start them beyond the dimension line.
// LineAngleDeg makes a direction within 1e-10 radians of the row's exactly the
// row's, so a Q far along the line and only a little off it gives extension lines
// parallel to it.
bool PositionOnMeasuredLine(const ChainFrame& frame, double pointGap) {
  const long double nearest = std::max(static_cast<long double>(pointGap), kTolerance);
  return std::fabs(static_cast<long double>(frame.yQ)) <= nearest || SinDeg(frame.phi) == 0;
}

// Adding the same D to both ends keeps every segment's row parallel to the measured line and at
// one distance from it.
DimPoints SegmentPoints(const ChainFrame& frame, std::size_t i) {
  const Point from = frame.onLine[i];
  const Point to = frame.onLine[i + 1];
  const Point fromOnRow = Plus(from, frame.D);
  const Point toOnRow = Plus(to, frame.D);
  return {from, to, toOnRow, Midpoint(fromOnRow, toOnRow)};
}

// Scales D to the length rowSpacing and adds it on top of D: with D (0,5) and a spacing of 8 the
// row lies 13 from the measured line. The division needs a non-zero D, which the position check
// has ensured.
DimPoints OverallPoints(const ChainFrame& frame, double rowSpacing) {
  const long double length = std::sqrt(static_cast<long double>(frame.D.x) * frame.D.x +
                                       static_cast<long double>(frame.D.y) * frame.D.y);
  const Point T = {static_cast<double>(frame.D.x / length * rowSpacing),
                   static_cast<double>(frame.D.y / length * rowSpacing)};
  const Point first = frame.onLine.front();
  const Point last = frame.onLine.back();
  const Point firstOnRow = Plus(Plus(first, frame.D), T);
  const Point lastOnRow = Plus(Plus(last, frame.D), T);
  return {first, last, lastOnRow, Midpoint(firstOnRow, lastOnRow)};
}

Segment ChainExtensionLine(const ChainFrame& frame, std::size_t j, double pointGap,
                           double overshoot, double reach) {
  const Point w = frame.working[j];
  // d is counted from the measured line but w lies t along phi from it, so t is taken off: with d
  // 5, t 1 and overshoot 2 the line ends 6 from w.
  const long double end = static_cast<long double>(frame.d) - frame.t[j] + overshoot + reach;
  return {FromFrame(frame.M1, frame.theta, frame.phi, w, pointGap),
          FromFrame(frame.M1, frame.theta, frame.phi, w, end)};
}

bool WriteChain(const DimSettings& settings, const ChainSettings& chain, gaibu::TJGdata& g,
                ConstructionHost& host) {
  const double s = LayerGroupScale(g);
  const DimSettings prepared = PrepareSettings(settings, s);
  const double rowSpacing = chain.overallSpacing * s;

  // Every refusal leaves the host's file as it wrote it; everything is computed
  // before the first command so that nothing needs taking back.
  const std::optional<ChainPoints> points = ReadChainPoints(g);
  if (!points) return Refuse(host, u"計測点を２点以上指示して下さい");
  const ChainFrame frame = ComputeChainFrame(*points);
  if (PositionOnMeasuredLine(frame, prepared.pointGap))
    return Refuse(host, u"寸法線の位置を計測点の並びから離して指示して下さい");

  const std::size_t k = points->measured.size();
  std::vector<BuiltDimension> dims;  // the segments in order, then the overall dimension
  for (std::size_t i = 0; i + 1 < k; ++i)
    dims.push_back(BuildDimension(prepared, SegmentPoints(frame, i), s, g));
  bool overallDrawn = false;
  if (chain.overall && k >= 3) {
    dims.push_back(BuildDimension(prepared, OverallPoints(frame, rowSpacing), s, g));
    overallDrawn = !IsZeroLength(dims.back().geo);
  }
  bool anyDrawn = false;
  bool finite = RunNumbersFinite(g, prepared);
  for (const BuiltDimension& dim : dims) {
    if (IsZeroLength(dim.geo)) continue;
    anyDrawn = true;
    finite = finite && BodyFinite(dim);
  }
  if (!anyDrawn) return Refuse(host, kZeroLengthMessage);
  // The first and the last extension line reach the overall dimension's row too.
  std::vector<Segment> extensions;
  for (std::size_t j = 0; j < k; ++j) {
    const bool outer = overallDrawn && (j == 0 || j + 1 == k);
    extensions.push_back(ChainExtensionLine(frame, j, prepared.pointGap,
                                            prepared.extensionOvershoot, outer ? rowSpacing : 0));
    finite = finite && Finite(extensions.back());
  }
  // Values are moved only in a chain of finite numbers; a moved value or its leader
  // can still overflow where the drawing ends near the largest numbers.
  if (finite && chain.unfitValues != kLeaveInPlace) {
    ArrangeChain({prepared, frame, extensions, k - 1, g}, dims);
    for (const BuiltDimension& dim : dims) finite = finite && (IsZeroLength(dim.geo) || BodyFinite(dim));
  }
  if (!finite) return Refuse(host, kTooLargeMessage);
  WriteRun(g, host, prepared, extensions, dims);
  return true;
}

}  // namespace dimension
