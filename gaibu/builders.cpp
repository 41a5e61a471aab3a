// The entity builders: records added from code, with the pending attributes or
// with attributes of the caller's, refused by the same rules as the drawing
// commands so that whatever is built can be written back.
#include <cstddef>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"
#include "gaibu/drawing_rules.h"
#include "gaibu/tables.h"
#include "myfunc/MyFunc.h"

namespace gaibu {

namespace {

// The form with attributes: build as usual, then give the new record at. A refused
// call leaves the table as it was and at unused.
template <class T, class Build>
void StoreWith(std::vector<T>& table, const TJwwEntAttr& at, Build build) {
  const std::size_t before = table.size();
  build();
  if (table.size() > before) table.back().att = at;
}

template <class T>
T& AppendSolid(TJGdata& g, int kind, std::vector<T>& table, int& count, int colour) {
  auto& e = AppendEntity(g, kind, table, count);
  e.Color = colour;
  return e;
}

// The last value of a round solid: the code of a sector or segment, the inner
// radius of a ring or ring sector.
void SetLast(TJwwEntSldC& e, int cod) { e.fl = cod; }
void SetLast(TJwwEntSldD& e, double ri) { e.ri = ri; }

// A solid of a circle or an ellipse ("sc", "se", "so", "sg"): kind Kind in the table
// Table counted by Count, as the reader stores them.
template <int Kind, auto Table, auto Count, class Last>
void BuildRound(TJGdata& g, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, Last last) {
  auto& e = AppendSolid(g, Kind, g.*Table, g.*Count, TJGdataAccess::w_SlCol(g));
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  SetLast(e, last);
}

}  // namespace

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (CoincideForWriting(ax1, ay1, ax2, ay2)) return;
  auto& e = AppendEntity(*this, kEntLine, EntLine, EntLineN);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  StoreWith(EntLine, at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(double ax, double ay) {
  auto& e = AppendEntity(*this, kEntPnt, EntPnt, EntPntN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  StoreWith(EntPnt, at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
  auto& e = AppendEntity(*this, kEntMark, EntMark, EntMarkN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = MarkSize(abai);
  e.ang = aang;
  e.cod = MarkCode(acod);
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     int acod) {
  StoreWith(EntMark, at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (AtMostTol(ar)) return;
  auto& e = AppendEntity(*this, kEntCirc, EntCirc, EntCircN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  StoreWith(EntCirc, at, [&] { A_Circle(ax, ay, ar); });
}

// Unlike the drawing command, which refuses a flat arc, the builder makes it round.
void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (AtMostTol(ar)) return;
  auto& e = AppendEntity(*this, kEntArc, EntArc, EntArcN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = NearZero(ah) ? 1 : ah;
  e.ka = aka;
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa,
                    double aea, double ah, double aka) {
  StoreWith(EntArc, at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  if (NearZero(ax2) && NearZero(ay2)) return;
  if (myfunc::StripBlanks(am).empty()) return;
  auto& e = AppendEntity(*this, kEntText, EntText, EntTextN);
  e.no = (ano < 0 || ano > 9) ? 0 : ano;
  TJGdataAccess::SetTextStyle(*this, e);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = am;
}

void TJGdata::A_Text(const TJwwEntAttr& at, int ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  StoreWith(EntText, at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (CoincideForWriting(lx1, ly1, lx2, ly2)) return;
  if (NearZero(tx2) && NearZero(ty2)) return;
  std::u16string s = myfunc::StripBlanks(m).empty()
                         ? myfunc::FloatToText(DimLength(lx1, ly1, lx2, ly2))
                         : m;
  auto& e = AppendEntity(*this, kEntDim, EntDim, EntDimN);
  SetEntAttr(e.lin.att);
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  e.txt.no = 2;
  TJGdataAccess::SetTextStyle(*this, e.txt);
  e.txt.x1 = tx1;
  e.txt.y1 = ty1;
  e.txt.x2 = tx2;
  e.txt.y2 = ty2;
  e.txt.st = std::move(s);
}

// The value text keeps its style's colour: the host draws a numbered style in
// that style's colour whatever the dimension's own colour is.
void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  const std::size_t before = EntDim.size();
  A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
  if (EntDim.size() == before) return;
  TJwwEntDim& e = EntDim.back();
  e.att = e.lin.att = e.txt.att = at;
  if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = Mojisyu[e.txt.cn].MjsC;
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (CoincideForWriting(ax1, ay1, ax2, ay2)) return;
  auto& e = AppendSolid(*this, kEntSld2, EntSld2, EntSld2N, w_SlCol);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  StoreWith(EntSld2, at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (CoincideForWriting(ax1, ay1, ax2, ay2) || CoincideForWriting(ax1, ay1, ax3, ay3) ||
      CoincideForWriting(ax2, ay2, ax3, ay3)) {
    return;
  }
  auto& e = AppendSolid(*this, kEntSld3, EntSld3, EntSld3N, w_SlCol);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  StoreWith(EntSld3, at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// The same reductions as the drawing command.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  ReduceFourCorners(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4,
                    [this](auto... corners) { A_Solid3(corners...); },
                    [&] {
                      auto& e = AppendSolid(*this, kEntSld4, EntSld4, EntSld4N, w_SlCol);
                      e.x1 = ax1;
                      e.y1 = ay1;
                      e.x2 = ax2;
                      e.y2 = ay2;
                      e.x3 = ax3;
                      e.y3 = ay3;
                      e.x4 = ax4;
                      e.y4 = ay4;
                    });
}

// at goes to whichever solid the call stored: the quadrilateral or the triangle it
// was reduced to.
void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  StoreWith(EntSld3, at, [&] {
    StoreWith(EntSld4, at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
  });
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
  if (ArcRefused(ar, ah) || !SectorCodeValid(acod)) return;
  BuildRound<kEntSldC, &TJGdata::EntSldC, &TJGdata::EntSldCN>(*this, ax, ay, ar, ah, aka, asa,
                                                              ada, acod);
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int acod) {
  StoreWith(EntSldC, at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
  if (ArcRefused(ar, ah) || !SegmentCodeValid(acod)) return;
  BuildRound<kEntSldE, &TJGdata::EntSldE, &TJGdata::EntSldEN>(*this, ax, ay, ar, ah, aka, asa,
                                                              ada, acod);
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int acod) {
  StoreWith(EntSldE, at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingRefused(ar, ah, ari)) return;
  BuildRound<kEntSldO, &TJGdata::EntSldO, &TJGdata::EntSldON>(*this, ax, ay, ar, ah, aka, asa,
                                                              ada, ari);
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  StoreWith(EntSldO, at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingRefused(ar, ah, ari)) return;
  BuildRound<kEntSldG, &TJGdata::EntSldG, &TJGdata::EntSldGN>(*this, ax, ay, ar, ah, aka, asa,
                                                              ada, ari);
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  StoreWith(EntSldG, at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}

}  // namespace gaibu
