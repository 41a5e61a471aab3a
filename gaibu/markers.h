// The point markers of the host (the "pt" entity with a code, TJwwEntMark): the
// shape each code is drawn in and its sizes in paper millimetres, in one table.
// The construction sizes its markers' room by it (how far a marker takes along its
// dimension line, the box it covers among a chain's values) and the renderer draws
// them by it, so that what is fitted is what is shown.
//
// The host does not publish its drawing of markers: these sizes are our reading
// of it. How it draws code 11 is not known to us at all; the triangle given here
// (a head like code 1) is our estimate, in the renderer's drawing as in the room
// the construction keeps for it.
//
// Not installed with the package (JwwGaibu.h is its public face); the renderer and
// the construction read it from this tree.
#pragma once

#include <array>
#include <cstddef>

namespace gaibu {

enum class MarkerShape : unsigned char {
  Triangle,        // a head: closed, from the point back to two corners
  FilledTriangle,  // the same, filled
  OpenArrow,       // a head of the two sides alone, not closed
  Square,          // about the point, its sides along and across the line
  FilledSquare,
  Circle,          // about the point
  FilledCircle,
  Wave,            // a wavy stroke along the slash
  Slash,           // one stroke through the point, 45 degrees off the line
  Cross,           // two strokes through the point, 45 degrees off the line
};

// A head's length behind its point, along the marker's direction; its sides stand
// kMarkerHeadDegrees off that direction.
inline constexpr double kMarkerHeadLength = 7.5;
inline constexpr double kMarkerHeadDegrees = 15;
// How far a marker that is not a head reaches from its point along and across its
// direction (the half side of the square, the circle's radius, the slash's ends).
inline constexpr double kMarkerReach = 1.25;

struct MarkerForm {
  MarkerShape shape = MarkerShape::Cross;
  // Paper millimetres before the marker's factor and its layer group's scale: a
  // head's length (kMarkerHeadLength), any other's reach (kMarkerReach).
  double size = kMarkerReach;

  constexpr bool Head() const {
    return shape == MarkerShape::Triangle || shape == MarkerShape::FilledTriangle ||
           shape == MarkerShape::OpenArrow;
  }
};

// The codes the host knows, 1 to kMarkerCodes.
inline constexpr int kMarkerCodes = 11;

inline constexpr std::array<MarkerForm, kMarkerCodes> kMarkerForms = {{
    {MarkerShape::Triangle, kMarkerHeadLength},        // 1
    {MarkerShape::Square, kMarkerReach},               // 2
    {MarkerShape::Circle, kMarkerReach},               // 3
    {MarkerShape::Circle, kMarkerReach},               // 4
    {MarkerShape::FilledSquare, kMarkerReach},         // 5
    {MarkerShape::FilledTriangle, kMarkerHeadLength},  // 6
    {MarkerShape::FilledCircle, kMarkerReach},         // 7
    {MarkerShape::Wave, kMarkerReach},                 // 8
    {MarkerShape::OpenArrow, kMarkerHeadLength},       // 9
    {MarkerShape::Slash, kMarkerReach},                // 10
    {MarkerShape::Triangle, kMarkerHeadLength},        // 11: our estimate, see above
}};

// A code the host does not know is drawn here as a small cross; the construction
// keeps it no room along its line, only the box of its reach.
inline constexpr MarkerForm kUnknownMarker = {MarkerShape::Cross, kMarkerReach};

constexpr bool IsMarkerCode(int code) { return code >= 1 && code <= kMarkerCodes; }

constexpr const MarkerForm& MarkerFormOf(int code) {
  return IsMarkerCode(code) ? kMarkerForms[static_cast<std::size_t>(code - 1)] : kUnknownMarker;
}

}  // namespace gaibu
