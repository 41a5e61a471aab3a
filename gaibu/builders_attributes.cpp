// The builders' attribute setters: they set the pending attributes that the next
// records built take, as the attribute lines of the file do for the reader. They
// write nothing and touch no force flag.
#include "gaibu/JwwGaibu.h"
#include "gaibu/drawing_rules.h"
#include "myfunc/MyFunc.h"

namespace gaibu {

namespace {

int InRangeOrZero(int v, int lo, int hi) { return (v < lo || v > hi) ? 0 : v; }

}  // namespace

void TJGdata::A_LGrp(int lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int lay) { w_Lay = lay; }

void TJGdata::A_Col(int col, int mode) {
  if (mode == 1) col = GetColorItems(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int ltp, int mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int wid) {
  if (wid == -1) wid = CurWid;
  w_Wid = InRangeOrZero(wid, 0, 30000);
}

void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
  if (mode == 1) col = GetColorItems(col);
  CurrentStyleIfOutOfRange(*this, mjs, mw, mh, md, col);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int mbs) { w_Mbs = InRangeOrZero(mbs, 0, 8); }

void TJGdata::A_Font(const std::u16string& fnt) {
  w_Font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
}

void TJGdata::A_PCol(int col, int mode) {
  if (mode == 1) col = GetColorItems(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

// A solid colour already is a display colour (r + g*256 + b*65536), so it is its
// own display value, as A_SColRGB gives it; looking it up as a colour number would
// show black for nearly every solid colour.
void TJGdata::A_SCol(int col) {
  col = InRangeOrZero(col, 0, 16777215);
  w_SlCol = col;
  aSCol = col;
}

void TJGdata::A_SColRGB(int r, int g, int b) {
  const int rgb = myfunc::MakeRGB(InRangeOrZero(r, 0, 255), InRangeOrZero(g, 0, 255),
                                  InRangeOrZero(b, 0, 255));
  w_SlCol = rgb;
  aSCol = rgb;
}

// "z4" and "z5" exclude each other on the host's side, "z5" winning.
void TJGdata::A_Attr(int att) {
  int bits = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) bits |= 8;
  w_Attr = bits;
}

}  // namespace gaibu
