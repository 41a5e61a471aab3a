#include <cmath>
#include <optional>

#include "dimension/angles.h"
#include "dimension/stages.h"
#include "gaibu/markers.h"
#include "myfunc/MyFunc.h"

namespace dimension {

namespace {

// Paper mm each point marker takes along the line before magnification: a head
// its length, a slash or a wave the diagonal of its reach, any other its reach.
double PointMarkerBase(int kind) {
  const gaibu::MarkerForm& form = gaibu::MarkerFormOf(kind);
  if (form.shape == gaibu::MarkerShape::Slash || form.shape == gaibu::MarkerShape::Wave) {
    static const long double kRootTwo = std::sqrt(2.0L);
    return static_cast<double>(form.size * kRootTwo);
  }
  return form.size;
}

Point Along(Point from, long double len, long double deg) {
  return {static_cast<double>(from.x + len * CosDeg(deg)),
          static_cast<double>(from.y + len * SinDeg(deg))};
}

// How far the dimension line runs on beyond a reversed end; none without overshoot.
std::optional<double> ReversedExtension(const DimSettings& prepared, const DimValueText& vt,
                                        Side side) {
  // An outside value decides its own side, even when an overshoot is set; the other side falls
  // through to the overshoot.
  if (vt.placement == Beyond(side)) return vt.valueSideExtension;
  if (prepared.reverseOvershoot > kTolerance) return prepared.reverseOvershoot;
  return std::nullopt;
}

}  // namespace

double MarkerLength(const DimSettings& prepared, int kind, double s) {
  double m = 0;  // a kind outside the list takes no room
  if (kind == kLineArrow) {
    m = static_cast<double>(prepared.arrowLength * CosDeg(prepared.arrowAngle));
  } else if (gaibu::IsMarkerCode(kind)) {
    m = PointMarkerBase(kind);
    m = m * prepared.magnification;
  }
  return m * s;
}

bool EndsReversed(const DimSettings& prepared, const DimGeometry& geo, const DimValueText& vt) {
  // Two markers of kind 1 at magnification 1 and s = 50 need 2 * 7.5 * 50 = 750. A line of 700 is
  // reversed; one of exactly 750 is not.
  const long double room = static_cast<long double>(MarkerLength(prepared, prepared.startKind, geo.s)) +
                           MarkerLength(prepared, prepared.endKind, geo.s);
  return room > geo.L || vt.placement != Placement::Centre;
}

EndDrawing BuildEnd(const DimSettings& prepared, const DimGeometry& geo, const DimValueText& vt,
                    Side side, bool reversed) {
  const bool start = side == Side::Start;
  const Point e = start ? geo.A1 : geo.A2;
  const Point other = start ? geo.A2 : geo.A1;
  EndDrawing end;
  end.kind = start ? prepared.startKind : prepared.endKind;

  // Outwards, away from the other end; inwards when reversed.
  double beta = myfunc::LineAngleDeg(e.x - other.x, e.y - other.y) + (reversed ? 180 : 0);
  if (beta >= 360) beta = beta - 360;
  const long double outwards = static_cast<long double>(beta) + 180;

  end.markerAt = e;
  end.markerAngle = beta;
  if (reversed) {
    if (const auto len = ReversedExtension(prepared, vt, side)) {
      end.lines.push_back({e, Along(e, *len, outwards)});
      end.runOn = true;
    }
  }
  if (end.kind == kLineArrow) {
    const double a = prepared.arrowLength * geo.s;
    end.lines.push_back({e, Along(e, a, outwards + prepared.arrowAngle)});
    end.lines.push_back({e, Along(e, a, outwards - prepared.arrowAngle)});
    return end;
  }
  end.marker = true;
  return end;
}

void WriteEnd(gaibu::TJGdata& g, const DimSettings& prepared, const EndDrawing& end) {
  for (const Segment& line : end.lines) WritePartLine(g, line);
  if (!end.marker) return;
  g.S_Attr(kDimensionPartAttr);
  g.S_Mark(end.markerAt.x, end.markerAt.y, prepared.magnification, end.markerAngle, end.kind);
}

}  // namespace dimension
