// The stages of the oblique dimension construction, in the order RunGaibuProc runs
// them: settings in drawing units, geometry, value text and placement, ends. Each
// stage is a pure function of its records except the writers, which only append
// commands to the exchange state's output buffer.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dimension/Dimension.h"
#include "gaibu/JwwGaibu.h"

namespace dimension {

struct Point {
  double x = 0;
  double y = 0;
};

struct Segment {
  Point start;
  Point end;
};

// The two ends of the dimension line: at the first measured point, at the second.
enum class Side { Start = 1, End = 2 };

// Where the value text stands along the dimension line.
enum class Placement { Centre = 0, BeyondStart = 1, BeyondEnd = 2 };

// The placement of a value that stands beyond the given end.
constexpr Placement Beyond(Side side) {
  return side == Side::Start ? Placement::BeyondStart : Placement::BeyondEnd;
}

// The attribute flags every separately drawn part of the dimension carries: bit 4,
// which the writer sends as the "z3" line.
inline constexpr int kDimensionPartAttr = 4;

// One dimension's geometry in drawing units. The working frame is the drawing rotated
// about P1 by -theta, in which the measured line runs along +x.
struct DimGeometry {
  Point P1, P2, P3, P4;  // the indicated points 1..4
  double s = 1;          // drawing units per paper mm of the current layer group
  double theta = 0;      // direction of P2 - P1, degrees
  Point P2w, P3w;        // P2 and P3 in the working frame
  double phi = 0;        // direction of P3w - P2w, degrees
  double d = 0;          // distance from P2w to P3w
  Point A1, A2;          // start and end of the dimension line
  double L = 0;          // length of the dimension line
};

// What one end draws: the run-on of the dimension line beyond a reversed end, if
// any, then the two barbs of a line arrow, or else a point marker.
struct EndDrawing {
  std::vector<Segment> lines;  // in drawing order
  bool runOn = false;          // lines.front() is the run-on
  bool marker = false;         // a point marker of the end's kind at markerAt
  Point markerAt;              // the end point, for every kind
  double markerAngle = 0;      // the end's direction in degrees, for every kind
  int kind = kLineArrow;
};

// The value text, its style and where it stands.
struct DimValueText {
  int styleNumber = 0;  // 1..10 a host style, 0 the free size W, H, D, C
  double W = 0, H = 0, D = 0;
  int C = 0;
  std::u16string text;             // prefix, number, unit, suffix
  double textExtent = 0;           // drawn length in paper mm
  double alpha = 0;                // text direction, degrees
  Placement placement = Placement::Centre;
  double valueSideExtension = 0;   // drawing units the line runs on under an outside value
  Point start;                     // bottom left of the text in its reading direction
  Point direction;                 // (10 cos alpha, 10 sin alpha)
};

// ---- Settings -------------------------------------------------------------------

// Scale of the current layer group; 1 when CurLGrp names no layer group (0..15).
double LayerGroupScale(const gaibu::TJGdata& g);

// The settings as the construction uses them: the four paper distances multiplied by
// s, and a prefix or suffix made only of blanks emptied.
DimSettings PrepareSettings(const DimSettings& typed, double s);

// ---- Geometry -----------------------------------------------------------------

// The four points one dimension is built from: the two measured points, the
// dimension line's position, the value's position.
struct DimPoints {
  Point P1, P2, P3, P4;
};

// The indicated points 1..4 of g; an entry the host did not announce is (0, 0).
DimPoints IndicatedPoints(const gaibu::TJGdata& g);

// p rotated about centre by ang degrees (RotatePoint, with its shortened pi).
Point Rotate(Point p, Point centre, double ang);

// The working-frame point base + len·(cos phi, sin phi), formed in extended
// precision, rounded to doubles and rotated back about centre by theta.
Point FromFrame(Point centre, double theta, double phi, Point base, long double len);

// The geometry of the dimension from its four points at scale s.
DimGeometry ComputeGeometry(const DimPoints& points, double s);

// The extension lines of one dimension standing alone, at P1 and at P2, with the
// scaled point gap and extension overshoot of prepared settings. A chain draws
// its own, one per measured point.
using ExtensionLines = std::array<Segment, 2>;
ExtensionLines SingleExtensionLines(const DimSettings& prepared, const DimGeometry& geo);

// True when the dimension line is too short to draw (below 1e-10).
bool IsZeroLength(const DimGeometry& geo);

// ---- Value text ---------------------------------------------------------------

// x rounded to code fraction digits (code 1..14, else 0) on the 15-digit decimal
// FloatToText writes for its magnitude, the sign kept: mode 0 truncates, 1 rounds up
// from a tenth of the last digit's unit, any other mode rounds half up. NaN and
// infinities come back as given.
double RoundDecimal(int code, int mode, double x);

// The value text: prefix, the length P1-P2 as a number, the unit, the suffix.
std::u16string BuildValueString(const DimSettings& prepared, const DimGeometry& geo);

// Text direction for a line of direction theta: reads left to right or bottom to top.
double TextAngle(double theta);

// Style, value text, extent, angle, placement, start point and direction.
DimValueText BuildValueText(const DimSettings& prepared, const DimGeometry& geo,
                            const gaibu::TJGdata& g);

// ---- Ends and output ------------------------------------------------------------

// Room the marker of kind takes along the dimension line, in drawing units.
double MarkerLength(const DimSettings& prepared, int kind, double s);

// True when the ends are drawn reversed (outside, pointing inwards).
bool EndsReversed(const DimSettings& prepared, const DimGeometry& geo, const DimValueText& vt);

// The optional extension and the marker of one end.
EndDrawing BuildEnd(const DimSettings& prepared, const DimGeometry& geo, const DimValueText& vt,
                    Side side, bool reversed);

// One line of the dimension, preceded by its attribute flags.
void WritePartLine(gaibu::TJGdata& g, const Segment& line);

// Writes what BuildEnd gave for one end.
void WriteEnd(gaibu::TJGdata& g, const DimSettings& prepared, const EndDrawing& end);

// Writes the dimension line and value: line and text, or one dimension entity.
void WriteValue(gaibu::TJGdata& g, const DimSettings& prepared, const DimGeometry& geo,
                const DimValueText& vt);

// ---- One dimension, whole -------------------------------------------------------

// Everything one dimension draws, computed before anything is written.
struct BuiltDimension {
  DimGeometry geo;
  DimValueText vt;
  bool reversed = false;  // the ends stand outside, pointing inwards
  EndDrawing ends[2];     // the start end, then the end end
  // A value moved away from its dimension line stands on this leader, drawn right
  // after the value.
  std::optional<Segment> leader;
};

// Geometry, value text and both ends of the dimension of points at scale s.
// Nothing beyond the geometry is computed for a zero-length line (IsZeroLength).
BuiltDimension BuildDimension(const DimSettings& prepared, const DimPoints& points, double s,
                              const gaibu::TJGdata& g);

// True when every number the dimension writes after its extension lines is finite.
bool BodyFinite(const BuiltDimension& dim);

// What the dimension writes after its extension lines: the dimension line and the
// value (or one dimension entity), the value's leader if it has one, then the
// start end and the end end.
void WriteBody(gaibu::TJGdata& g, const DimSettings& prepared, const BuiltDimension& dim);

// Whether a number is finite, one at a time or for every number of a part.
bool Finite(double v);
bool Finite(Point p);
bool Finite(const Segment& s);

// The host's current attributes, which everything drawn takes; the writer
// decides which of them produce a line.
void WriteCurrentAttributes(gaibu::TJGdata& g);

// The host's own current text style set again, last of all.
void RestoreTextStyle(gaibu::TJGdata& g);

// True when the numbers every run writes besides its dimensions are finite: the
// marker magnification and the host's current text style.
bool RunNumbersFinite(const gaibu::TJGdata& g, const DimSettings& prepared);

// The tail every run shares once its drawing is computed and accepted: shows
// "処理中です", then writes the current attributes, the extension lines, each
// dimension of non-zero length (its value, leader and ends) and the text style
// restored.
void WriteRun(gaibu::TJGdata& g, ConstructionHost& host, const DimSettings& prepared,
              std::span<const Segment> extensions, std::span<const BuiltDimension> dims);

// Shows "ファイル生成中です" and stores g's output buffer as exchangeFile; a failed
// store deletes the file and is not reported. Always true.
bool StoreExchangeFile(gaibu::TJGdata& g, ConstructionHost& host,
                       const std::u16string& exchangeFile);

// A run refused: text in the confirmation box, nothing written. Always false.
bool Refuse(ConstructionHost& host, std::u16string_view text);

// The refusals' texts, shown in the confirmation box.
inline constexpr std::u16string_view kZeroLengthMessage = u"寸法が「0」になりますので作図出来ません";
inline constexpr std::u16string_view kTooLargeMessage = u"数値が大きすぎるため寸法を作図できません";

}  // namespace dimension
