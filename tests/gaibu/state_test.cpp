/*
 * Checks the state a TJGdata object holds apart from any file: its starting values, what DataInit
 * restores, and how entities are numbered and given attributes. Public fields are read directly,
 * while the pending w_ values that the writer and SetEntAttr work from are reached through
 * TJGdataAccess. Each test builds its own object, so no state passes from one to the next.
 */
#include <gtest/gtest.h>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"

namespace gaibu {
namespace {

using P = TJGdataAccess;

TEST(State, FreshObjectHoldsTheInitialValues) {
  TJGdata g;
  EXPECT_FALSE(g.MojiCode);
  EXPECT_FALSE(g.Zusun);
  EXPECT_FALSE(g.WidF);
  EXPECT_EQ(g.ZumenXsize, 1189);
  EXPECT_EQ(g.ZumenYsize, 841);
  for (double s : g.LGrpScale) EXPECT_EQ(s, 1.0);
  // The styles are checked from index 1 to 10, matching the style numbers the writer accepts
  // besides 0.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(g.Mojisyu[k].MjsW, 3);
    EXPECT_EQ(g.Mojisyu[k].MjsH, 3);
    EXPECT_EQ(g.Mojisyu[k].MjsD, 0);
    EXPECT_EQ(g.Mojisyu[k].MjsC, 2);
  }
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurMjs, 1);
  EXPECT_EQ(g.CurMjsC, 1);
  EXPECT_EQ(g.CurMjsW, 2);
  EXPECT_EQ(g.CurMjsH, 2);
  EXPECT_EQ(P::w_Font(g), u"<ＭＳ ゴシック>");
  // Nine UTF-16 units: two brackets, two letters, a blank and four kana. A decomposed first kana
  // would make it ten.
  EXPECT_EQ(P::w_Font(g).size(), 9u);
  // A set flag forces the next command of that kind to be written, even when its value equals the
  // pending one.
  EXPECT_TRUE(P::w_FlgLGrp(g) && P::w_FlgMjs(g) && P::w_FlgSCol(g));
  EXPECT_EQ(P::w_Col(g), 1);
  EXPECT_EQ(P::w_PtCol(g), 1);
  EXPECT_EQ(P::w_MjsW(g), 2);
  EXPECT_EQ(P::w_SlCol(g), 0);
  const TJwwEntLine& sun = g.EntSunLine;
  EXPECT_EQ(sun.att.Col, 1);
  EXPECT_EQ(sun.att.Ltp, 1);
  EXPECT_EQ(sun.att.Lay, 0);
  EXPECT_EQ(sun.x1, 0);
  EXPECT_EQ(sun.x2, 1);
  EXPECT_EQ(sun.y2, 0);
  for (int v : g.RGB) EXPECT_EQ(v, 0);
}

// DataInit empties the tables and restores the header but keeps the colour table.
TEST(State, DataInitResetsEverythingButRgb) {
  TJGdata g;
  // Each value set from here on differs from its initial one, so a field that DataInit skipped
  // would show below.
  g.ZumenXsize = 5;
  g.Mojisyu[4].MjsW = 9;
  g.LayName[17] = u"x";
  g.IPoints[3] = {true, 1, 2, 3};
  g.IPointN = 1;
  g.RGB[0] = 77;
  P::w_Font(g) = u"f";
  P::w_CrvNo(g) = 5;
  P::w_DimFl(g) = true;
  g.EntSunLine.x2 = 9;
  g.SetEntNo(kEntLine, 0);
  g.EntLine.emplace_back();
  g.EntLineN = 1;
  g.DataInit();
  EXPECT_EQ(g.ZumenXsize, 1189);
  EXPECT_EQ(g.Mojisyu[4].MjsW, 3);
  EXPECT_TRUE(g.LayName[17].empty());
  EXPECT_FALSE(g.IPoints[3].flg);
  EXPECT_EQ(g.IPointN, 0);
  EXPECT_EQ(g.RGB[0], 77);
  EXPECT_EQ(P::w_Font(g), u"<ＭＳ ゴシック>");
  EXPECT_EQ(P::w_CrvNo(g), 0);
  EXPECT_FALSE(P::w_DimFl(g));
  EXPECT_EQ(g.EntSunLine.x2, 1);
  // The counts are kept apart from the vectors, so both have to be reset.
  EXPECT_EQ(g.EntN, 0);
  EXPECT_TRUE(g.EntNo.empty());
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_TRUE(g.EntLine.empty());
}

TEST(State, SetEntNoNumbersWithinEachKind) {
  TJGdata g;
  g.SetEntNo(1, 0);
  g.SetEntNo(1, 1);
  g.SetEntNo(1, 2);
  g.SetEntNo(2, 0);
  // The caller supplies the index within the kind: lines go on at 3 although a circle came
  // between, and only EntN counts across kinds.
  g.SetEntNo(1, 3);
  g.SetEntNo(1, 4);
  ASSERT_EQ(g.EntN, 6);
  ASSERT_EQ(g.EntNo.size(), 6u);
  const int expected[6][2] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {1, 3}, {1, 4}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(g.EntNo[i].yn, expected[i][0]);
    EXPECT_EQ(g.EntNo[i].no, expected[i][1]);
  }
}

TEST(State, SetEntAttrCopiesEveryPendingAttribute) {
  TJGdata g;
  // The seven values all differ, so two swapped fields could not go unnoticed.
  P::w_IPNo(g) = 7;
  P::w_LGrp(g) = 2;
  P::w_Lay(g) = 3;
  P::w_Col(g) = 4;
  P::w_Ltp(g) = 5;
  P::w_Wid(g) = 6;
  P::w_Attr(g) = 16;
  TJwwEntAttr a;
  g.SetEntAttr(a);
  EXPECT_EQ(a.IPNo, 7);
  EXPECT_EQ(a.LGrp, 2);
  EXPECT_EQ(a.Lay, 3);
  EXPECT_EQ(a.Col, 4);
  EXPECT_EQ(a.Ltp, 5);
  EXPECT_EQ(a.Wid, 6);
  EXPECT_EQ(a.Attr, 16);

  TJwwEntAttr b;
  // The destination is the first argument.
  g.CopyEntAttr(b, a);
  EXPECT_EQ(b.IPNo, 7);
  EXPECT_EQ(b.Attr, 16);
  // Copying an attribute set onto itself must leave it intact.
  g.CopyEntAttr(b, b);
  EXPECT_EQ(b.Wid, 6);
}

}  // namespace
}  // namespace gaibu
