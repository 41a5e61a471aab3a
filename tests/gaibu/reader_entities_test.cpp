/*
 * Feeds single lines, already decoded to UTF-16, straight into the reader and checks the records
 * that come out. A test starts with a fresh TJGdata, passes lines through Read, then looks at the
 * per-kind tables, their counts and the order list EntNo. Because attributes, text styles, a
 * started dimension and an open polyline live in that object between lines, the order of lines
 * within a test is part of what it checks. File bytes, encodings and line breaks play no part
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"

namespace gaibu {
namespace {

using P = TJGdataAccess;

// Lines go in one at a time and in order, and whatever g already holds stays in force, so a second
// call on the same g carries on where the first stopped.
TJGdata& Read(TJGdata& g, std::initializer_list<std::u16string_view> lines) {
  for (auto line : lines) P::ReadTempLine(g, line);
  return g;
}

// Lists the kind codes in the order the records were stored, across the separate tables, so one
// comparison shows both what was stored and that nothing else was.
std::vector<int> Kinds(const TJGdata& g) {
  std::vector<int> kinds;
  for (const auto& e : g.EntNo) kinds.push_back(e.yn);
  return kinds;
}

// Which kind each line becomes (0: nothing stored), by field count and key.
TEST(ReaderEntities, LineFormsByKeyAndFieldCount) {
  // Field counts include the key: "ci 0 0 5" has N = 4 and is a circle, while the arc form needs N
  // = 8.
  const std::pair<std::u16string, int> cases[] = {
      {u"ci 0 0 5", kEntCirc},
      {u"ci 0 0 5 0 90 1 0", kEntArc},
      {u"ci 0 0 5 0", 0},
      {u"ci 0 0 5 ", 0},  // the trailing blank makes N = 5
      {u"ci 0 0 5 0 90 1", 0},
      {u"pt 1 2", kEntPnt},
      {u"pt 1 2 1 0 3", kEntMark},
      {u"pt 1 2 3", kEntLine},  // N = 4 falls through to the line row
      {u"pt 1 2 3 4", 0},
      {u"BL 1 2 name", kEntBlk},
      {u"BL 1 2", 0},
      {u"sl 0 0 5 5", kEntSld2},
      {u"sl 0 0 5 5 9", 0},
      {u"sl 0 0 5 0 5 5", kEntSld3},
      {u"sl 0 0 5 0 5 5 0 5", kEntSld4},
      {u"sc 0 0 5 1 0 0 90 5", kEntSldC},
      {u"se 0 0 5 1 0 0 90 100", kEntSldE},
      {u"so 0 0 5 1 0 0 90 2", kEntSldO},
      {u"sg 0 0 5 1 0 0 90 2", kEntSldG},
      {u"sc 0 0 5 1 0 0 90", 0},
      {u"cv 0 0 1 0 \"x", kEntText},
      {u"cv 0 0 1 0", 0},
      {u"cv 0 0 1", kEntLine},  // no text row holds, so four fields make a line
      {u"xx 1 2 3", kEntLine},
      {u"1 2 3 4", kEntLine},
      {u"1 2 3", 0},
      {u"1 2 3 4 5", 0},
  };
  for (const auto& [line, kind] : cases) {
    SCOPED_TRACE(std::string(line.begin(), line.end()));
    TJGdata g;
    Read(g, {line});
    // Kind 0 expects an empty order list, not an entry holding 0.
    EXPECT_EQ(Kinds(g), kind ? std::vector<int>{kind} : std::vector<int>{});
  }
}

TEST(ReaderEntities, RecordsGetTheirFields) {
  TJGdata g;
  // Each line becomes a different kind, so each record checked below sits at index 0 of its own
  // table.
  Read(g, {u"ci 1 2 3 4 5 6 7", u"pt 1 2 0.5 45 3", u"BL 7 8 \"扉 A", u"sc 1 2 3 4 5 6 7 -1",
           u"so 1 2 3 4 5 6 7 2.5", u"pt 1 2 3"});
  ASSERT_EQ(g.EntArcN, 1);
  const TJwwEntArc& a = g.EntArc[0];
  EXPECT_EQ(a.cx, 1);
  EXPECT_EQ(a.cr, 3);
  EXPECT_EQ(a.sa, 4);
  EXPECT_EQ(a.ea, 5);
  EXPECT_EQ(a.he, 6);
  EXPECT_EQ(a.ka, 7);
  ASSERT_EQ(g.EntMarkN, 1);
  EXPECT_EQ(g.EntMark[0].bai, 0.5);
  EXPECT_EQ(g.EntMark[0].ang, 45);
  EXPECT_EQ(g.EntMark[0].cod, 3);
  ASSERT_EQ(g.EntBlkN, 1);
  // The opening quote is dropped and the blank inside the name is kept, so the quoted rest of the
  // line is one field.
  EXPECT_EQ(g.EntBlk[0].nam, u"扉 A");
  EXPECT_EQ(g.EntBlk[0].px, 7);
  ASSERT_EQ(g.EntSldCN, 1);
  EXPECT_EQ(g.EntSldC[0].da, 7);
  EXPECT_EQ(g.EntSldC[0].fl, -1);
  ASSERT_EQ(g.EntSldON, 1);
  EXPECT_EQ(g.EntSldO[0].ri, 2.5);
  ASSERT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].x1, 0);  // "pt" read as a number
  EXPECT_EQ(g.EntLine[0].y1, 1);
  EXPECT_EQ(g.EntLine[0].x2, 2);
  EXPECT_EQ(g.EntLine[0].y2, 3);
  const int expected[][2] = {{kEntArc, 0}, {kEntMark, 0}, {kEntBlk, 0},
                             {kEntSldC, 0}, {kEntSldO, 0}, {kEntLine, 0}};
  ASSERT_EQ(g.EntN, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.EntNo[i].yn, expected[i][0]);
}

TEST(ReaderEntities, AttributesAndPendingStateReset) {
  TJGdata g;
  // The marks z3 and hhp2ln come before two lines but reach only the first; the second must show 0
  // for both.
  Read(g, {u"lg2", u"ly3", u"lc4", u"lt5", u"lw6", u"z3", u"hhp2ln", u"0 0 10 0", u"0 0 0 10",
           u"pn7", u"pt 1 1", u"lc10 99", u"sl 0 0 1 1"});
  ASSERT_EQ(g.EntLineN, 2);
  const TJwwEntAttr& a = g.EntLine[0].att;
  EXPECT_EQ(a.LGrp, 2);
  EXPECT_EQ(a.Lay, 3);
  EXPECT_EQ(a.Col, 4);
  EXPECT_EQ(a.Ltp, 5);
  EXPECT_EQ(a.Wid, 6);
  EXPECT_EQ(a.Attr, 4);
  EXPECT_EQ(a.IPNo, 2);
  EXPECT_EQ(g.EntLine[1].att.Attr, 0);
  EXPECT_EQ(g.EntLine[1].att.IPNo, 0);
  ASSERT_EQ(g.EntPntN, 1);
  // pn7 gives the point its colour although lc4 came earlier.
  EXPECT_EQ(g.EntPnt[0].att.Col, 7);
  ASSERT_EQ(g.EntSld2N, 1);
  // The second field of "lc10 99" becomes the solid's own Color, while 10 goes to the ordinary
  // attribute.
  EXPECT_EQ(g.EntSld2[0].Color, 99);
  EXPECT_EQ(g.EntSld2[0].att.Col, 10);
}

TEST(ReaderEntities, TextStyleFromTableOrFreeSize) {
  TJGdata g;
  // cn3 picks the third entry of the style lists: 3.5 from hcw and 6 from hcc. cn0 carries its own
  // sizes and colour instead, so the second text takes nothing from those lists.
  Read(g, {u"hcw 1 2 3.5 4 5 6 7 8 9 10", u"hcc 1 2 6 4 5 6 7 8 9 10", u"lc4", u"cc3",
           u"cn3", u"cn\"$ＭＳ 明朝", u"ck 1 2 3 4 \"漢字  テキスト", u"cn0 1.5 2.5 0.25 5",
           u"c2 1 2 3 4 \"b"});
  ASSERT_EQ(g.EntTextN, 2);
  const TJwwEntText& t = g.EntText[0];
  EXPECT_EQ(t.no, 7);
  EXPECT_EQ(t.cc, 3);
  EXPECT_EQ(t.cn, 3);
  EXPECT_EQ(t.mw, 3.5);
  EXPECT_EQ(t.mh, 3);
  EXPECT_EQ(t.att.Col, 6);  // the style's colour, not the last "lc"
  EXPECT_EQ(t.x1, 1);
  EXPECT_EQ(t.y2, 4);
  EXPECT_EQ(t.fo, u"ＭＳ 明朝");
  EXPECT_EQ(t.st, u"漢字  テキスト");
  const TJwwEntText& f = g.EntText[1];
  EXPECT_EQ(f.no, 9);
  EXPECT_EQ(f.cn, 0);
  EXPECT_EQ(f.mw, 1.5);
  EXPECT_EQ(f.mh, 2.5);
  EXPECT_EQ(f.md, 0.25);
  EXPECT_EQ(f.att.Col, 5);
}

TEST(ReaderEntities, DimensionAcrossMsg) {
  TJGdata g;
  // The first line after msg is held, then replaced by the second, and cs turns the held one into
  // the dimension. lc3 arrives in between, so the held line keeps colour 1 while the dimension
  // itself gets 3.
  Read(g, {u"ly4", u"msg", u"9 9 9 9", u"0 0 100 0", u"lc3", u"cs 40 2 1 0 \"100"});
  EXPECT_EQ(g.EntLineN, 0);
  ASSERT_EQ(g.EntDimN, 1);
  EXPECT_EQ(Kinds(g), std::vector<int>{kEntDim});
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_EQ(d.lin.x1, 0);
  EXPECT_EQ(d.lin.x2, 100);
  EXPECT_EQ(d.lin.y2, 0);
  EXPECT_EQ(d.lin.att.Col, 1);  // attributes in force at the dimension line
  EXPECT_EQ(d.lin.att.Lay, 4);
  EXPECT_EQ(d.att.Col, 3);
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.st, u"100");
  EXPECT_EQ(d.txt.x1, 40);
  EXPECT_FALSE(P::w_DimFl(g));

  // With the dimension finished, the same key stores a plain text and a bare line is stored as a
  // line again.
  Read(g, {u"cs 0 0 1 0 \"plain", u"5 5 6 6"});
  EXPECT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntLineN, 1);
}

TEST(ReaderEntities, DimensionEdgeCases) {
  {
    SCOPED_TRACE("cs before any line uses the initial pending line");
    TJGdata g;
    Read(g, {u"msg", u"cs 0 0 1 0 \"1"});
    ASSERT_EQ(g.EntDimN, 1);
    EXPECT_EQ(g.EntDim[0].lin.x2, 1);
    EXPECT_EQ(g.EntDim[0].lin.att.Col, 1);
  }
  {
    SCOPED_TRACE("another text key stores a text and ends the dimension");
    TJGdata g;
    Read(g, {u"msg", u"0 0 5 0", u"ch 0 0 1 0 \"t", u"cs 0 0 1 0 \"u"});
    EXPECT_EQ(g.EntDimN, 0);
    EXPECT_EQ(g.EntTextN, 2);
    // The held line never reaches the line table, but its values remain in EntSunLine.
    EXPECT_EQ(g.EntLineN, 0);
    EXPECT_EQ(g.EntSunLine.x2, 5);
  }
}

TEST(ReaderEntities, PolylineGroups) {
  TJGdata g;
  // Marks and attribute lines such as z1, hp1 and hhp1 leave a polyline open; "#", lc2 and the
  // circle each close it.
  Read(g, {u"0 0 1 0", u"pl", u"0 0 1 1", u"z1", u"hp1 0 0", u"hhp1", u"1 1 2 2", u"2 2 3 3",
           u"#", u"3 3 4 4", u"pl", u"0 0 1 1", u"lc2", u"1 1 2 2", u"pl", u"0 0 1 1",
           u"ci 0 0 1", u"1 1 2 2"});
  // Lines outside a group get 0, and each pl takes the next number even after a group has closed:
  // 1, then 2, then 3.
  const int expected[] = {0, 1, 1, 1, 0, 2, 0, 3, 0};
  ASSERT_EQ(g.EntLineN, 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g.EntLine[i].CrvNo, expected[i]) << i;
}

// corners holds x and y in turn, so its length is 4, 6 or 8 according to the kind.
struct SolidCase {
  std::u16string line;
  int kind;
  std::vector<double> corners;
};

// Corners reduce when they coincide within 1e-12; 1e-11 apart they are distinct.
TEST(ReaderEntities, SolidReduction) {
  // The earlier of two coinciding corners stays and the rest keep their order, even when the pair
  // is not adjacent: 0,0 5,0 0,0 0,5 loses its third corner. Each coordinate is compared by
  // itself: 1e-12, -1e-12 still matches 0, 0, though the straight distance is about 1.4e-12.
  const SolidCase cases[] = {
      {u"sl 0 0 0 0 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 5 5 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 1e-12 -1e-12 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 1e-11 0 5 5", kEntSld3, {0, 0, 1e-11, 0, 5, 5}},
      {u"sl 1 2 3 4 5 6", kEntSld3, {1, 2, 3, 4, 5, 6}},
      {u"sl 0 0 0 0 0 0 7 7", kEntSld2, {0, 0, 7, 7}},
      {u"sl 0 0 5 5 5 5 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 0 0 5 5 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 5 0 5 5 0 0", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {u"sl 0 0 5 0 5 5 5 0", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {u"sl 0 0 5 0 5 5 5 5", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {u"sl 0 0 5 0 0 0 0 5", kEntSld3, {0, 0, 5, 0, 0, 5}},
      {u"sl 0 0 5 0 5 0 0 5", kEntSld3, {0, 0, 5, 0, 0, 5}},
      {u"sl 0 0 0 0 5 0 0 5", kEntSld3, {0, 0, 5, 0, 0, 5}},
      {u"sl 0 0 5 0 5 5 0 5", kEntSld4, {0, 0, 5, 0, 5, 5, 0, 5}},
      {u"sl 0 0 5 0 5 5 1e-12 0", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {u"sl 0 0 5 0 5 5 2e-12 0", kEntSld4, {0, 0, 5, 0, 5, 5, 2e-12, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
    TJGdata g;
    // The colour is set first so that the check below shows it survives whichever table the solid
    // ends up in.
    Read(g, {u"lc10 77", c.line});
    // Stops here on a wrong kind, since the branches below index a table that would then be empty.
    ASSERT_EQ(Kinds(g), std::vector<int>{c.kind});
    std::vector<double> got;
    int color = 0;
    if (c.kind == kEntSld2) {
      const auto& s = g.EntSld2[0];
      got = {s.x1, s.y1, s.x2, s.y2};
      color = s.Color;
    } else if (c.kind == kEntSld3) {
      const auto& s = g.EntSld3[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      color = s.Color;
    } else {
      const auto& s = g.EntSld4[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      color = s.Color;
    }
    // Exact comparison is intended: a kept corner must hold the very numbers read, not a rounded
    // or averaged position.
    EXPECT_EQ(got, c.corners);
    EXPECT_EQ(color, 77);
  }
}

TEST(ReaderEntities, OrderListCountsWithinEachKind) {
  TJGdata g;
  Read(g, {u"0 0 1 0", u"ci 0 0 1", u"0 0 2 0", u"se 0 0 5 1 0 0 90 0", u"ci 0 0 2"});
  // The second number is the zero-based index within the kind's own table: the third record is the
  // second line, so it gets {1, 1}, and the last is the second circle, {2, 1}.
  const int expected[][2] = {{1, 0}, {2, 0}, {1, 1}, {13, 0}, {2, 1}};
  ASSERT_EQ(g.EntN, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g.EntNo[i].yn, expected[i][0]);
    EXPECT_EQ(g.EntNo[i].no, expected[i][1]);
  }
  EXPECT_EQ(g.EntSldEN, 1);
  EXPECT_EQ(g.EntCircN, 2);
}

}  // namespace
}  // namespace gaibu
