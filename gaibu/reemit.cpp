// Re-emission of one held entity: its attributes, or the caller's overrides, through
// the change-tracked attribute commands, then its drawing command. So the lines
// written are exactly those the host would need to draw the record again.
#include <cstddef>

#include "gaibu/JwwGaibu.h"
#include "gaibu/tables.h"

namespace gaibu {

namespace {

// Layer group and layer are overridden by a value the host can hold (0..15); the
// other attributes by anything but -1.
int GroupOr(int a, int own) { return (a >= 0 && a <= 15) ? a : own; }
int ValueOr(int a, int own) { return a != -1 ? a : own; }

void Layers(TJGdata& g, const TJwwEntAttr& own, int a1, int a2) {
  g.S_LGrp(GroupOr(a1, own.LGrp));
  g.S_Lay(GroupOr(a2, own.Lay));
}

// Layer group, layer, colour, line type and width of a line, circle or arc.
void LineAttributes(TJGdata& g, const TJwwEntAttr& own, int a1, int a2, int a3, int a4,
                    int a5) {
  Layers(g, own, a1, a2);
  g.S_Col(ValueOr(a3, own.Col), 0);
  g.S_Ltp(ValueOr(a4, own.Ltp), 0);
  g.S_Wid(ValueOr(a5, own.Wid));
}

}  // namespace

void TJGdata::S_EntLine(int i, int a1, int a2, int a3, int a4, int a5) {
  const TJwwEntLine* e = Held(EntLine, EntLineN, i);
  if (e == nullptr) return;
  LineAttributes(*this, e->att, a1, a2, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
}

// The attributes come before "pl", so the host sees no attribute line (which
// would end its group) between the bracket and the first line.
void TJGdata::S_EntLine(int i, int j, int& cn, int a1, int a2, int a3, int a4, int a5) {
  const TJwwEntLine* e = Held(EntLine, EntLineN, i);
  if (e == nullptr) return;
  LineAttributes(*this, e->att, a1, a2, a3, a4, a5);
  if (e->CrvNo > 0 && e->CrvNo != cn) {
    S_PLineStart();
    cn = e->CrvNo;
  }
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);

  // The group goes on when the order list's next entry is a line of the same group.
  const long long next = static_cast<long long>(j) + 1;
  if (cn > 0 && next >= 0 && next < EntN && static_cast<std::size_t>(next) < EntNo.size()) {
    const TJwwEntNo& n = EntNo[static_cast<std::size_t>(next)];
    const TJwwEntLine* following = n.yn == kEntLine ? Held(EntLine, EntLineN, n.no) : nullptr;
    if (following != nullptr && following->CrvNo == cn) return;
  }
  if (cn > 0) S_PLineEnd();
  cn = 0;
}

void TJGdata::S_EntCircle(int i, int a1, int a2, int a3, int a4, int a5) {
  const TJwwEntCircle* e = Held(EntCirc, EntCircN, i);
  if (e == nullptr) return;
  LineAttributes(*this, e->att, a1, a2, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(int i, int a1, int a2, int a3, int a4, int a5) {
  const TJwwEntArc* e = Held(EntArc, EntArcN, i);
  if (e == nullptr) return;
  LineAttributes(*this, e->att, a1, a2, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

void TJGdata::S_EntTen(int i, int a1, int a2, int a3, int a5) {
  const TJwwEntPnt* e = Held(EntPnt, EntPntN, i);
  if (e == nullptr) return;
  Layers(*this, e->att, a1, a2);
  S_PCol(ValueOr(a3, e->att.Col), 0);
  S_Wid(ValueOr(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(int i, int a1, int a2, int a3, int a5) {
  const TJwwEntMark* e = Held(EntMark, EntMarkN, i);
  if (e == nullptr) return;
  Layers(*this, e->att, a1, a2);
  S_PCol(ValueOr(a3, e->att.Col), 0);
  S_Wid(ValueOr(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

namespace {

// A text's style: its own, or, when its colour is replaced, the free-size style
// with its own sizes, the only style whose colour a command line can give.
void TextStyle(TJGdata& g, const TJwwEntText& t, int col) {
  if (col == -1) {
    g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    g.S_Mjs(0, t.mw, t.mh, t.md, col, 0);
  }
}

}  // namespace

void TJGdata::S_EntText(int i, int a1, int a2, int a3, int a4) {
  const TJwwEntText* e = Held(EntText, EntTextN, i);
  if (e == nullptr) return;
  Layers(*this, e->att, a1, a2);
  TextStyle(*this, *e, a3);
  S_Mbs(ValueOr(a4, e->cc));
  S_Font(e->fo);
  S_Attr(e->att.Attr);
  S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

void TJGdata::S_EntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7) {
  const TJwwEntDim* e = Held(EntDim, EntDimN, i);
  if (e == nullptr) return;
  const TJwwEntLine& lin = e->lin;
  const TJwwEntText& txt = e->txt;
  Layers(*this, e->att, a1, a2);
  S_Col(ValueOr(a3, lin.att.Col), 0);
  S_Ltp(ValueOr(a4, lin.att.Ltp), 0);
  S_Wid(ValueOr(a5, lin.att.Wid));
  TextStyle(*this, txt, a6);
  S_Mbs(ValueOr(a7, txt.cc));
  S_Font(txt.fo);
  S_Attr(e->att.Attr);
  S_Dim(lin.x1, lin.y1, lin.x2, lin.y2, txt.x1, txt.y1, txt.x2, txt.y2, txt.st);
}

namespace {

// A solid's colour: its own RGB value when its colour number is 10, the caller's
// RGB value rgb when the override is 10, else a colour number.
template <class Solid>
void SolidColour(TJGdata& g, const Solid& e, int col, int rgb) {
  if (col == -1) {
    if (e.att.Col == 10) {
      g.S_SCol(e.Color);
    } else {
      g.S_Col(e.att.Col, 0);
    }
  } else if (col == 10) {
    g.S_SCol(rgb);
  } else {
    g.S_Col(col, 0);
  }
}

// A solid record through its drawing command, the command named by the caller:
// the polygons by their corners, the round solids by their eight values (the last
// one the code of a sector or segment, the inner radius of a ring).
template <class Command>
void Draw(TJGdata& g, Command draw, const TJwwEntSld2& e) {
  (g.*draw)(e.x1, e.y1, e.x2, e.y2);
}
template <class Command>
void Draw(TJGdata& g, Command draw, const TJwwEntSld3& e) {
  (g.*draw)(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}
template <class Command>
void Draw(TJGdata& g, Command draw, const TJwwEntSld4& e) {
  (g.*draw)(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}
template <class Command>
void Draw(TJGdata& g, Command draw, const TJwwEntSldC& e) {
  (g.*draw)(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}
template <class Command>
void Draw(TJGdata& g, Command draw, const TJwwEntSldD& e) {
  (g.*draw)(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

enum class Width { Written, None };

// Solid i of the table Table counted by Count: layer group, layer, colour, the
// width for the kinds that have one (a5), flags, then the drawing command Command.
template <auto Table, auto Count, auto Command, Width W>
void EntSolid(TJGdata& g, int i, int a1, int a2, int a3, int a4, int a5) {
  const auto* e = Held(g.*Table, g.*Count, i);
  if (e == nullptr) return;
  Layers(g, e->att, a1, a2);
  SolidColour(g, *e, a3, a4);
  if constexpr (W == Width::Written) g.S_Wid(ValueOr(a5, e->att.Wid));
  g.S_Attr(e->att.Attr);
  Draw(g, Command, *e);
}

// The kinds without a width take no a5.
constexpr int kNoWidth = -1;

}  // namespace

void TJGdata::S_EntSolid2(int i, int a1, int a2, int a3, int a4, int a5) {
  EntSolid<&TJGdata::EntSld2, &TJGdata::EntSld2N, &TJGdata::S_Solid2, Width::Written>(
      *this, i, a1, a2, a3, a4, a5);
}

void TJGdata::S_EntSolid3(int i, int a1, int a2, int a3, int a4) {
  EntSolid<&TJGdata::EntSld3, &TJGdata::EntSld3N, &TJGdata::S_Solid3, Width::None>(
      *this, i, a1, a2, a3, a4, kNoWidth);
}

void TJGdata::S_EntSolid4(int i, int a1, int a2, int a3, int a4) {
  EntSolid<&TJGdata::EntSld4, &TJGdata::EntSld4N, &TJGdata::S_Solid4, Width::None>(
      *this, i, a1, a2, a3, a4, kNoWidth);
}

void TJGdata::S_EntSolidC(int i, int a1, int a2, int a3, int a4) {
  EntSolid<&TJGdata::EntSldC, &TJGdata::EntSldCN, &TJGdata::S_SolidC, Width::None>(
      *this, i, a1, a2, a3, a4, kNoWidth);
}

void TJGdata::S_EntSolidD(int i, int a1, int a2, int a3, int a4, int a5) {
  EntSolid<&TJGdata::EntSldE, &TJGdata::EntSldEN, &TJGdata::S_SolidD, Width::Written>(
      *this, i, a1, a2, a3, a4, a5);
}

void TJGdata::S_EntSolidO(int i, int a1, int a2, int a3, int a4) {
  EntSolid<&TJGdata::EntSldO, &TJGdata::EntSldON, &TJGdata::S_SolidO, Width::None>(
      *this, i, a1, a2, a3, a4, kNoWidth);
}

void TJGdata::S_EntSolidG(int i, int a1, int a2, int a3, int a4) {
  EntSolid<&TJGdata::EntSldG, &TJGdata::EntSldGN, &TJGdata::S_SolidG, Width::None>(
      *this, i, a1, a2, a3, a4, kNoWidth);
}

}  // namespace gaibu
