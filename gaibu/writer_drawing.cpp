// Drawing commands: one command line per entity (three for a dimension), numbers
// written unchanged; degenerate entities are dropped because the host would draw
// nothing sensible for them.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "gaibu/JwwGaibu.h"
#include "gaibu/drawing_rules.h"
#include "myfunc/MyFunc.h"
#include "myfunc/float_text.h"

namespace gaibu {

namespace {

// One command line: the keyword, the numbers (each after one blank; the first
// without one when there is no keyword), then the tail texts. Built at its exact
// size, as a large drawing holds a million of these lines.
std::u16string NumberLine(std::u16string_view key, std::initializer_list<double> xs,
                          std::u16string_view tail1 = {}, std::u16string_view tail2 = {}) {
  std::array<myfunc::detail::FloatText, 8> texts;
  std::size_t size = key.size() + tail1.size() + tail2.size();
  std::size_t n = 0;
  for (double x : xs) {
    if (n == texts.size()) break;
    myfunc::detail::WriteFloatText(x, texts[n]);
    size += texts[n].size + 1;
    ++n;
  }
  std::u16string line;
  line.reserve(size);
  line += key;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 || !key.empty()) line += u' ';
    line.append(texts[i].data, texts[i].size);
  }
  line += tail1;
  line += tail2;
  return line;
}

std::u16string SegmentLine(double x1, double y1, double x2, double y2) {
  return NumberLine({}, {x1, y1, x2, y2});
}

// A line of numbers and a final integer code.
std::u16string CodedLine(std::u16string_view key, std::initializer_list<double> xs, int cod) {
  return NumberLine(key, xs, u" ", myfunc::IntToText(cod));
}

// The text line: keyword, four numbers, a blank, a double quote and the text as
// given. The host takes everything after the quote, blanks included, as the text.
std::u16string TextLine(std::u16string_view key, double x1, double y1, double x2, double y2,
                        const std::u16string& m) {
  return NumberLine(key, {x1, y1, x2, y2}, u" \"", m);
}

const char16_t* TextKeyword(int no) {
  static constexpr const char16_t* kKeys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                               u"cp", u"ct", u"ck", u"cz", u"c2"};
  return (no >= 1 && no <= 9) ? kKeys[no] : kKeys[0];
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (CoincideForWriting(x1, y1, x2, y2)) return;
  PushLine(SegmentLine(x1, y1, x2, y2));
}

void TJGdata::S_PLineStart() { PushLine(u"pl"); }

void TJGdata::S_PLineEnd() { PushLine(u"#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  // As with the command lines, the count decides where the segment goes.
  const std::size_t n = t_PLineN <= 0 ? 0 : static_cast<std::size_t>(t_PLineN);
  if (n < t_PLine.size()) t_PLine.resize(n);
  t_PLine.push_back(TJwwPLine{px1, py1, px2, py2});
  t_PLineN = static_cast<int>(t_PLine.size());
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

void TJGdata::S_PLine() {
  const std::size_t n =
      t_PLineN <= 0 ? 0 : std::min(static_cast<std::size_t>(t_PLineN), t_PLine.size());
  if (n == 0) return;
  if (n == 1) {
    const TJwwPLine& p = t_PLine[0];
    S_Line(p.x1, p.y1, p.x2, p.y2);
    return;
  }
  S_PLineStart();
  for (std::size_t i = 0; i < n; ++i) {
    const TJwwPLine& p = t_PLine[i];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) { PushLine(NumberLine(u"pt", {x, y})); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
  PushLine(CodedLine(u"pt", {x, y, MarkSize(bai), ang}, MarkCode(cod)));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (AtMostTol(r)) return;
  PushLine(NumberLine(u"ci", {x, y, r}));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (ArcRefused(r, h)) return;
  PushLine(NumberLine(u"ci", {x, y, r, sa, ea, h, ka}));
}

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  if (NearZero(x2) && NearZero(y2)) return;
  if (myfunc::StripBlanks(m).empty()) return;
  PushLine(TextLine(TextKeyword(no), x1, y1, x2, y2, m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (CoincideForWriting(lx1, ly1, lx2, ly2)) return;
  if (NearZero(tx2) && NearZero(ty2)) return;
  const bool computed = myfunc::StripBlanks(m).empty();
  const std::u16string text =
      computed ? myfunc::FloatToText(DimLength(lx1, ly1, lx2, ly2)) : std::u16string();
  PushLine(u"msg");
  PushLine(SegmentLine(lx1, ly1, lx2, ly2));
  PushLine(TextLine(u"cs", tx1, ty1, tx2, ty2, computed ? text : m));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (CoincideForWriting(x1, y1, x2, y2)) return;
  PushLine(NumberLine(u"sl", {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (CoincideForWriting(x1, y1, x2, y2) || CoincideForWriting(x1, y1, x3, y3) || CoincideForWriting(x2, y2, x3, y3)) return;
  PushLine(NumberLine(u"sl", {x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
  ReduceFourCorners(x1, y1, x2, y2, x3, y3, x4, y4,
                    [this](auto... corners) { S_Solid3(corners...); },
                    [&] { PushLine(NumberLine(u"sl", {x1, y1, x2, y2, x3, y3, x4, y4})); });
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
  if (ArcRefused(r, h)) return;
  if (!SectorCodeValid(cod)) return;
  PushLine(CodedLine(u"sc", {x, y, r, h, ka, sa, da}, cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
  if (ArcRefused(r, h)) return;
  if (!SegmentCodeValid(cod)) return;
  PushLine(CodedLine(u"se", {x, y, r, h, ka, sa, da}, cod));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingRefused(r, h, ri)) return;
  PushLine(NumberLine(u"so", {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingRefused(r, h, ri)) return;
  PushLine(NumberLine(u"sg", {x, y, r, h, ka, sa, da, ri}));
}

}  // namespace gaibu
