#include "dimension/angles.h"
#include "dimension/stages.h"
#include "myfunc/MyFunc.h"

namespace dimension {

Point Rotate(Point p, Point centre, double ang) {
  Point r;
  myfunc::RotatePoint(p.x, p.y, centre.x, centre.y, ang, r.x, r.y);
  return r;
}

// The sum is formed in extended precision and rounded to double only where it is
// handed to RotatePoint; this rounding decides the last digit the host reads.
Point FromFrame(Point centre, double theta, double phi, Point base, long double len) {
  const long double x = base.x + len * CosDeg(phi);
  const long double y = base.y + len * SinDeg(phi);
  return Rotate({static_cast<double>(x), static_cast<double>(y)}, centre, theta);
}

namespace {

Point FromFrame(const DimGeometry& geo, Point base, long double len) {
  return FromFrame(geo.P1, geo.theta, geo.phi, base, len);
}

Point IndicatedPoint(const gaibu::TJGdata& g, int n) {
  return {g.IPoints[n].x, g.IPoints[n].y};
}

}  // namespace

DimPoints IndicatedPoints(const gaibu::TJGdata& g) {
  return {IndicatedPoint(g, 1), IndicatedPoint(g, 2), IndicatedPoint(g, 3), IndicatedPoint(g, 4)};
}

DimGeometry ComputeGeometry(const DimPoints& points, double s) {
  DimGeometry geo;
  geo.s = s;
  geo.P1 = points.P1;
  geo.P2 = points.P2;
  geo.P3 = points.P3;
  geo.P4 = points.P4;

  geo.theta = myfunc::LineAngleDeg(geo.P2.x - geo.P1.x, geo.P2.y - geo.P1.y);
  geo.P2w = Rotate(geo.P2, geo.P1, -geo.theta);
  geo.P3w = Rotate(geo.P3, geo.P1, -geo.theta);
  geo.phi = myfunc::LineAngleDeg(geo.P3w.x - geo.P2w.x, geo.P3w.y - geo.P2w.y);
  geo.d = myfunc::PointDistance(geo.P2w.x, geo.P2w.y, geo.P3w.x, geo.P3w.y);

  geo.A1 = FromFrame(geo, geo.P1, geo.d);
  geo.A2 = FromFrame(geo, geo.P2w, geo.d);
  geo.L = myfunc::PointDistance(geo.A1.x, geo.A1.y, geo.A2.x, geo.A2.y);
  return geo;
}

// Each extension line starts the point gap away from its measured point and ends
// the extension overshoot beyond the dimension line.
ExtensionLines SingleExtensionLines(const DimSettings& prepared, const DimGeometry& geo) {
  const long double reach = static_cast<long double>(geo.d) + prepared.extensionOvershoot;
  return {{{FromFrame(geo, geo.P1, prepared.pointGap), FromFrame(geo, geo.P1, reach)},
           {FromFrame(geo, geo.P2w, prepared.pointGap), FromFrame(geo, geo.P2w, reach)}}};
}

bool IsZeroLength(const DimGeometry& geo) { return geo.L < kTolerance; }

}  // namespace dimension
