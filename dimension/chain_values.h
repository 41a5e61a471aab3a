// A chain's values that are longer than their segments, and its crowded joints.
// A value fits when its box, centred on its segment, stays half a value height
// clear of both extension lines; one that does not goes beyond the end of the row
// (at the first and the last segment, and the overall dimension) or onto a leader,
// away from the measured points, where nothing else of the chain stands. Where
// both segments meeting at a point have reversed ends, their ends there are drawn
// once. WriteChain arranges its built dimensions so before it writes them; every
// value that fits stays exactly where the single construction puts it.
#pragma once

#include <cstddef>
#include <vector>

#include "dimension/chain.h"
#include "dimension/stages.h"
#include "gaibu/JwwGaibu.h"

namespace dimension {

// The value's drawn length w and height h, in drawing units.
double ValueLength(const BuiltDimension& dim);
double ValueHeight(const BuiltDimension& dim);

// True when the value of dim fits between extension lines that lean by cotPhi
// against its dimension line, at valueOffset (scaled) from it:
// w + h + 2·max(|g|, |g + h|)·|cot phi| <= L, compared in extended precision.
bool ValueFits(const BuiltDimension& dim, double valueOffset, long double cotPhi);

// What the arrangement needs of the chain besides its built dimensions.
struct ChainRun {
  const DimSettings& prepared;
  const ChainFrame& frame;
  const std::vector<Segment>& extensions;  // one per measured point, in point order
  std::size_t segments;                    // dims[0, segments): the segments in order;
                                           // a further one is the overall dimension
  const gaibu::TJGdata& g;                 // the text styles the values take
};

// Moves the values of dims that do not fit, beyond an end of the row or onto a
// leader, and settles the ends at crowded joints. Dimensions of length zero are
// left alone (they are not drawn). The result is a pure function of its inputs.
void ArrangeChain(const ChainRun& run, std::vector<BuiltDimension>& dims);

}  // namespace dimension
