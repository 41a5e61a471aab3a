#include <cmath>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/reader_fields.h"
#include "gaibu/tables.h"

namespace gaibu {

namespace {

struct Corner {
  double x, y;
};

// Corners of a solid read from a file coincide within 1e-12 on both axes: the
// host's solids repeat corners to draw a triangle or a band as a four-corner
// solid, and only such repeats are to be reduced. Finer than the rule of the
// writer and the builders (kWritingTolerance, drawing_rules.h), which refuses
// degenerate input.
constexpr double kReadCornerTolerance = 1e-12;

bool CoincideAsRead(Corner p, Corner q) {
  return std::fabs(p.x - q.x) <= kReadCornerTolerance &&
         std::fabs(p.y - q.y) <= kReadCornerTolerance;
}

// What each row stores, for the sizing pass: a record of its kind; while a dimension
// is pending the "cs" text completes it and four numbers are its line, no record;
// every record but a line ends the pending dimension.
constexpr RowCount Stores(int kind) { return {kind, kind, Dimension::End}; }

}  // namespace

struct TJGdataAccess::EntityRows::Rows {
  using Fields = LineFields;

  static Corner CornerAt(const Fields& f, int k) { return {f.F(2 * k - 1), f.F(2 * k)}; }

  static void EndEntity(TJGdata& g) {
    g.w_Attr = g.w_IPNo = 0;
    g.w_CrvFl = g.w_DimFl = false;
  }

  static void Circle(TJGdata& g, const Fields& f) {
    auto& e = AppendEntity(g, kEntCirc, g.EntCirc, g.EntCircN);
    e.cx = f.F(1);
    e.cy = f.F(2);
    e.cr = f.F(3);
    EndEntity(g);
  }
  static void Arc(TJGdata& g, const Fields& f) {
    auto& e = AppendEntity(g, kEntArc, g.EntArc, g.EntArcN);
    e.cx = f.F(1);
    e.cy = f.F(2);
    e.cr = f.F(3);
    e.sa = f.F(4);
    e.ea = f.F(5);
    e.he = f.F(6);
    e.ka = f.F(7);
    EndEntity(g);
  }

  static void FillText(const TJGdata& g, TJwwEntText& t, int no, const Fields& f) {
    t.no = no;
    TJGdataAccess::SetTextStyle(g, t);
    t.x1 = f.F(1);
    t.y1 = f.F(2);
    t.x2 = f.F(3);
    t.y2 = f.F(4);
    t.st = f.Text(5);
  }
  template <int No>
  static void Text(TJGdata& g, const Fields& f) {
    if (No == 2 && g.w_DimFl) return Dim(g, f);
    auto& e = AppendEntity(g, kEntText, g.EntText, g.EntTextN);
    FillText(g, e, No, f);
    EndEntity(g);
  }
  // The "cs" text that completes a pending dimension, with the last dimension line
  // read (an earlier dimension's when none followed "msg").
  static void Dim(TJGdata& g, const Fields& f) {
    auto& e = AppendEntity(g, kEntDim, g.EntDim, g.EntDimN);
    e.lin = g.EntSunLine;
    e.lin.CrvNo = 0;
    g.SetEntAttr(e.txt.att);
    FillText(g, e.txt, 2, f);
    EndEntity(g);
  }

  static void Point(TJGdata& g, const Fields& f) {
    auto& e = AppendEntity(g, kEntPnt, g.EntPnt, g.EntPntN);
    e.att.Col = g.w_PtCol;
    e.px = f.F(1);
    e.py = f.F(2);
    EndEntity(g);
  }
  static void Mark(TJGdata& g, const Fields& f) {
    auto& e = AppendEntity(g, kEntMark, g.EntMark, g.EntMarkN);
    e.att.Col = g.w_PtCol;
    e.px = f.F(1);
    e.py = f.F(2);
    e.bai = f.F(3);
    e.ang = f.F(4);
    e.cod = f.I(5);
    EndEntity(g);
  }
  static void Block(TJGdata& g, const Fields& f) {
    auto& e = AppendEntity(g, kEntBlk, g.EntBlk, g.EntBlkN);
    e.px = f.F(1);
    e.py = f.F(2);
    e.nam = f.Text(3);
    EndEntity(g);
  }

  static void Solid2(TJGdata& g, Corner p1, Corner p2) {
    auto& e = AppendEntity(g, kEntSld2, g.EntSld2, g.EntSld2N);
    e.Color = g.w_SlCol;
    e.x1 = p1.x, e.y1 = p1.y, e.x2 = p2.x, e.y2 = p2.y;
  }
  static void Solid3(TJGdata& g, Corner p1, Corner p2, Corner p3) {
    auto& e = AppendEntity(g, kEntSld3, g.EntSld3, g.EntSld3N);
    e.Color = g.w_SlCol;
    e.x1 = p1.x, e.y1 = p1.y, e.x2 = p2.x, e.y2 = p2.y, e.x3 = p3.x, e.y3 = p3.y;
  }
  static void Solid4(TJGdata& g, Corner p1, Corner p2, Corner p3, Corner p4) {
    auto& e = AppendEntity(g, kEntSld4, g.EntSld4, g.EntSld4N);
    e.Color = g.w_SlCol;
    e.x1 = p1.x, e.y1 = p1.y, e.x2 = p2.x, e.y2 = p2.y;
    e.x3 = p3.x, e.y3 = p3.y, e.x4 = p4.x, e.y4 = p4.y;
  }
  static void SolidOf2(TJGdata& g, const Fields& f) {
    Solid2(g, CornerAt(f, 1), CornerAt(f, 2));
    EndEntity(g);
  }
  static void SolidOf3(TJGdata& g, const Fields& f) {
    Corner p1 = CornerAt(f, 1), p2 = CornerAt(f, 2), p3 = CornerAt(f, 3);
    if (CoincideAsRead(p1, p2)) {
      Solid2(g, p1, p3);
    } else if (CoincideAsRead(p2, p3)) {
      Solid2(g, p1, p2);
    } else {
      Solid3(g, p1, p2, p3);
    }
    EndEntity(g);
  }
  static void SolidOf4(TJGdata& g, const Fields& f) {
    Corner p1 = CornerAt(f, 1), p2 = CornerAt(f, 2), p3 = CornerAt(f, 3), p4 = CornerAt(f, 4);
    bool c12 = CoincideAsRead(p1, p2), c23 = CoincideAsRead(p2, p3);
    bool c34 = CoincideAsRead(p3, p4);
    if (c12 && CoincideAsRead(p1, p3)) {
      Solid2(g, p1, p4);
    } else if (c23 && CoincideAsRead(p2, p4)) {
      Solid2(g, p1, p2);
    } else if (c12 && c34) {
      Solid2(g, p1, p3);
    } else if (CoincideAsRead(p4, p1) || CoincideAsRead(p4, p2) || c34) {
      Solid3(g, p1, p2, p3);
    } else if (CoincideAsRead(p3, p1) || c23) {
      Solid3(g, p1, p2, p4);
    } else if (c12) {
      Solid3(g, p1, p3, p4);
    } else {
      Solid4(g, p1, p2, p3, p4);
    }
    EndEntity(g);
  }

  // The last field of a round solid: the code of a sector or segment, the inner
  // radius of a ring or ring sector.
  static void FillLast(TJwwEntSldC& e, const Fields& f) { e.fl = f.I(8); }
  static void FillLast(TJwwEntSldD& e, const Fields& f) { e.ri = f.F(8); }

  // A solid of a circle or an ellipse ("sc", "se", "so", "sg"): kind Kind in the
  // table Table counted by Count.
  template <int Kind, auto Table, auto Count>
  static void RoundSolid(TJGdata& g, const Fields& f) {
    auto& e = AppendEntity(g, Kind, g.*Table, g.*Count);
    e.Color = g.w_SlCol;
    e.cx = f.F(1);
    e.cy = f.F(2);
    e.cr = f.F(3);
    e.he = f.F(4);
    e.ka = f.F(5);
    e.sa = f.F(6);
    e.da = f.F(7);
    FillLast(e, f);
    EndEntity(g);
  }

  static void FillLine(TJwwEntLine& l, const Fields& f) {
    l.x1 = f.F(0);
    l.y1 = f.F(1);
    l.x2 = f.F(2);
    l.y2 = f.F(3);
  }
  // Four numbers: a line, or, while a dimension is pending, its dimension line (kept
  // until the "cs" text; a later one replaces it). Polyline and dimension state stay.
  static void Line(TJGdata& g, const Fields& f) {
    if (g.w_DimFl) {
      g.SetEntAttr(g.EntSunLine.att);
      g.EntSunLine.CrvNo = 0;
      FillLine(g.EntSunLine, f);
    } else {
      auto& e = AppendEntity(g, kEntLine, g.EntLine, g.EntLineN);
      e.CrvNo = g.w_CrvFl ? g.w_CrvNo : 0;
      FillLine(e, f);
    }
    g.w_Attr = g.w_IPNo = 0;
  }

  using Row = ReadRow<Fields>;
  static constexpr KeyTest kExact = KeyTest::Exact;

  static constexpr Row kRows[] = {
      {u"ci", kExact, 4, 4, Circle, Stores(kEntCirc)},
      {u"ci", kExact, 8, kAnyN, Arc, Stores(kEntArc)},
      {u"ch", kExact, 6, kAnyN, Text<0>, Stores(kEntText)},
      {u"cv", kExact, 6, kAnyN, Text<1>, Stores(kEntText)},
      {u"cs", kExact, 6, kAnyN, Text<2>, {kEntText, kEntDim, Dimension::End}},
      {u"cr", kExact, 6, kAnyN, Text<3>, Stores(kEntText)},
      {u"co", kExact, 6, kAnyN, Text<4>, Stores(kEntText)},
      {u"cp", kExact, 6, kAnyN, Text<5>, Stores(kEntText)},
      {u"ct", kExact, 6, kAnyN, Text<6>, Stores(kEntText)},
      {u"ck", kExact, 6, kAnyN, Text<7>, Stores(kEntText)},
      {u"cz", kExact, 6, kAnyN, Text<8>, Stores(kEntText)},
      {u"c2", kExact, 6, kAnyN, Text<9>, Stores(kEntText)},
      {u"pt", kExact, 3, 3, Point, Stores(kEntPnt)},
      {u"pt", kExact, 6, kAnyN, Mark, Stores(kEntMark)},
      {u"BL", kExact, 4, kAnyN, Block, Stores(kEntBlk)},
      // A solid whose corners coincide is stored in a smaller table than its row
      // says; that table then grows as it goes.
      {u"sl", kExact, 5, 5, SolidOf2, Stores(kEntSld2)},
      {u"sl", kExact, 7, 7, SolidOf3, Stores(kEntSld3)},
      {u"sl", kExact, 9, kAnyN, SolidOf4, Stores(kEntSld4)},
      {u"sc", kExact, 9, kAnyN, RoundSolid<kEntSldC, &TJGdata::EntSldC, &TJGdata::EntSldCN>,
       Stores(kEntSldC)},
      {u"se", kExact, 9, kAnyN, RoundSolid<kEntSldE, &TJGdata::EntSldE, &TJGdata::EntSldEN>,
       Stores(kEntSldE)},
      {u"so", kExact, 9, kAnyN, RoundSolid<kEntSldO, &TJGdata::EntSldO, &TJGdata::EntSldON>,
       Stores(kEntSldO)},
      {u"sg", kExact, 9, kAnyN, RoundSolid<kEntSldG, &TJGdata::EntSldG, &TJGdata::EntSldGN>,
       Stores(kEntSldG)},
      {u"", KeyTest::Any, 4, 4, Line, {kEntLine, 0, Dimension::Keep}},
  };
  static constexpr RowIndex<std::size(kRows)> kIndex{kRows};
};

const ReadRow<LineFields>* TJGdataAccess::EntityRows::Apply(TJGdata& g, const LineFields& f) {
  return ApplyFirstRow(Rows::kRows, Rows::kIndex, g, f);
}

const ReadRow<LineFields>* TJGdataAccess::EntityRows::First(const LineShape& f) {
  return FirstRow(Rows::kRows, Rows::kIndex, f);
}

std::span<const ReadRow<LineFields>> TJGdataAccess::EntityRows::All() { return Rows::kRows; }

void TJGdataAccess::EntityRows::AppendForms(std::u16string_view key, bool keyless,
                                            std::vector<FieldCountRange>& forms) {
  gaibu::AppendForms(Rows::kRows, key, keyless, forms);
}

}  // namespace gaibu
