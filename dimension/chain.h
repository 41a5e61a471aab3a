// The chain: its run (WriteChain, RunChainProc), and its stages: which indicated
// points it measures, the working frame in which they are moved onto one measured
// line, the four points of each segment and of the overall dimension, and the one
// extension line of each measured point. Each segment is then the single dimension
// of dimension/stages.h.
#pragma once

#include <optional>
#include <vector>

#include "dimension/stages.h"
#include "gaibu/JwwGaibu.h"

namespace dimension {

// Writes a chain's commands into g's output buffer like WriteDimension, or refuses
// it as RunChainProc does.
bool WriteChain(const DimSettings& settings, const ChainSettings& chain, gaibu::TJGdata& g,
                ConstructionHost& host);

// Builds the chain of g's indicated points into g's output buffer and stores it as
// exchangeFile: point 1 the first measured point, point 2 the dimension line's
// position on its extension line, points 3, 4, ... (up to the first the host did
// not announce) the further measured points; each segment between successive
// measured points is the single dimension, every setting included. Fewer than two
// measured points, a position on the measured line, nothing of non-zero length
// and a number that is not finite are refused through host.Confirm: nothing is
// appended and nothing stored. True when the chain was built.
bool RunChainProc(const DimSettings& settings, const ChainSettings& chain, gaibu::TJGdata& g,
                  ConstructionHost& host, const std::u16string& exchangeFile);


// The points the host announced for a chain.
struct ChainPoints {
  std::vector<Point> measured;  // M1..Mk: entry 1, then entries 3, 4, ... in order
  Point position;               // Q, entry 2: where M1's extension line meets the dimension line
};

// Entry 1 and entry 2 when both were announced, with the entries from 3 on up to
// the first the host did not announce; a point whose x and y equal those of the
// measured point before it (a repeated click) is dropped. nullopt when entry 1 or
// entry 2 was not announced, or fewer than two measured points are left.
std::optional<ChainPoints> ReadChainPoints(const gaibu::TJGdata& g);

// The chain in the working frame: the drawing rotated about M1 by -theta, in
// which the measured line runs along +x through M1.
struct ChainFrame {
  Point M1;
  double theta = 0;  // direction of Mk - M1, degrees
  double phi = 0;    // direction of the extension lines in the working frame, degrees
  double d = 0;      // distance from M1 to the dimension line along them
  double yQ = 0;     // how far Q lies off the measured line, in the working frame
  Point Qw;          // Q in the working frame
  // The cotangent of phi, from Q's own offsets: exactly 0 for a Q square to the row.
  long double cotPhi = 0;
  Point D;           // Q - M1: from the measured line to the dimension line
  std::vector<Point> working;    // Mwj, each measured point in the working frame
  std::vector<long double> t;    // tj: how far Mj lies off the measured line, along phi
  std::vector<Point> onLine;     // M'j: Mj moved along the extension direction onto the line
};

// The frame of points (at least two measured points).
ChainFrame ComputeChainFrame(const ChainPoints& points);

// True when the dimension line cannot be placed: Q on the measured line or too
// near it (|yQ| no more than the scaled point gap, or than 1e-10 where the gap is
// smaller), or so far along it and so little off it that LineAngleDeg rounds the
// extension direction to the line's own.
bool PositionOnMeasuredLine(const ChainFrame& frame, double pointGap);

// The four points of segment i (0-based: from M'(i+1) to M'(i+2)).
DimPoints SegmentPoints(const ChainFrame& frame, std::size_t i);

// The four points of the overall dimension, rowSpacing drawing units beyond the
// chain's dimension line, away from the measured line.
DimPoints OverallPoints(const ChainFrame& frame, double rowSpacing);

// The extension line of measured point j (0-based): from the point gap away from Mj
// to the extension overshoot, and reach more, beyond the dimension line.
Segment ChainExtensionLine(const ChainFrame& frame, std::size_t j, double pointGap,
                           double overshoot, double reach);

}  // namespace dimension
