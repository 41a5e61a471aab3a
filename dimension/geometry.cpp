#include "dimension/angles.h"
#include "dimension/stages.h"
#include "myfunc/MyFunc.h"

namespace dimension {

namespace {

Point Rotate(Point p, Point centre, double ang) {
  Point r;
  myfunc::RotatePoint(p.x, p.y, centre.x, centre.y, ang, r.x, r.y);
  return r;
}

// The working-frame point base + len·(cos phi, sin phi) mapped back to the drawing.
// The sum is formed in extended precision and rounded to double only where it is
// handed to RotatePoint; this rounding decides the last digit the host reads.
Point FromFrame(const DimGeometry& geo, Point base, long double len) {
  const long double x = base.x + len * CosDeg(geo.phi);
  const long double y = base.y + len * SinDeg(geo.phi);
  return Rotate({static_cast<double>(x), static_cast<double>(y)}, geo.P1, geo.theta);
}

Point IndicatedPoint(const gaibu::TJGdata& g, int n) {
  return {g.IPoints[n].x, g.IPoints[n].y};
}

}  // namespace

DimGeometry ComputeGeometry(const DimSettings& prepared, const gaibu::TJGdata& g) {
  DimGeometry geo;
  geo.s = LayerGroupScale(g);
  geo.P1 = IndicatedPoint(g, 1);
  geo.P2 = IndicatedPoint(g, 2);
  geo.P3 = IndicatedPoint(g, 3);
  geo.P4 = IndicatedPoint(g, 4);

  geo.theta = myfunc::LineAngleDeg(geo.P2.x - geo.P1.x, geo.P2.y - geo.P1.y);
  geo.P2w = Rotate(geo.P2, geo.P1, -geo.theta);
  geo.P3w = Rotate(geo.P3, geo.P1, -geo.theta);
  geo.phi = myfunc::LineAngleDeg(geo.P3w.x - geo.P2w.x, geo.P3w.y - geo.P2w.y);
  geo.d = myfunc::PointDistance(geo.P2w.x, geo.P2w.y, geo.P3w.x, geo.P3w.y);

  geo.A1 = FromFrame(geo, geo.P1, geo.d);
  geo.A2 = FromFrame(geo, geo.P2w, geo.d);
  geo.L = myfunc::PointDistance(geo.A1.x, geo.A1.y, geo.A2.x, geo.A2.y);

  // Each extension line starts the point gap away from its measured point and ends
  // the extension overshoot beyond the dimension line.
  const long double reach = static_cast<long double>(geo.d) + prepared.extensionOvershoot;
  geo.ext1 = {FromFrame(geo, geo.P1, prepared.pointGap), FromFrame(geo, geo.P1, reach)};
  geo.ext2 = {FromFrame(geo, geo.P2w, prepared.pointGap), FromFrame(geo, geo.P2w, reach)};
  return geo;
}

bool IsZeroLength(const DimGeometry& geo) { return geo.L < kTolerance; }

}  // namespace dimension
