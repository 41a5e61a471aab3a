#include <cmath>

#include "dimension/Dimension.h"
#include "dimension/stages.h"

namespace dimension {

void WriteCurrentAttributes(gaibu::TJGdata& g) {
  g.S_LGrp(g.CurLGrp);
  g.S_Lay(g.CurLay);
  g.S_Col(g.CurCol, 0);
  g.S_PCol(g.CurCol, 0);
  g.S_Ltp(g.CurLtp, 0);
  g.S_Wid(g.CurWid);
  g.S_Font(g.CurFont);
}

void RestoreTextStyle(gaibu::TJGdata& g) {
  g.S_Mjs(g.CurMjs, g.CurMjsW, g.CurMjsH, g.CurMjsD, g.CurMjsC, 0);
}

bool Finite(double v) { return std::isfinite(v); }
bool Finite(Point p) { return Finite(p.x) && Finite(p.y); }
bool Finite(const Segment& s) { return Finite(s.start) && Finite(s.end); }

static bool Finite(const EndDrawing& end) {
  for (const Segment& line : end.lines)
    if (!Finite(line)) return false;
  return !end.marker || (Finite(end.markerAt) && Finite(end.markerAngle));
}

// Every number written is checked before the first is written: typed distances
// near the largest double overflow once scaled, and far-apart host points overflow
// their differences; the host must never read such a number as "INF" or "NAN".
bool BodyFinite(const BuiltDimension& dim) {
  const DimGeometry& geo = dim.geo;
  const DimValueText& vt = dim.vt;
  return Finite(geo.A1) && Finite(geo.A2) && Finite(geo.L) && Finite(vt.W) && Finite(vt.H) &&
         Finite(vt.D) && Finite(vt.start) && Finite(vt.direction) && Finite(dim.ends[0]) &&
         Finite(dim.ends[1]) && (!dim.leader || Finite(*dim.leader));
}

bool RunNumbersFinite(const gaibu::TJGdata& g, const DimSettings& prepared) {
  return Finite(prepared.magnification) && Finite(g.CurMjsW) && Finite(g.CurMjsH) &&
         Finite(g.CurMjsD);
}

void WritePartLine(gaibu::TJGdata& g, const Segment& line) {
  g.S_Attr(kDimensionPartAttr);
  g.S_Line(line.start.x, line.start.y, line.end.x, line.end.y);
}

void WriteValue(gaibu::TJGdata& g, const DimSettings& prepared, const DimGeometry& geo,
                const DimValueText& vt) {
  if (prepared.dimensionEntity) {
    g.S_Mjs(vt.styleNumber, vt.W, vt.H, vt.D, vt.C, 0);
    g.S_Dim(geo.A1.x, geo.A1.y, geo.A2.x, geo.A2.y, vt.start.x, vt.start.y, vt.direction.x,
            vt.direction.y, vt.text);
    return;
  }
  WritePartLine(g, {geo.A1, geo.A2});
  g.S_Mjs(vt.styleNumber, vt.W, vt.H, vt.D, vt.C, 0);
  g.S_Mbs(0);
  g.S_Attr(kDimensionPartAttr);
  g.S_Text(2, vt.start.x, vt.start.y, vt.direction.x, vt.direction.y, vt.text);
}

BuiltDimension BuildDimension(const DimSettings& prepared, const DimPoints& points, double s,
                              const gaibu::TJGdata& g) {
  BuiltDimension dim;
  dim.geo = ComputeGeometry(points, s);
  if (IsZeroLength(dim.geo)) return dim;
  dim.vt = BuildValueText(prepared, dim.geo, g);
  dim.reversed = EndsReversed(prepared, dim.geo, dim.vt);
  dim.ends[0] = BuildEnd(prepared, dim.geo, dim.vt, Side::Start, dim.reversed);
  dim.ends[1] = BuildEnd(prepared, dim.geo, dim.vt, Side::End, dim.reversed);
  return dim;
}

void WriteBody(gaibu::TJGdata& g, const DimSettings& prepared, const BuiltDimension& dim) {
  WriteValue(g, prepared, dim.geo, dim.vt);
  if (dim.leader) WritePartLine(g, *dim.leader);
  WriteEnd(g, prepared, dim.ends[0]);
  WriteEnd(g, prepared, dim.ends[1]);
}

bool WriteDimension(const DimSettings& settings, gaibu::TJGdata& g, ConstructionHost& host) {
  const double s = LayerGroupScale(g);
  const DimSettings prepared = PrepareSettings(settings, s);
  const BuiltDimension dim = BuildDimension(prepared, IndicatedPoints(g), s, g);
  // Either refusal leaves the host's file as it wrote it: nothing appended, nothing
  // stored. Everything is computed before the first command so that nothing needs
  // taking back.
  if (IsZeroLength(dim.geo)) return Refuse(host, kZeroLengthMessage);
  const ExtensionLines extensions = SingleExtensionLines(prepared, dim.geo);
  if (!Finite(extensions[0]) || !Finite(extensions[1]) || !BodyFinite(dim) ||
      !RunNumbersFinite(g, prepared)) {
    return Refuse(host, kTooLargeMessage);
  }
  WriteRun(g, host, prepared, extensions, std::span(&dim, 1));
  return true;
}

}  // namespace dimension
