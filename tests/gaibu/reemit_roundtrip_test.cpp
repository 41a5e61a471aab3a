// A host file holding every kind of entity, read, written back by the re-emission
// and read again, gives the same entities with the attributes each kind carries.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "platform/codepage.h"
#include "support/test_support.h"

namespace gaibu {
namespace {

std::string ReadFixture(const char* name) {
  return test_support::ReadBytes(std::filesystem::path(K482_TEST_DATA) / name);
}

class Describer {
 public:
  Describer& Num(double v) {
    char buf[32];
    text_ += ' ';
    text_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
  }
  Describer& Text(const std::u16string& s) {
    text_ += " \"" + platform::Utf16ToUtf8(s) + '"';
    return *this;
  }
  Describer& Layers(const TJwwEntAttr& a) { return Num(a.LGrp).Num(a.Lay).Num(a.Attr); }
  Describer& LineAttrs(const TJwwEntAttr& a) { return Num(a.Col).Num(a.Ltp).Num(a.Wid); }
  Describer& Style(const TJwwEntText& t) {
    return Num(t.no).Num(t.cc).Num(t.cn).Num(t.mw).Num(t.mh).Num(t.md).Num(t.att.Col).Text(t.fo);
  }
  Describer& TextAt(const TJwwEntText& t) { return Num(t.x1).Num(t.y1).Num(t.x2).Num(t.y2).Text(t.st); }
  // A solid's value counts only when its colour number says it is in force.
  template <class Solid>
  Describer& SolidColour(const Solid& s) {
    return Num(s.att.Col).Num(s.att.Col == 10 ? s.Color : -1);
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// Each entity with what the re-emission writes for its kind: layer group, layer and
// flags always; colour, line type and width of lines, circles, arcs and the
// dimension's line; the point colour and width of points; the style of texts; the
// colour (and width of bands and segments) of solids. Blocks are never written.
std::vector<std::string> Describe(const TJGdata& g) {
  std::vector<std::string> out;
  for (const TJwwEntNo& e : g.EntNo) {
    Describer d;
    d.Num(e.yn);
    switch (e.yn) {
      case kEntLine: {
        const auto& r = g.EntLine[e.no];
        d.Layers(r.att).LineAttrs(r.att).Num(r.CrvNo).Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2);
        break;
      }
      case kEntCirc: {
        const auto& r = g.EntCirc[e.no];
        d.Layers(r.att).LineAttrs(r.att).Num(r.cx).Num(r.cy).Num(r.cr);
        break;
      }
      case kEntArc: {
        const auto& r = g.EntArc[e.no];
        d.Layers(r.att).LineAttrs(r.att).Num(r.cx).Num(r.cy).Num(r.cr).Num(r.sa).Num(r.ea);
        d.Num(r.he).Num(r.ka);
        break;
      }
      case kEntText: {
        const auto& r = g.EntText[e.no];
        d.Layers(r.att).Style(r).TextAt(r);
        break;
      }
      case kEntPnt: {
        const auto& r = g.EntPnt[e.no];
        d.Layers(r.att).Num(r.att.Col).Num(r.att.Wid).Num(r.px).Num(r.py);
        break;
      }
      case kEntMark: {
        const auto& r = g.EntMark[e.no];
        d.Layers(r.att).Num(r.att.Col).Num(r.att.Wid).Num(r.px).Num(r.py).Num(r.bai).Num(r.ang);
        d.Num(r.cod);
        break;
      }
      case kEntDim: {
        const auto& r = g.EntDim[e.no];
        d.Layers(r.att).LineAttrs(r.lin.att).Num(r.lin.x1).Num(r.lin.y1).Num(r.lin.x2);
        d.Num(r.lin.y2).Style(r.txt).TextAt(r.txt);
        break;
      }
      case kEntBlk:
        continue;
      case kEntSld2: {
        const auto& r = g.EntSld2[e.no];
        d.Layers(r.att).SolidColour(r).Num(r.att.Wid).Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2);
        break;
      }
      case kEntSld3: {
        const auto& r = g.EntSld3[e.no];
        d.Layers(r.att).SolidColour(r).Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2).Num(r.x3);
        d.Num(r.y3);
        break;
      }
      case kEntSld4: {
        const auto& r = g.EntSld4[e.no];
        d.Layers(r.att).SolidColour(r).Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2).Num(r.x3);
        d.Num(r.y3).Num(r.x4).Num(r.y4);
        break;
      }
      case kEntSldC:
      case kEntSldE: {
        const auto& r = e.yn == kEntSldC ? g.EntSldC[e.no] : g.EntSldE[e.no];
        d.Layers(r.att).SolidColour(r).Num(e.yn == kEntSldE ? r.att.Wid : -1).Num(r.cx);
        d.Num(r.cy).Num(r.cr).Num(r.he).Num(r.ka).Num(r.sa).Num(r.da).Num(r.fl);
        break;
      }
      default: {
        const auto& r = e.yn == kEntSldO ? g.EntSldO[e.no] : g.EntSldG[e.no];
        d.Layers(r.att).SolidColour(r).Num(r.cx).Num(r.cy).Num(r.cr).Num(r.he).Num(r.ka);
        d.Num(r.sa).Num(r.da).Num(r.ri);
        break;
      }
    }
    out.push_back(d.Take());
  }
  return out;
}

// The host reads the output with its own text styles, which are no part of it.
std::string AsHostFile(const std::string& original, const TJGdata& written) {
  std::string text = "\xEF\xBB\xBF";
  std::size_t at = 0;
  while ((at = original.find("\r\nhc", at)) != std::string::npos) {
    at += 2;
    text += original.substr(at, original.find("\r\n", at) + 2 - at);
  }
  for (int i = 0; i < written.t_MemN; ++i) text += platform::Utf16ToUtf8(written.t_Mem[i]) + "\r\n";
  return text;
}

TEST(ReemitRoundTrip, EveryKindReadsBackTheSame) {
  const std::string original = ReadFixture("every_kind.txt");
  TJGdata first;
  first.ReadTempText(original);
  ASSERT_EQ(first.EntN, 22);
  // The fixture's only polyline group stands last, where S_EntAllp writes groups,
  // so the order is kept as well.
  first.S_Init();
  first.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  TJGdata second;
  second.ReadTempText(AsHostFile(original, first));

  const std::vector<std::string> before = Describe(first), after = Describe(second);
  EXPECT_EQ(before.size(), 21u);
  EXPECT_EQ(after, before);
  EXPECT_EQ(second.CurLGrp, first.CurLGrp);
  EXPECT_EQ(second.CurLay, first.CurLay);
  EXPECT_TRUE(second.WidF);
}

}  // namespace
}  // namespace gaibu
