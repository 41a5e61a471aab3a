#include "dimension/angles.h"
#include "dimension/stages.h"
#include "myfunc/MyFunc.h"

namespace dimension {

namespace {

void UseHostStyle(DimValueText& vt, const gaibu::TJGdata& g, int number) {
  const gaibu::TJwwMojisyu& m = g.Mojisyu[static_cast<size_t>(number)];
  vt.styleNumber = number;
  vt.W = m.MjsW;
  vt.H = m.MjsH;
  vt.D = m.MjsD;
  vt.C = m.MjsC;
}

// Choice 1..10 names a host style; 0 (and, defensively, anything else) takes the
// host's current style, whose number is forced into 1..10 unless it is the free size.
void ChooseTextStyle(DimValueText& vt, int choice, const gaibu::TJGdata& g) {
  if (choice >= 1 && choice <= 10) return UseHostStyle(vt, g, choice);
  if (g.CurMjs == 0) {
    vt.styleNumber = 0;
    vt.W = g.CurMjsW;
    vt.H = g.CurMjsH;
    vt.D = g.CurMjsD;
    vt.C = g.CurMjsC;
    return;
  }
  UseHostStyle(vt, g, (g.CurMjs < 1 || g.CurMjs > 10) ? 1 : g.CurMjs);
}

// Where P4's foot falls along the dimension line, in the working frame, and how far
// the line must run on under a value that stands outside. Returns the shift from
// the foot to the middle of the text.
double Place(DimValueText& vt, const DimGeometry& geo, double px, double w) {
  const long double a1x = geo.P1.x + geo.d * CosDeg(geo.phi);
  const long double a2x = geo.P2w.x + geo.d * CosDeg(geo.phi);
  double shift = 0;
  vt.placement = Placement::Centre;
  vt.valueSideExtension = 0;
  if (px <= a1x + kTolerance) {
    vt.placement = Placement::BeyondStart;
    vt.valueSideExtension = static_cast<double>((a1x - px) + w);
    shift = -w / 2;
  }
  // Beyond the end end wins when both hold (a line shorter than the tolerance).
  if (px >= a2x - kTolerance) {
    vt.placement = Placement::BeyondEnd;
    vt.valueSideExtension = static_cast<double>((px - a2x) + w);
    shift = w / 2;
  }
  return shift;
}

}  // namespace

double TextAngle(double theta) {
  double a = myfunc::NormalizeDeg(theta);
  if (a >= 180) a = a - 180;
  // Not 90: LineAngleDeg gives a vertical line a hair above 90, which must still
  // read bottom to top.
  if (a > 90.0000000001L) a = a + 180;
  return a;
}

DimValueText BuildValueText(const DimSettings& prepared, const DimGeometry& geo,
                            const gaibu::TJGdata& g) {
  DimValueText vt;
  ChooseTextStyle(vt, prepared.styleChoice, g);
  vt.text = BuildValueString(prepared, geo);
  vt.textExtent = myfunc::TextExtent(vt.text, vt.W, vt.D);
  const double w = vt.textExtent * geo.s;
  vt.alpha = TextAngle(geo.theta);

  Point p4w;
  myfunc::RotatePoint(geo.P4.x, geo.P4.y, geo.P1.x, geo.P1.y, -geo.theta, p4w.x, p4w.y);
  const double shift = Place(vt, geo, p4w.x, w);

  Point offset;
  myfunc::RotatePoint(-w / 2, prepared.valueOffset, 0, 0, vt.alpha, offset.x, offset.y);
  Point foot;
  const long double footX = static_cast<long double>(p4w.x) + shift;
  myfunc::RotatePoint(static_cast<double>(footX), geo.P3w.y, geo.P1.x, geo.P1.y, geo.theta,
                      foot.x, foot.y);
  vt.start = {foot.x + offset.x, foot.y + offset.y};
  vt.direction = {static_cast<double>(10 * CosDeg(vt.alpha)),
                  static_cast<double>(10 * SinDeg(vt.alpha))};
  return vt;
}

}  // namespace dimension
