#include <cmath>

#include "dimension/Dimension.h"
#include "dimension/stages.h"

namespace dimension {

namespace {

// The host's current attributes first, so everything drawn takes them. The writer
// decides which of these produce a line; they are all sent unconditionally.
void WriteCurrentAttributes(gaibu::TJGdata& g) {
  g.S_LGrp(g.CurLGrp);
  g.S_Lay(g.CurLay);
  g.S_Col(g.CurCol, 0);
  g.S_PCol(g.CurCol, 0);
  g.S_Ltp(g.CurLtp, 0);
  g.S_Wid(g.CurWid);
  g.S_Font(g.CurFont);
}

bool Finite(double v) { return std::isfinite(v); }
bool Finite(Point p) { return Finite(p.x) && Finite(p.y); }
bool Finite(const Segment& s) { return Finite(s.start) && Finite(s.end); }

bool Finite(const EndDrawing& end) {
  for (const Segment& line : end.lines)
    if (!Finite(line)) return false;
  return !end.marker || (Finite(end.markerAt) && Finite(end.markerAngle));
}

// Every number the construction writes, the host's restored text style included.
// Typed distances near the largest double overflow once scaled, and far-apart host
// points overflow their differences; the host must never read such a number as
// "INF" or "NAN".
bool AllFinite(const gaibu::TJGdata& g, const DimSettings& prepared, const DimGeometry& geo,
               const DimValueText& vt, const EndDrawing (&ends)[2]) {
  return Finite(geo.ext1) && Finite(geo.ext2) && Finite(geo.A1) && Finite(geo.A2) &&
         Finite(geo.L) && Finite(vt.W) && Finite(vt.H) && Finite(vt.D) && Finite(vt.start) &&
         Finite(vt.direction) && Finite(ends[0]) && Finite(ends[1]) &&
         Finite(prepared.magnification) && Finite(g.CurMjsW) && Finite(g.CurMjsH) &&
         Finite(g.CurMjsD);
}

}  // namespace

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

bool RunGaibuProc(const DimSettings& settings, gaibu::TJGdata& g, ConstructionHost& host,
                  const std::u16string& exchangeFile) {
  const DimSettings prepared = PrepareSettings(settings, LayerGroupScale(g));
  const DimGeometry geo = ComputeGeometry(prepared, g);
  // Either refusal leaves the host's file as it wrote it: nothing appended, nothing
  // stored. Everything is computed before the first command so that nothing needs
  // taking back.
  if (IsZeroLength(geo)) {
    host.Confirm(u"寸法が「0」になりますので作図出来ません");
    return false;
  }
  const DimValueText vt = BuildValueText(prepared, geo, g);
  const bool reversed = EndsReversed(prepared, geo, vt);
  const EndDrawing ends[2] = {BuildEnd(prepared, geo, vt, Side::Start, reversed),
                              BuildEnd(prepared, geo, vt, Side::End, reversed)};
  if (!AllFinite(g, prepared, geo, vt, ends)) {
    host.Confirm(u"数値が大きすぎるため寸法を作図できません");
    return false;
  }

  host.ShowProgress(u"処理中です");
  WriteCurrentAttributes(g);
  WritePartLine(g, geo.ext1);
  WritePartLine(g, geo.ext2);
  WriteValue(g, prepared, geo, vt);
  WriteEnd(g, prepared, ends[0]);
  WriteEnd(g, prepared, ends[1]);
  g.S_Mjs(g.CurMjs, g.CurMjsW, g.CurMjsH, g.CurMjsD, g.CurMjsC, 0);

  host.ShowProgress(u"ファイル生成中です");
  g.SaveTempFile(exchangeFile);  // a failed store deletes the file; nothing to report
  return true;
}

}  // namespace dimension
