// The host's rules for degenerate entities and out-of-range values, shared by the
// writer and the builders so that what one refuses or replaces the other does too.
// Internal to gaibu/.
#pragma once

#include <cmath>

#include "gaibu/JwwGaibu.h"
#include "myfunc/MyFunc.h"

namespace gaibu {

// The host's tolerance for zero lengths and coinciding points of what is written or
// built, held in extended precision like the host's own comparisons; differences
// are taken in extended precision too. Corners read from a file have a finer rule
// of their own (kReadCornerTolerance, reader_entities.cpp).
inline constexpr long double kWritingTolerance = 1e-10L;

inline bool NearZero(double v) {
  return std::fabs(static_cast<long double>(v)) <= kWritingTolerance;
}

inline bool AtMostTol(double v) { return static_cast<long double>(v) <= kWritingTolerance; }

// Two points written or built coincide when both differences are strictly below
// the tolerance.
inline bool CoincideForWriting(double ax, double ay, double bx, double by) {
  const long double dx = static_cast<long double>(ax) - bx;
  const long double dy = static_cast<long double>(ay) - by;
  return std::fabs(dx) < kWritingTolerance && std::fabs(dy) < kWritingTolerance;
}

inline bool ArcRefused(double r, double h) { return NearZero(h) || AtMostTol(r); }

inline bool RingRefused(double r, double h, double ri) {
  const long double outer = r;
  const long double inner = ri;
  return ArcRefused(r, h) || inner <= kWritingTolerance || inner >= outer - kWritingTolerance;
}

inline bool SectorCodeValid(int cod) { return cod == 0 || cod == 5 || cod == 100 || cod == -1; }

inline bool SegmentCodeValid(int cod) { return cod == 0 || cod == 100; }

// Marker codes outside the host's range draw its default marker.
inline int MarkCode(int cod) { return (cod < -7 || cod > 11) ? -3 : cod; }

// A marker of no size would vanish: it is drawn at size 1.
inline double MarkSize(double bai) { return NearZero(bai) ? 1 : bai; }

// The length as the host's dimension shows it: rounded to a multiple of 1e-10, in
// extended precision like every tolerance (in doubles, a quotient just below a
// half would round up before the truncation). Beyond about 1e298 the rounding is
// no step at that size, and the length itself is shown rather than "INF".
inline double DimLength(double lx1, double ly1, double lx2, double ly2) {
  const double len = myfunc::PointDistance(lx1, ly1, lx2, ly2);
  const long double q = std::trunc(len / 1e-10L + 0.5L);
  const double rounded = static_cast<double>(q * 1e-10L);
  return std::isfinite(rounded) ? rounded : len;
}

// Four corners as a solid: the first coinciding pair decides. A diagonal pair (P1 P3,
// P2 P4) leaves no area; an adjacent pair leaves a triangle, passed to three as its
// six coordinates. Otherwise four() makes the quadrilateral.
template <class Three, class Four>
void ReduceFourCorners(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, Three three, Four four) {
  if (CoincideForWriting(x1, y1, x2, y2)) return three(x1, y1, x3, y3, x4, y4);
  if (CoincideForWriting(x1, y1, x3, y3)) return;
  if (CoincideForWriting(x1, y1, x4, y4)) return three(x1, y1, x2, y2, x3, y3);
  if (CoincideForWriting(x2, y2, x3, y3)) return three(x1, y1, x2, y2, x4, y4);
  if (CoincideForWriting(x2, y2, x4, y4)) return;
  if (CoincideForWriting(x3, y3, x4, y4)) return three(x1, y1, x2, y2, x3, y3);
  four();
}

// A text style number outside 0..10 stands for the host's current style, and when
// that is the free-size style, for its sizes and colour too.
inline void CurrentStyleIfOutOfRange(const TJGdata& g, int& mjs, double& mw, double& mh,
                                     double& md, int& col) {
  if (mjs >= 0 && mjs <= 10) return;
  mjs = g.CurMjs;
  if (g.CurMjs != 0) return;
  mw = g.CurMjsW;
  mh = g.CurMjsH;
  md = g.CurMjsD;
  col = g.CurMjsC;
}

}  // namespace gaibu
