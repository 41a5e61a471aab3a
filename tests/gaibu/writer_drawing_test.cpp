// Drawing commands: the exact lines each call appends, the tolerance on either side
// of every refusal, the solid reductions and the computed dimension text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "myfunc/MyFunc.h"

namespace gaibu {
namespace {

using Lines = std::vector<std::u16string>;

// One table row: calls runs against a fresh writer, and lines is the whole buffer expected
// afterwards. An empty lines states that every call in the row was refused.
struct DrawCase {
  const char* name;
  std::function<void(TJGdata&)> calls;
  Lines lines;
};

// Gives each case its own TJGdata, so no buffered line or tracked state leaks from row to row.
// Calls within one row do share a buffer, which lets a row mix refused and accepted calls and
// expect only the accepted ones, in call order.
void ExpectDrawn(const std::vector<DrawCase>& cases) {
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    c.calls(g);
    EXPECT_EQ(g.t_Mem, c.lines);
    // The count is a public field kept beside the array, so the two can drift apart; equal lines
    // alone would not prove the count right.
    EXPECT_EQ(g.t_MemN, static_cast<int>(c.lines.size()));
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Just inside and just outside the 1e-10 tolerance. The double nearest 1e-10 lies
// slightly above 1e-10, so it already counts as outside.
const double kBelow = std::nextafter(1e-10, 0.0);
constexpr double kAbove = 1e-10;
// Two doubles whose difference, taken in extended precision, is the tolerance itself.
const double kTolHead = static_cast<double>(1e-10L);
// What rounding 1e-10 to double lost. It is negative because kTolHead lies above the tolerance,
// and it has so few bits that the cast is exact. A line from kTolHead to -kTolTail thus spans
// kTolHead + kTolTail, which is 1e-10L again.
const double kTolTail = static_cast<double>(1e-10L - kTolHead);

// Plain calls with one expected line each. Two marker arguments are replaced instead of refused:
// size 0 becomes 1, and code 12 becomes -3. NaN is less than no number, so a test of the form
// "below the tolerance" lets it through, and it is written as NAN.
TEST(WriterDrawing, EntityLines) {
  ExpectDrawn({
      {"line", [](TJGdata& g) { g.S_Line(0, 0, 100, 50); }, {u"0 0 100 50"}},
      {"point", [](TJGdata& g) { g.S_Ten(10, 20); }, {u"pt 10 20"}},
      {"marker, zero size", [](TJGdata& g) { g.S_Mark(10, 20, 0, 45, 3); }, {u"pt 10 20 1 45 3"}},
      {"marker, code out of range", [](TJGdata& g) { g.S_Mark(10, 20, 1.5, 90, 12); },
       {u"pt 10 20 1.5 90 -3"}},
      {"circle", [](TJGdata& g) { g.S_Circle(0, 0, 5); }, {u"ci 0 0 5"}},
      {"arc", [](TJGdata& g) { g.S_Arc(0, 0, 5, 0, 90, 1, 0); }, {u"ci 0 0 5 0 90 1 0"}},
      {"arc, negative flattening", [](TJGdata& g) { g.S_Arc(1, 2, 3, 4, 5, -0.5, 7); },
       {u"ci 1 2 3 4 5 -0.5 7"}},
      {"two-point solid", [](TJGdata& g) { g.S_Solid2(0, 0, 10, 0); }, {u"sl 0 0 10 0"}},
      {"three-point solid", [](TJGdata& g) { g.S_Solid3(0, 0, 10, 0, 10, 10); },
       {u"sl 0 0 10 0 10 10"}},
      {"sector", [](TJGdata& g) { g.S_SolidC(0, 0, 5, 1, 0, 0, 360, 0); },
       {u"sc 0 0 5 1 0 0 360 0"}},
      {"segment", [](TJGdata& g) { g.S_SolidD(1, 2, 3, 0.5, 30, 10, 20, 100); },
       {u"se 1 2 3 0.5 30 10 20 100"}},
      {"ring", [](TJGdata& g) { g.S_SolidO(1, 2, 3, 1, 0, 0, 360, 1.5); },
       {u"so 1 2 3 1 0 0 360 1.5"}},
      {"ring sector", [](TJGdata& g) { g.S_SolidG(1, 2, 3, 1, 0, 0, 90, 2.5); },
       {u"sg 1 2 3 1 0 0 90 2.5"}},
      {"polyline brackets", [](TJGdata& g) { g.S_PLineStart(); g.S_PLineEnd(); },
       {u"pl", u"#"}},
      {"numbers as the host reads them", [](TJGdata& g) { g.S_Line(-0.0, 1e-5, 1e15, 0.1); },
       {u"0 1E-5 1E15 0.1"}},
      {"NaN and infinities", [](TJGdata& g) { g.S_Line(kNaN, kInf, -kInf, 1e308); },
       {u"NAN INF -INF 1E308"}},
      {"infinite radius", [](TJGdata& g) { g.S_Circle(0, 0, kInf); }, {u"ci 0 0 INF"}},
      {"NaN radius is no zero radius", [](TJGdata& g) { g.S_Circle(0, 0, kNaN); },
       {u"ci 0 0 NAN"}},
  });
}

// Ends coincide only when both x and y differ by less than the tolerance, each axis on its own:
// (0,0) to (kBelow,-kBelow) is refused although its length is about 1.4e-10. A difference of
// exactly the tolerance is drawn, so the comparison must stay strict.
TEST(WriterDrawing, RefusalsOnEitherSideOfTheTolerance) {
  ExpectDrawn({
      {"line ends coincide", [](TJGdata& g) { g.S_Line(0, 0, kBelow, -kBelow); }, {}},
      {"line in x", [](TJGdata& g) { g.S_Line(0, 0, kAbove, 0); }, {u"0 0 1E-10 0"}},
      {"line in y", [](TJGdata& g) { g.S_Line(0, 0, 0, -kAbove); }, {u"0 0 0 -1E-10"}},
      {"line, near 5", [](TJGdata& g) { g.S_Line(5, 5, 5.00000000001, 5); }, {}},
      {"line, short", [](TJGdata& g) { g.S_Line(5, 5, 5.0000001, 5); }, {u"5 5 5.0000001 5"}},
      {"difference of exactly the tolerance", [](TJGdata& g) { g.S_Line(kTolHead, 0, -kTolTail, 0); },
       {u"1E-10 0 " + myfunc::FloatToText(-kTolTail) + u" 0"}},
      {"line, NaN", [](TJGdata& g) { g.S_Line(kNaN, 0, kNaN, 0); }, {u"NAN 0 NAN 0"}},
      {"circle", [](TJGdata& g) { g.S_Circle(0, 0, kBelow); g.S_Circle(0, 0, -2); }, {}},
      {"circle, just above", [](TJGdata& g) { g.S_Circle(0, 0, kAbove); }, {u"ci 0 0 1E-10"}},
      {"arc, radius", [](TJGdata& g) { g.S_Arc(0, 0, kBelow, 0, 90, 1, 0); }, {}},
      {"arc, flattening", [](TJGdata& g) {
         g.S_Arc(0, 0, 5, 0, 90, 0, 0);
         // Flattening counts by magnitude: -kBelow is refused here, while the next row draws
         // -1e-10. A radius is compared with its sign, which is why the circle of radius -2 above
         // is refused.
         g.S_Arc(0, 0, 5, 0, 90, -kBelow, 0);
       }, {}},
      {"arc, flattening above", [](TJGdata& g) { g.S_Arc(0, 0, 5, 0, 90, -kAbove, 0); },
       {u"ci 0 0 5 0 90 -1E-10 0"}},
      {"marker size", [](TJGdata& g) { g.S_Mark(0, 0, -kBelow, 0, 0); g.S_Mark(0, 0, kAbove, 0, 0); },
       {u"pt 0 0 1 0 0", u"pt 0 0 1E-10 0 0"}},
      {"marker codes", [](TJGdata& g) {
         // -7 and 11 are the outermost codes shown to be kept; -8, one step further, is written as
         // -3, as 12 is in EntityLines.
         g.S_Mark(0, 0, 1, 0, -7);
         g.S_Mark(0, 0, 1, 0, 11);
         g.S_Mark(0, 0, 1, 0, -8);
       }, {u"pt 0 0 1 0 -7", u"pt 0 0 1 0 11", u"pt 0 0 1 0 -3"}},
      {"two-point solid", [](TJGdata& g) { g.S_Solid2(1, 1, 1 + 1e-11, 1); }, {}},
      {"three-point solid", [](TJGdata& g) {
         // Each call makes another pair coincide: P1 and P2, then P1 and P3, then P2 and P3. Any
         // single pair is enough to refuse the triangle.
         g.S_Solid3(0, 0, 0, 0, 5, 5);
         g.S_Solid3(0, 0, 5, 5, 0, 0);
         g.S_Solid3(0, 0, 5, 5, 5, 5);
       }, {}},
      {"sector codes", [](TJGdata& g) {
         // The first four codes are accepted and the last four refused. As 4 and 99 fail next to 5
         // and 100, the accepted codes are separate values and not a range.
         for (int cod : {0, 5, 100, -1, 1, 4, 99, -2}) g.S_SolidC(0, 0, 1, 1, 0, 0, 90, cod);
       }, {u"sc 0 0 1 1 0 0 90 0", u"sc 0 0 1 1 0 0 90 5", u"sc 0 0 1 1 0 0 90 100",
           u"sc 0 0 1 1 0 0 90 -1"}},
      {"sector radius and flattening", [](TJGdata& g) {
         // Each call breaks one condition only, radius first and flattening second, so neither
         // check can hide the absence of the other.
         g.S_SolidC(0, 0, kBelow, 1, 0, 0, 90, 0);
         g.S_SolidC(0, 0, 1, kBelow, 0, 0, 90, 0);
       }, {}},
      {"segment codes", [](TJGdata& g) {
         // The sector's codes 5 and -1 are refused for a segment; the two shapes must not share
         // one list of codes.
         for (int cod : {0, 100, 5, -1}) g.S_SolidD(0, 0, 1, 1, 0, 0, 90, cod);
       }, {u"se 0 0 1 1 0 0 90 0", u"se 0 0 1 1 0 0 90 100"}},
      {"segment radius", [](TJGdata& g) { g.S_SolidD(0, 0, 0, 1, 0, 0, 90, 0); }, {}},
      {"ring, inner radius", [](TJGdata& g) {
         // The inner radius must reach the tolerance itself and also stay at least that far below
         // the outer one. With outer radius 5, a gap of 0.5e-10 is refused, while a gap of 2e-10
         // is drawn as 4.9999999998. At the other end kBelow is refused and 1e-10 is drawn.
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5);
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 6);
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, kBelow);
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 0.5e-10);
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 2e-10);
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, kAbove);
       }, {u"so 0 0 5 1 0 0 360 4.9999999998", u"so 0 0 5 1 0 0 360 1E-10"}},
      {"ring sector, same rules", [](TJGdata& g) {
         g.S_SolidG(0, 0, 5, 1, 0, 0, 90, 5);
         g.S_SolidG(0, 0, 5, 0, 0, 0, 90, 1);
         // The inner radius of -1 lies well below the outer one, but that gap does not help: the
         // outer radius is itself under the tolerance.
         g.S_SolidG(0, 0, kBelow, 1, 0, 0, 90, -1);
         g.S_SolidG(0, 0, 5, 1, 0, 0, 90, 4);
       }, {u"sg 0 0 5 1 0 0 90 4"}},
  });
}

// Two neighbouring corners that coincide leave a triangle of the remaining corners in their old
// order; two opposite ones leave nothing. The triangle must still pass the three-point check: with
// P1 = P2 and P3 = P4 the reduction gives P1 P3 P4, whose last two corners coincide, so no line is
// written.
TEST(WriterDrawing, QuadrilateralReductions) {
  // Corners P1 (0,0), P2 (10,0), P3 (10,10), P4 (0,10); pairs are made to coincide.
  ExpectDrawn({
      {"none", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 0, 10); },
       {u"sl 0 0 10 0 10 10 0 10"}},
      {"P1 = P2: P1 P3 P4", [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 10, 10, 0, 10); },
       {u"sl 0 0 10 10 0 10"}},
      {"P1 = P3: nothing", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 0, 0, 0, 10); }, {}},
      {"P1 = P4: P1 P2 P3", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 0, 0); },
       {u"sl 0 0 10 0 10 10"}},
      {"P2 = P3: P1 P2 P4", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 0, 0, 10); },
       {u"sl 0 0 10 0 0 10"}},
      {"P2 = P4: nothing", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 10, 0); }, {}},
      {"P3 = P4: P1 P2 P3", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 10, 10); },
       {u"sl 0 0 10 0 10 10"}},
      {"P1 = P2 and P3 = P4: the triangle is degenerate",
       [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 10, 10, 10, 10); }, {}},
      {"within the tolerance",
       [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 10 + 1e-11, 10 - 1e-11); },
       {u"sl 0 0 10 0 10 10"}},
  });
}

TEST(WriterDrawing, TextKeywordsAndTheTextAsGiven) {
  // The inner lambda captures no by value because it is stored in a DrawCase and runs after this
  // call has returned; a reference would dangle.
  auto text = [](int no) {
    return [no](TJGdata& g) { g.S_Text(no, 1, 2, 1, 0, u"A"); };
  };
  // The index is the kind number passed to S_Text, so the order matters. Numbers outside 0 to 9
  // fall back to the entry for 0, as the rows for 10 and -1 check.
  const char16_t* keys[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
  std::vector<DrawCase> cases;
  for (int no = 0; no <= 9; ++no) cases.push_back({"kind", text(no), {keys[no] + std::u16string(u" 1 2 1 0 \"A")}});
  cases.push_back({"10", text(10), {u"ch 1 2 1 0 \"A"}});
  cases.push_back({"-1", text(-1), {u"ch 1 2 1 0 \"A"}});
  ExpectDrawn(cases);

  // The text follows one opening quote and has no closing one, so quotes and blanks inside it need
  // no escaping and run to the end of the line.
  ExpectDrawn({
      {"example", [](TJGdata& g) { g.S_Text(0, 10, 20, 10, 0, u"ABC"); }, {u"ch 10 20 10 0 \"ABC"}},
      {"value", [](TJGdata& g) { g.S_Text(2, 47.5, 20.5, 10, 0, u"100"); },
       {u"cs 47.5 20.5 10 0 \"100"}},
      {"blanks kept", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u" A "); }, {u"ch 0 0 1 0 \" A "}},
      {"ends in a quote", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"say \"hi\""); },
       {u"ch 0 0 1 0 \"say \"hi\""}},
      {"Japanese", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"寸法　１"); },
       {u"ch 0 0 1 0 \"寸法　１"}},
      {"only blanks", [](TJGdata& g) {
         g.S_Text(0, 0, 0, 1, 0, u"");
         // U+3000, the full-width space, counts as blank like the ASCII space and the tab.
         g.S_Text(0, 0, 0, 1, 0, u"\u3000");
         g.S_Text(0, 0, 0, 1, 0, u" \t\u3000 ");
       }, {}},
      {"direction", [](TJGdata& g) {
         // The direction is refused only when both components are below the tolerance in
         // magnitude. One component of 1e-9 or -1e-10 is enough to write the text.
         g.S_Text(0, 0, 0, 0, 1e-11, u"A");
         g.S_Text(0, 0, 0, kBelow, -kBelow, u"A");
         g.S_Text(0, 0, 0, 0, 1e-9, u"B");
         g.S_Text(0, 0, 0, -kAbove, 0, u"C");
       }, {u"ch 0 0 0 1E-9 \"B", u"ch 0 0 -1E-10 0 \"C"}},
  });
}

// A dimension writes three lines: msg, the line, and its text with keyword cs. Blank text is
// replaced by the line's length, so (0,0) to (3,4) gives 5. The length is rounded to ten decimals
// and loses trailing zeros: 0.12345678904 becomes 0.1234567890 and then 0.123456789. Scaling
// 75.64109300525 by 1e10 in double could land on the half and round up to ...0053. The square of
// 1e300 overflows a double but fits the extended range.
TEST(WriterDrawing, DimensionLinesAndComputedValue) {
  ExpectDrawn({
      {"given text", [](TJGdata& g) { g.S_Dim(0, 20, 100, 20, 47.5, 20.5, 10, 0, u"100"); },
       {u"msg", u"0 20 100 20", u"cs 47.5 20.5 10 0 \"100"}},
      {"computed", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 1, 1, 0, u""); },
       {u"msg", u"0 0 3 4", u"cs 1 1 1 0 \"5"}},
      {"blank text is computed", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 1, 1, 0, u" \u3000"); },
       {u"msg", u"0 0 3 4", u"cs 1 1 1 0 \"5"}},
      {"given text kept with its blanks",
       [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 1, 1, 0, u" 5 "); },
       {u"msg", u"0 0 3 4", u"cs 1 1 1 0 \" 5 "}},
      {"rounded down to 1e-10", [](TJGdata& g) { g.S_Dim(0, 0, 0.12345678904, 0, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 0.12345678904 0", u"cs 0 0 1 0 \"0.123456789"}},
      {"rounded up to 1e-10", [](TJGdata& g) { g.S_Dim(0, 0, 0.12345678906, 0, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 0.12345678906 0", u"cs 0 0 1 0 \"0.1234567891"}},
      {"just below the half, in extended precision",
       [](TJGdata& g) { g.S_Dim(0, 0, 75.64109300525, 0, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 75.64109300525 0", u"cs 0 0 1 0 \"75.6410930052"}},
      {"huge length", [](TJGdata& g) { g.S_Dim(0, 0, 1e300, 0, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 1E300 0", u"cs 0 0 1 0 \"1E300"}},
      {"infinite length", [](TJGdata& g) { g.S_Dim(0, 0, kInf, 0, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 INF 0", u"cs 0 0 1 0 \"INF"}},
      {"NaN length", [](TJGdata& g) { g.S_Dim(0, 0, kNaN, 0, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 NAN 0", u"cs 0 0 1 0 \"NAN"}},
      {"refused", [](TJGdata& g) {
         // Either fault, a line too short or a direction too small, refuses the whole dimension.
         // Nothing is left behind, not even msg, although the text is given.
         g.S_Dim(0, 0, kBelow, 0, 0, 0, 1, 0, u"x");
         g.S_Dim(0, 0, 1, 0, 0, 0, kBelow, -kBelow, u"x");
       }, {}},
      {"direction above the tolerance", [](TJGdata& g) { g.S_Dim(0, 0, 1, 0, 0, 0, 0, kAbove, u"x"); },
       {u"msg", u"0 0 1 0", u"cs 0 0 0 1E-10 \"x"}},
  });
}

// S_PLineSet only collects segments; S_PLine writes them, with brackets when the list holds more
// than one.
TEST(WriterDrawing, PolylineFromTheSegmentList) {
  ExpectDrawn({
      {"empty", [](TJGdata& g) { g.S_PLine(); }, {}},
      {"one segment, no brackets", [](TJGdata& g) { g.S_PLineSet(0, 0, 1, 0); g.S_PLine(); },
       {u"0 0 1 0"}},
      {"two coinciding segments", [](TJGdata& g) {
         // The brackets depend on how many segments are listed, not on how many get drawn: both
         // are refused as too short, yet pl and # remain.
         g.S_PLineSet(0, 0, 0, 0);
         g.S_PLineSet(1, 1, 1, 1);
         g.S_PLine();
       }, {u"pl", u"#"}},
      {"kept until reset", [](TJGdata& g) {
         g.S_PLineSet(0, 0, 1, 0);
         g.S_PLineSet(1, 0, 1, 1);
         g.S_PLine();
         g.S_PLine();
         // Drawing does not empty the list, hence the second identical polyline. After the reset
         // S_PLine writes nothing, and the next segment is alone in the list and comes out without
         // brackets.
         g.S_PLineReset();
         g.S_PLine();
         g.S_PLineSet(5, 5, 6, 6);
         g.S_PLine();
       }, {u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"5 5 6 6"}},
  });
}

// t_PLineN and t_PLine are public and can be set apart by a caller. Neither drawing nor appending
// may then index past the array.
TEST(WriterDrawing, SegmentListCountAndArrayDisagree) {
  TJGdata g;
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 2, 0);
  g.t_PLineN = 5;  // more than the list holds: only existing segments are drawn
  g.S_PLine();
  EXPECT_EQ(g.t_Mem, (Lines{u"pl", u"0 0 1 0", u"1 0 2 0", u"#"}));
  g.t_PLineN = 1;  // fewer: the next segment goes after the first
  g.S_PLineSet(7, 7, 8, 8);
  EXPECT_EQ(g.t_PLineN, 2);
  // ASSERT stops the test here, since the next line would read past the end of a shorter list.
  // Size 2 with x1 = 7 shows that the old second segment was overwritten, not pushed back.
  ASSERT_EQ(g.t_PLine.size(), 2u);
  EXPECT_EQ(g.t_PLine[1].x1, 7);
}

}  // namespace
}  // namespace gaibu
