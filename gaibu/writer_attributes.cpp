// Attribute commands: each writes its line only when the attribute changed since
// the last line written (or its force flag is set), so callers may repeat them
// before every entity.
#include <array>
#include <cstdint>
#include <string>

#include "gaibu/JwwGaibu.h"
#include "gaibu/drawing_rules.h"
#include "myfunc/MyFunc.h"

namespace gaibu {

namespace {

// Upper-case hexadecimal without leading zeros; a negative value shows the
// eight digits of its 32-bit two's complement.
std::u16string HexText(int v) {
  auto u = static_cast<std::uint32_t>(v);
  char16_t digits[8];
  int n = 0;
  do {
    digits[n++] = u"0123456789ABCDEF"[u & 0xFu];
    u >>= 4;
  } while (u != 0);
  std::u16string s;
  s.reserve(n);
  while (n > 0) s += digits[--n];
  return s;
}

// The 32-bit sum the host computes: wraps instead of overflowing.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::u16string KeyInt(const char16_t* key, int v) { return key + myfunc::IntToText(v); }

// The change tracking of one attribute: its line is due when the force flag is set
// or the value differs from the one written last. Then the value becomes the last
// written and the flag is cleared. True when the caller is to write the line.
template <class T>
bool LineDue(bool& force, T& last, const T& value) {
  if (!force && value == last) return false;
  last = value;
  force = false;
  return true;
}

struct DisplayColour {
  int number;
  int rgb;
};

// The host's numbered colours as shown on screen (r + g*256 + b*65536).
constexpr std::array<DisplayColour, 25> kDisplayColours{{
    {1, 12632064}, {2, 0},          {3, 49152},     {4, 49344},     {5, 12583104},
    {6, 16711680}, {7, 8421376},    {8, 8388863},   {9, 16744703},  {101, 0},
    {102, 255},    {103, 65280},    {104, 16711680}, {105, 65535},  {106, 16711935},
    {107, 16776960}, {108, 0},      {109, 8388800}, {110, 4227264}, {111, 33023},
    {112, 8437888}, {113, 16744448}, {114, 16728192}, {115, 12632256}, {116, 8421504},
}};

}  // namespace

void TJGdata::S_LGrp(int lgrp) {
  if (!LineDue(w_FlgLGrp, w_LGrp, lgrp)) return;
  PushLine(u"lg" + HexText(lgrp));
  // A layer number means nothing without its group: the host needs the layer
  // line again after every group line.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int lay) {
  if (LineDue(w_FlgLay, w_Lay, lay)) PushLine(u"ly" + HexText(lay));
}

void TJGdata::S_Col(int col, int mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!LineDue(w_FlgCol, w_Col, col)) return;
  PushLine(KeyInt(u"lc", col));
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int ltp, int mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  if (LineDue(w_FlgLtp, w_Ltp, ltp)) PushLine(KeyInt(u"lt", ltp));
}

void TJGdata::S_Wid(int wid) {
  if (!WidF) return;  // the host sent no width, so it expects none back
  if (wid == -1) wid = CurWid;
  if (wid < 0 || wid > 30000) wid = 0;
  if (LineDue(w_FlgWid, w_Wid, wid)) PushLine(KeyInt(u"lw", wid));
}

void TJGdata::S_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
  if (mode == 1) col = GetColorItems(col);
  CurrentStyleIfOutOfRange(*this, mjs, mw, mh, md, col);
  const bool freeSizeChanged =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeSizeChanged) return;
  if (mjs == 0) {
    std::u16string line = u"cn0";
    for (double v : {mw, mh, md, static_cast<double>(col)}) {
      line += u' ';
      line += myfunc::FloatToText(v);
    }
    PushLine(std::move(line));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  } else {
    PushLine(KeyInt(u"cn", mjs));
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int mbs) {
  if (mbs < 0 || mbs > 8) mbs = 0;
  if (LineDue(w_FlgMbs, w_Mbs, mbs)) PushLine(KeyInt(u"cc", mbs));
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& name = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
  // The quote ends the host's field splitting, so blanks in the name survive.
  if (LineDue(w_FlgFont, w_Font, name)) PushLine(u"cn\"$" + w_Font);
}

void TJGdata::S_PCol(int col, int mode) {
  if (mode == 1) col = GetColorItems(col);
  if (LineDue(w_FlgPCol, w_PtCol, col)) PushLine(KeyInt(u"pn", col));
}

void TJGdata::S_SCol(int col) {
  if (col < 0 || col > 16777215) col = 0;
  const bool same = !w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol;
  if (same) return;
  PushLine(KeyInt(u"lc10 ", col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int r, int g, int b) {
  auto channel = [](int c) { return (c < 0 || c > 255) ? 0 : c; };
  S_SCol(myfunc::MakeRGB(channel(r), channel(g), channel(b)));
}

void TJGdata::S_Attr(int att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) PushLine(u"z1");
  if (at2) PushLine(u"z2");
  if (at3) PushLine(u"z3");
  if (at4 && !at5) PushLine(u"z4");
  if (at5) PushLine(u"z5");
}

void TJGdata::S_Attr(int at1, int at2, int at3, int at4, int at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

int TJGdata::GetColorItems(int col) const {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return WrappingAdd(col, 91);
}

int TJGdata::GetLtypeItems(int ltp) const {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return WrappingAdd(ltp, 12);
}

int TJGdata::GetColorDisp(int col) const {
  for (const DisplayColour& c : kDisplayColours) {
    if (c.number == col) return c.rgb;
  }
  return 0;
}

}  // namespace gaibu
