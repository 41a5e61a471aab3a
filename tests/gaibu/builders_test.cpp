// Builders: the refusals on either side of the tolerance, the reductions and
// clamps, the text style a text takes, and what the attribute forms store.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"
#include "myfunc/MyFunc.h"

namespace gaibu {
namespace {

using P = TJGdataAccess;

// Walks the EntNo vector itself and not EntN, so an entry left behind beyond the count would show
// up and fail the comparison. Refused calls leave no trace in the result.
std::vector<int> Kinds(const TJGdata& g) {
  std::vector<int> kinds;
  for (const auto& e : g.EntNo) kinds.push_back(e.yn);
  return kinds;
}

// Just inside and just outside the 1e-10 tolerance (the double nearest 1e-10 lies
// slightly above it, so it already counts as outside).
const double kBelow = std::nextafter(1e-10, 0.0);
// Both constants are used against coordinates of 0, so that the difference a builder computes is
// exactly the constant. Next to a coordinate of 5 they would round to the same double and the two
// sides could not be told apart.
constexpr double kAbove = 1e-10;

// One named scenario: build runs on a fresh TJGdata, and kinds must equal the whole order list
// afterwards, in order. An empty kinds means that every call in build was refused.
struct BuildCase {
  const char* name;
  std::function<void(TJGdata&)> build;
  std::vector<int> kinds;  // what the order list holds afterwards
};

TEST(Builders, RefusalsOnEitherSideOfTheTolerance) {
  const BuildCase cases[] = {
      {"line of 5e-11", [](TJGdata& g) { g.A_Line(0, 0, 5e-11, 5e-11); }, {}},
      {"line of 2e-10", [](TJGdata& g) { g.A_Line(0, 0, 2e-10, 0); }, {kEntLine}},
      {"line just inside", [](TJGdata& g) { g.A_Line(0, 0, kBelow, -kBelow); }, {}},
      {"line just outside in y", [](TJGdata& g) { g.A_Line(0, 0, 0, -kAbove); }, {kEntLine}},
      {"circle radius", [](TJGdata& g) {
         // Of the six radii only 1e-10 and 2e-10 are stored, hence two circles. The radius is
         // compared with its sign: -2.0 is refused although its magnitude is large.
         for (double r : {5e-11, 0.0, -2.0, kBelow, 1e-10, 2e-10}) g.A_Circle(0, 0, r);
       }, {kEntCirc, kEntCirc}},
      {"arc radius", [](TJGdata& g) {
         g.A_Arc(0, 0, kBelow, 0, 90, 1, 0);
         g.A_Arc(0, 0, kAbove, 0, 90, 1, 0);
       }, {kEntArc}},
      {"text direction", [](TJGdata& g) {
         // One component of the direction reaching the tolerance is enough: (0, kAbove) is stored,
         // while (kBelow, -kBelow) is refused with both components just inside.
         g.A_Text(0, 0, 0, 0, 0, u"A");
         g.A_Text(0, 0, 0, kBelow, -kBelow, u"A");
         g.A_Text(0, 0, 0, 0, kAbove, u"A");
       }, {kEntText}},
      {"text of blanks", [](TJGdata& g) {
         // The direction (1, 0) is valid, so the text alone causes the refusal. The ideographic
         // space U+3000 and the tab count as blanks, just like an ordinary space.
         g.A_Text(0, 0, 0, 1, 0, u" \u3000\t");
         g.A_Text(0, 0, 0, 1, 0, u"");
       }, {}},
      {"dimension line ends", [](TJGdata& g) {
         // Text and text direction are valid in both calls, so only the length of the dimension
         // line decides. The next case turns this round, with a line of 10 and a direction that is
         // too short.
         g.A_Dim(0, 0, kBelow, 0, 0, 0, 1, 0, u"x");
         g.A_Dim(0, 0, kAbove, 0, 0, 0, 1, 0, u"x");
       }, {kEntDim}},
      {"dimension text direction", [](TJGdata& g) { g.A_Dim(0, 0, 10, 0, 0, 0, 0, kBelow, u"x"); },
       {}},
      {"two-point solid", [](TJGdata& g) {
         g.A_Solid2(0, 0, kBelow, 0);
         g.A_Solid2(0, 0, 0, kAbove);
       }, {kEntSld2}},
      {"three-point solid, each pair", [](TJGdata& g) {
         // The first three calls make one pair coincide each: P1 with P2, P1 with P3, then P2 with
         // P3. Only the last has three distinct corners and is stored.
         g.A_Solid3(0, 0, 0, 0, 5, 5);
         g.A_Solid3(0, 0, 5, 5, 0, 0);
         g.A_Solid3(0, 0, 5, 5, 5, 5);
         g.A_Solid3(0, 0, 5, 0, 5, 5);
       }, {kEntSld3}},
      {"sector codes", [](TJGdata& g) {
         // Six codes are tried and four entries expected. The order list shows how many were
         // accepted but not which, so a change in the accepted codes that keeps the number would
         // pass here.
         for (int cod : {0, 5, 100, -1, 1, 99}) g.A_SolidC(0, 0, 1, 1, 0, 0, 90, cod);
       }, {kEntSldC, kEntSldC, kEntSldC, kEntSldC}},
      {"segment codes", [](TJGdata& g) {
         for (int cod : {0, 100, 5, -1}) g.A_SolidD(0, 0, 1, 1, 0, 0, 90, cod);
       }, {kEntSldE, kEntSldE}},
      {"sector radius and flattening", [](TJGdata& g) {
         // The third and fourth arguments are radius and flattening, and either one inside the
         // tolerance refuses the solid. The radius fails in the first call, the flattening in the
         // other two.
         g.A_SolidC(0, 0, kBelow, 1, 0, 0, 90, 0);
         g.A_SolidC(0, 0, 1, -kBelow, 0, 0, 90, 0);
         g.A_SolidD(0, 0, 1, 0, 0, 0, 90, 0);
       }, {}},
      {"ring inner radius", [](TJGdata& g) {
         // The inner radius, the last argument, must stay clear of both the outer radius 5 and 0.
         // So 5 and kBelow are refused, while 5 - 2e-10 leaves a ring twice the tolerance wide and
         // is stored.
         g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 5);
         g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 2e-10);
         g.A_SolidO(0, 0, 5, 1, 0, 0, 360, kBelow);
         g.A_SolidG(0, 0, 5, 1, 0, 0, 90, 5);
         g.A_SolidG(0, 0, 5, 1, 0, 0, 90, 2);
         g.A_SolidG(0, 0, 5, 0, 0, 0, 90, 2);
       }, {kEntSldO, kEntSldG}},
      {"points and markers are never refused", [](TJGdata& g) {
         g.A_Ten(0, 0);
         g.A_Mark(0, 0, 0, 0, 99);
       }, {kEntPnt, kEntMark}},
  };
  // Each case gets its own TJGdata, so the expected lists start from an empty order list and no
  // case depends on an earlier one.
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    c.build(g);
    EXPECT_EQ(Kinds(g), c.kinds);
    EXPECT_EQ(g.t_MemN, 0);  // builders write nothing
  }
}

// An order entry pairs a kind code with an index into that kind's own table, so the index does not
// follow the position in the list. A refused call must use up neither an entry nor an index.
TEST(Builders, OrderEntriesCountWithinEachKind) {
  TJGdata g;
  g.A_Line(0, 0, 1, 0);
  g.A_Circle(0, 0, 1);
  g.A_Line(0, 0, 2, 0);
  g.A_Line(0, 0, 0, 0);  // refused: no entry
  g.A_Line(0, 0, 3, 0);
  // Stops the test before the loop could index past the four expected pairs.
  ASSERT_EQ(g.EntN, 4);
  // The third entity built is the second line, so its entry is {1, 1}; the last line has index 2
  // because the refused one took none.
  const std::vector<std::pair<int, int>> expected = {{1, 0}, {2, 0}, {1, 1}, {1, 2}};
  for (int k = 0; k < g.EntN; ++k) {
    EXPECT_EQ(g.EntNo[k].yn, expected[k].first);
    EXPECT_EQ(g.EntNo[k].no, expected[k].second);
  }
  EXPECT_EQ(g.EntLineN, 3);
  EXPECT_EQ(g.EntLine[2].x2, 3);
  EXPECT_EQ(g.EntLine[2].CrvNo, 0);
}

// Corners tested in the builders' own order; the reader reduces the same corners
// otherwise (P1 = P2 = P3 gives it a band, the builder nothing).
TEST(Builders, FourCornerSolidReductionsInOrder) {
  // The corners in c run x1, y1 to x4, y4. Values left out of want are zero and are not compared
  // for a triangle.
  struct Case {
    const char* name;
    double c[8];
    int kind;         // 0: nothing stored
    double want[8];  // corners stored (a triangle uses the first six)
  };
  // Neighbouring corners that coincide leave a triangle of the others: with P2 on P1, (0,0), (5,5)
  // and (0,5) remain. Opposite corners that coincide, P3 on P1 or P4 on P2, leave nothing stored,
  // and neither do three equal corners.
  const Case cases[] = {
      {"none coincide", {0, 0, 5, 0, 5, 5, 0, 5}, kEntSld4, {0, 0, 5, 0, 5, 5, 0, 5}},
      {"P2 on P1", {0, 0, 0, 0, 5, 5, 0, 5}, kEntSld3, {0, 0, 5, 5, 0, 5}},
      {"P3 on P1", {0, 0, 5, 0, 0, 0, 0, 5}, 0, {}},
      {"P4 on P1", {0, 0, 5, 0, 5, 5, 0, 0}, kEntSld3, {0, 0, 5, 0, 5, 5}},
      {"P3 on P2", {0, 0, 5, 0, 5, 0, 0, 5}, kEntSld3, {0, 0, 5, 0, 0, 5}},
      {"P4 on P2", {0, 0, 5, 0, 5, 5, 5, 0}, 0, {}},
      {"P4 on P3", {0, 0, 5, 0, 5, 5, 5, 5}, kEntSld3, {0, 0, 5, 0, 5, 5}},
      {"P1 = P2 = P3", {0, 0, 0, 0, 0, 0, 5, 5}, 0, {}},
      {"P2 on P1 within 1e-10", {0, 0, kBelow, 0, 5, 5, 0, 5}, kEntSld3, {0, 0, 5, 5, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    // Set to a colour other than the default so that the checks below prove the pending solid
    // colour reaches the record on the reduced path as well as on the direct one.
    g.A_SCol(255);
    g.A_Solid4(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], c.c[6], c.c[7]);
    EXPECT_EQ(Kinds(g), c.kind ? std::vector<int>{c.kind} : std::vector<int>{});
    if (c.kind == kEntSld4) {
      const TJwwEntSld4& s = g.EntSld4[0];
      EXPECT_EQ(std::vector<double>({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}),
                std::vector<double>(c.want, c.want + 8));
      EXPECT_EQ(s.Color, 255);
    } else if (c.kind == kEntSld3) {
      const TJwwEntSld3& s = g.EntSld3[0];
      // Compared exactly, without a tolerance. In the case within 1e-10 this shows that the first
      // corner is kept as 0 and the near one dropped, since kBelow would not equal 0.
      EXPECT_EQ(std::vector<double>({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}),
                std::vector<double>(c.want, c.want + 6));
      EXPECT_EQ(s.Color, 255);
    }
  }
}

TEST(Builders, ValuesClampedOrReplaced) {
  TJGdata g;
  // The third argument is the scale bai and the last the code. A scale of 0 becomes 1, and a code
  // out of range, here 12, becomes -3.
  g.A_Mark(1, 2, 0, 45, 12);
  g.A_Mark(1, 2, -kBelow, 0, -8);
  // Both values sit just on the accepted side: kAbove is kept as the scale and -7 as the code,
  // where -kBelow and -8 in the call before are replaced.
  g.A_Mark(1, 2, kAbove, 0, -7);
  // A flattening of 0 is replaced by 1 instead of refusing the arc, while -0.5 is stored with its
  // sign.
  g.A_Arc(0, 0, 5, 10, 20, 0, 30);
  g.A_Arc(0, 0, 5, 10, 20, -0.5, 30);
  // Text numbers 12 and -1 are out of range and become 0; 9 is kept.
  g.A_Text(12, 0, 0, 1, 0, u"x");
  g.A_Text(-1, 0, 0, 1, 0, u"x");
  g.A_Text(9, 0, 0, 1, 0, u" A ");
  ASSERT_EQ(g.EntMarkN, 3);
  EXPECT_EQ(g.EntMark[0].cod, -3);
  EXPECT_EQ(g.EntMark[0].bai, 1);
  EXPECT_EQ(g.EntMark[0].ang, 45);
  EXPECT_EQ(g.EntMark[1].cod, -3);
  EXPECT_EQ(g.EntMark[1].bai, 1);
  EXPECT_EQ(g.EntMark[2].cod, -7);
  EXPECT_EQ(g.EntMark[2].bai, kAbove);
  ASSERT_EQ(g.EntArcN, 2);
  EXPECT_EQ(g.EntArc[0].he, 1);
  EXPECT_EQ(g.EntArc[1].he, -0.5);
  EXPECT_EQ(g.EntArc[1].ka, 30);
  ASSERT_EQ(g.EntTextN, 3);
  EXPECT_EQ(g.EntText[0].no, 0);
  EXPECT_EQ(g.EntText[1].no, 0);
  EXPECT_EQ(g.EntText[2].no, 9);
  EXPECT_EQ(g.EntText[2].st, u" A ");  // kept as given, blanks included
}

// Counts are public: a caller who lowers one has the next entity written at that
// index, and what lay beyond it is gone, in the table and in the order list.
TEST(Builders, AppendAtALoweredCount) {
  TJGdata g;
  g.A_Line(0, 0, 1, 0);
  g.A_Line(0, 0, 2, 0);
  // Only the count is lowered; the vector still holds two entries. The circle must land at index 0
  // and the vector shrink to one entry, or the second line's entry would survive behind it.
  g.EntN = 0;
  g.A_Circle(0, 0, 5);
  ASSERT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntNo[0].yn, 2);
  EXPECT_EQ(g.EntNo.size(), 1u);

  TJGdata h;
  h.A_Line(0, 0, 1, 0);
  h.A_Line(0, 0, 2, 0);
  // Here the table's count is lowered and EntN is not. The new line becomes the third order entry,
  // but its index comes from the table's count, so it is 1 and record 1 is overwritten.
  h.EntLineN = 1;
  h.A_Line(0, 0, 3, 0);
  ASSERT_EQ(h.EntLineN, 2);
  EXPECT_EQ(h.EntLine[1].x2, 3);
  EXPECT_EQ(h.EntNo[2].no, 1);
}

// A text that is empty or all blanks is replaced by the length of the dimension line, so (3, 4)
// gives 5. Any other text is stored unchanged, with its outer blanks.
TEST(Builders, DimensionTextFromTheLength) {
  const struct {
    double x2, y2;
    std::u16string m, text;
  } cases[] = {
      {3, 4, u"", u"5"},
      {3, 4, u" \u3000", u"5"},
      {3, 4, u" 12 ", u" 12 "},
      {1, 1, u"", u"1.4142135624"},  // the length rounded to a multiple of 1e-10
      // 75.64109300524999992...: just below the half, which doubles would round up
      {75.64109300525, 0, u"", u"75.6410930052"},
      {0, 2e-10, u"", u"2E-10"},
  };
  for (const auto& c : cases) {
    TJGdata g;
    g.A_Dim(0, 0, c.x2, c.y2, 1, 2, 1, 0, c.m);
    ASSERT_EQ(g.EntDimN, 1);
    const TJwwEntDim& d = g.EntDim[0];
    EXPECT_EQ(d.txt.st, c.text);
    EXPECT_EQ(d.txt.no, 2);
    EXPECT_EQ(d.lin.CrvNo, 0);
    EXPECT_EQ(d.lin.x2, c.x2);
    EXPECT_EQ(d.txt.x1, 1);
    EXPECT_EQ(d.txt.y1, 2);
  }
}

TEST(Builders, TextsTakeTheirStyle) {
  TJGdata g;
  // The width, height, spacing and colour of style 3. A_Mjs below passes 9 for each of them, so
  // the checks show that a numbered style takes its values from this table and not from the
  // arguments.
  g.Mojisyu[3] = TJwwMojisyu{4, 5, 0.5, 7};
  g.A_Col(2, 0);
  g.A_Mbs(3);
  g.A_Font(u"ＭＳ 明朝");
  g.A_Mjs(3, 9, 9, 9, 9, 0);
  g.A_Text(1, 0, 0, 1, 0, u"numbered");
  // Style 0 is the free size, for which the arguments themselves count. It stays pending, so the
  // dimension below takes its text colour 4 too.
  g.A_Mjs(0, 2.5, 3, 0.25, 4, 0);
  g.A_Text(1, 0, 0, 1, 0, u"free");
  g.A_Dim(0, 0, 10, 0, 0, 0, 1, 0, u"");
  ASSERT_EQ(g.EntTextN, 2);
  const TJwwEntText& numbered = g.EntText[0];
  EXPECT_EQ(numbered.cn, 3);
  EXPECT_EQ(numbered.cc, 3);
  EXPECT_EQ(numbered.mw, 4);
  EXPECT_EQ(numbered.mh, 5);
  EXPECT_EQ(numbered.md, 0.5);
  EXPECT_EQ(numbered.att.Col, 7);
  EXPECT_EQ(numbered.fo, u"ＭＳ 明朝");
  const TJwwEntText& free = g.EntText[1];
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ(free.mw, 2.5);
  EXPECT_EQ(free.md, 0.25);
  EXPECT_EQ(free.att.Col, 4);
  ASSERT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntDim[0].txt.att.Col, 4);
  EXPECT_EQ(g.EntDim[0].att.Col, 2);  // the dimension and its line keep the colour
  EXPECT_EQ(g.EntDim[0].lin.att.Col, 2);
  EXPECT_EQ(g.EntDim[0].txt.st, u"10");
}

// Building an entity does not use up the pending attributes: the line and the point share them,
// and they are still set at the end.
TEST(Builders, PendingAttributesStayInForce) {
  TJGdata g;
  P::w_IPNo(g) = 3;
  g.A_LGrp(20);  // no range check
  g.A_Lay(5);
  g.A_Attr(1);
  g.A_PCol(6, 0);
  g.A_Line(0, 0, 1, 0);
  g.A_Ten(0, 0);
  ASSERT_EQ(g.EntLineN, 1);
  ASSERT_EQ(g.EntPntN, 1);
  for (const TJwwEntAttr& a : {g.EntLine[0].att, g.EntPnt[0].att}) {
    EXPECT_EQ(a.Attr, 1);
    EXPECT_EQ(a.IPNo, 3);
    EXPECT_EQ(a.LGrp, 20);
    EXPECT_EQ(a.Lay, 5);
  }
  EXPECT_EQ(g.EntLine[0].att.Col, 1);
  EXPECT_EQ(g.EntPnt[0].att.Col, 6);  // points take the point colour
  EXPECT_EQ(P::w_Attr(g), 1);
  EXPECT_EQ(P::w_IPNo(g), 3);
}

// Each case sets values on a fresh state and then checks what is pending. An out-of-range value is
// not ignored: the pending value becomes 0 or the current setting, even when a valid one was set
// just before.
TEST(Builders, AttributeSetters) {
  struct Case {
    const char* name;
    std::function<void(TJGdata&)> set;
    std::function<void(TJGdata&)> check;
  };
  const Case cases[] = {
      {"width -1 is the current width", [](TJGdata& g) { g.CurWid = 7; g.A_Wid(-1); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Wid(g), 7); }},
      {"width out of range", [](TJGdata& g) { g.A_Wid(30001); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Wid(g), 0); }},
      {"width at the top", [](TJGdata& g) { g.A_Wid(30000); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Wid(g), 30000); }},
      {"z5 excludes z4", [](TJGdata& g) { g.A_Attr(24); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 16); }},
      {"z4 alone", [](TJGdata& g) { g.A_Attr(8); }, [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 8); }},
      {"other bits dropped", [](TJGdata& g) { g.A_Attr(32 + 31); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 23); }},
      {"solid colour from components", [](TJGdata& g) { g.A_SColRGB(300, 128, 1); },
       [](TJGdata& g) {
         // 300 is out of range and counts as 0, so the value is 0 + 128 * 256 + 1 * 65536 = 98304.
         EXPECT_EQ(P::w_SlCol(g), 98304);
         EXPECT_EQ(g.aSCol, 98304);
       }},
      {"solid colour out of range", [](TJGdata& g) { g.A_SCol(255); g.A_SCol(16777216); },
       [](TJGdata& g) { EXPECT_EQ(P::w_SlCol(g), 0); }},
      {"solid colour shown as itself", [](TJGdata& g) { g.A_SCol(5); },
       [](TJGdata& g) { EXPECT_EQ(g.aSCol, 5); }},
      {"colour from the list", [](TJGdata& g) { g.A_Col(12, 1); },
       [](TJGdata& g) {
         // The second argument 1 makes the first a position in the list, and position 12 stands
         // for colour 103. Position 2, in the point colour case, gives 2 itself.
         EXPECT_EQ(P::w_Col(g), 103);
         EXPECT_EQ(g.aCol, 65280);
       }},
      {"colour 0 from the list is the current one", [](TJGdata& g) { g.CurCol = 5; g.A_Col(0, 1); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Col(g), 5); }},
      {"line type from the list", [](TJGdata& g) { g.A_Ltp(19, 1); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Ltp(g), 31); }},
      {"point colour", [](TJGdata& g) { g.A_PCol(2, 1); },
       [](TJGdata& g) {
         EXPECT_EQ(P::w_PtCol(g), 2);
         EXPECT_EQ(g.aCol, 0);
       }},
      {"text code out of range", [](TJGdata& g) { g.A_Mbs(5); g.A_Mbs(9); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 0); }},
      {"empty font is the current one", [](TJGdata& g) { g.CurFont.assign(1, u'f'); g.A_Font(u""); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Font(g), u"f"); }},
      {"\"<>\" font is the current one", [](TJGdata& g) { g.A_Font(u"<>"); },
       [](TJGdata& g) { EXPECT_EQ(P::w_Font(g), u""); }},
      {"style out of range with the free size current",
       [](TJGdata& g) {
         // With the free size current, an out-of-range style takes the current width, height,
         // spacing and colour as well, and the 9s passed in are dropped.
         g.CurMjs = 0;
         g.CurMjsW = 1.5;
         g.CurMjsH = 2.5;
         g.CurMjsD = 0.5;
         g.CurMjsC = 6;
         g.A_Mjs(11, 9, 9, 9, 9, 0);
       },
       [](TJGdata& g) {
         EXPECT_EQ(P::w_Mjs(g), 0);
         EXPECT_EQ(P::w_MjsW(g), 1.5);
         EXPECT_EQ(P::w_MjsH(g), 2.5);
         EXPECT_EQ(P::w_MjsD(g), 0.5);
         EXPECT_EQ(P::w_MjsC(g), 6);
         EXPECT_EQ(g.aCol, 16711680);
       }},
      {"style out of range with a numbered style current",
       [](TJGdata& g) { g.CurMjs = 4; g.A_Mjs(-1, 9, 8, 7, 12, 1); },
       [](TJGdata& g) {
         // Only the style number falls back to the current one here. The width passed in stays 9,
         // and the colour 12 goes through the list to become 103.
         EXPECT_EQ(P::w_Mjs(g), 4);
         EXPECT_EQ(P::w_MjsW(g), 9);
         EXPECT_EQ(P::w_MjsC(g), 103);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    c.set(g);
    c.check(g);
    // Setters neither write nor touch the force flags.
    EXPECT_EQ(g.t_MemN, 0);
    EXPECT_EQ(g.EntN, 0);
    // These flags are true in a fresh state, so a setter that cleared one would fail here.
    EXPECT_TRUE(P::w_FlgCol(g) && P::w_FlgLGrp(g) && P::w_FlgMjs(g) && P::w_FlgSCol(g));
  }
}

TEST(Builders, FormsWithAttributes) {
  // Every field has a different value, so two fields swapped on the way into a record would be
  // noticed. The colour 5 also differs from the point colour 8 and the style's colour 9 set below.
  const TJwwEntAttr at{4, 2, 3, 5, 6, 7, 16};
  TJGdata g;
  g.Mojisyu[2].MjsC = 9;
  g.A_PCol(8, 0);
  g.A_Mjs(2, 0, 0, 0, 0, 0);
  g.A_Line(at, 0, 0, 1, 0);
  g.A_Ten(at, 1, 1);
  g.A_Text(at, 0, 0, 0, 1, 0, u"t");
  g.A_Dim(at, 0, 0, 10, 0, 0, 0, 1, 0, u"");
  g.A_Solid4(at, 0, 0, 5, 0, 5, 5, 5, 5);  // reduced to a triangle
  ASSERT_EQ(Kinds(g), (std::vector<int>{kEntLine, kEntPnt, kEntText, kEntDim, kEntSld3}));
  // Compares all seven fields, so that one check per record is enough.
  auto same = [&at](const TJwwEntAttr& a) {
    return a.IPNo == at.IPNo && a.LGrp == at.LGrp && a.Lay == at.Lay && a.Col == at.Col &&
           a.Ltp == at.Ltp && a.Wid == at.Wid && a.Attr == at.Attr;
  };
  EXPECT_TRUE(same(g.EntLine[0].att));
  EXPECT_TRUE(same(g.EntPnt[0].att));  // at's colour, not the point colour
  EXPECT_TRUE(same(g.EntText[0].att));  // at's colour, not the style's
  EXPECT_TRUE(same(g.EntSld3[0].att));
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_TRUE(same(d.att));
  EXPECT_TRUE(same(d.lin.att));
  EXPECT_EQ(d.txt.att.Col, 9);  // a numbered style keeps its own colour
  EXPECT_EQ(d.txt.att.Attr, 16);

  // A free-size dimension text takes at's colour.
  g.A_Mjs(0, 2, 2, 0, 1, 0);
  // The pending style passes colour 1, yet at's 5 is stored. The form without attributes takes the
  // free style's own colour instead, as TextsTakeTheirStyle shows.
  g.A_Dim(at, 0, 0, 10, 0, 0, 0, 1, 0, u"");
  EXPECT_EQ(g.EntDim[1].txt.att.Col, 5);
}

TEST(Builders, RefusedFormsWithAttributesStoreNothing) {
  // All ones, to differ from the zero IPNo and LGrp of the line built first. The colour would
  // prove nothing, as it is 1 by default.
  const TJwwEntAttr at{1, 1, 1, 1, 1, 1, 1};
  TJGdata g;
  g.A_Line(0, 0, 1, 0);
  g.A_Line(at, 0, 0, 5e-11, 0);
  g.A_Circle(at, 0, 0, 0);
  g.A_Text(at, 0, 0, 0, 0, 0, u"x");
  g.A_Dim(at, 0, 0, 0, 0, 0, 0, 1, 0, u"x");
  // The third corner lies on the first, which stores nothing at all, not even a triangle.
  g.A_Solid4(at, 0, 0, 5, 0, 0, 0, 0, 5);
  g.A_SolidO(at, 0, 0, 5, 1, 0, 0, 360, 5);
  EXPECT_EQ(Kinds(g), std::vector<int>{kEntLine});
  // Guards against an attribute form that fills in the last record without asking whether its own
  // entity was stored.
  EXPECT_EQ(g.EntLine[0].att.LGrp, 0);  // the earlier record is left alone
  EXPECT_EQ(g.EntLine[0].att.IPNo, 0);
}

}  // namespace
}  // namespace gaibu
