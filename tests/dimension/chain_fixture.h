// The chain's host state, its drawing as the host reads it back, and the single
// runs it is compared with, for the chain's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dim_fixture.h"
#include "dimension/chain.h"
#include "myfunc/MyFunc.h"

namespace dim_test {

using dimension::ChainSettings;
using dimension::DimPoints;
using dimension::Point;
using Lines_t = std::vector<std::string>;

// The host's state before a chain: the header of DimTest, and the chain's points
// as the host announces them: hp1 the first measured point, hp2 the position,
// hp3, hp4, ... the further measured points.
inline void Announce(gaibu::TJGdata& g, const std::vector<Point>& measured, Point position) {
  for (auto& p : g.IPoints) p = {};
  g.IPoints[1] = {true, measured[0].x, measured[0].y, 0};
  g.IPoints[2] = {true, position.x, position.y, 0};
  for (std::size_t j = 1; j < measured.size(); ++j)
    g.IPoints[j + 2] = {true, measured[j].x, measured[j].y, 0};
}

inline std::string Num(double v) { return platform::Utf16ToUtf8(myfunc::FloatToText(v)); }

inline std::string Att(const gaibu::TJwwEntAttr& a) {
  std::string out = "[";
  for (int v : {a.LGrp, a.Lay, a.Col, a.Ltp}) out.append(std::to_string(v)).append(" ");
  return out.append(std::to_string(a.Attr)).append("]");
}

inline std::string LineText(const gaibu::TJwwEntLine& l) {
  return "line " + Att(l.att) + " " + Num(l.x1) + " " + Num(l.y1) + " " + Num(l.x2) + " " + Num(l.y2);
}

inline std::string TextText(const gaibu::TJwwEntText& t) {
  return "text " + Att(t.att) + " cn" + std::to_string(t.cn) + " " + Num(t.mw) + " " + Num(t.mh) +
         " " + Num(t.md) + " " + Num(t.x1) + " " + Num(t.y1) + " " + Num(t.x2) + " " + Num(t.y2) +
         " " + platform::Utf16ToUtf8(t.st);
}

// What the host draws from the command lines in g's output buffer: each entity, in
// the order drawn, with its attributes and numbers, whatever attribute lines the
// writer left out as unchanged.
inline Lines_t Drawing(const gaibu::TJGdata& written) {
  std::u16string text;
  for (int i = 0; i < written.t_MemN; ++i) text += written.t_Mem[i] + u"\r\n";
  gaibu::TJGdata read;
  EXPECT_TRUE(read.ReadTempText("\xEF\xBB\xBF" + platform::Utf16ToUtf8(text)));
  Lines_t out;
  for (int i = 0; i < read.EntN; ++i) {
    const gaibu::TJwwEntNo& e = read.EntNo[static_cast<std::size_t>(i)];
    const auto n = static_cast<std::size_t>(e.no);
    switch (e.yn) {
      case gaibu::kEntLine:
        out.push_back(LineText(read.EntLine[n]));
        break;
      case gaibu::kEntText:
        out.push_back(TextText(read.EntText[n]));
        break;
      case gaibu::kEntMark: {
        const gaibu::TJwwEntMark& m = read.EntMark[n];
        out.push_back("mark " + Att(m.att) + " " + Num(m.px) + " " + Num(m.py) + " " + Num(m.bai) +
                      " " + Num(m.ang) + " " + std::to_string(m.cod));
        break;
      }
      case gaibu::kEntDim:
        out.push_back("dim " + LineText(read.EntDim[n].lin) + " " + TextText(read.EntDim[n].txt));
        break;
      default:
        out.push_back("kind " + std::to_string(e.yn));
    }
  }
  return out;
}

class ChainTest : public DimTest {
 protected:
  // A state like g's (the current font and style), at the layer group scale given,
  // with the chain's points announced.
  std::unique_ptr<gaibu::TJGdata> Host(const std::vector<Point>& measured, Point position,
                                       double scale = 1) {
    auto s = std::make_unique<gaibu::TJGdata>();
    s->CurFont = g.CurFont;
    s->CurMjs = g.CurMjs;
    s->LGrpScale[0] = scale;
    Announce(*s, measured, position);
    s->S_Init();
    return s;
  }

  // The chain drawn on state, which must succeed; by default with every value left
  // where the single construction puts it ("そのまま"), which is what chains drew
  // before values that do not fit were moved.
  Lines_t Chain(gaibu::TJGdata& state, const DimSettings& s,
                const ChainSettings& c = {.unfitValues = dimension::kLeaveInPlace}) {
    RecordingHost h;
    EXPECT_TRUE(dimension::RunChainProc(s, c, state, h, ExchangeFile()));
    EXPECT_EQ(h.progress, (Lines_t{"処理中です", "ファイル生成中です"}));
    return Drawing(state);
  }

  // The single dimension of the four points on a state like g's, as drawn.
  Lines_t Single(const DimSettings& s, const DimPoints& p, double scale = 1) {
    gaibu::TJGdata one;
    one.CurFont = g.CurFont;
    one.CurMjs = g.CurMjs;
    one.LGrpScale[0] = scale;
    const Point pts[] = {p.P1, p.P2, p.P3, p.P4};
    for (int n = 1; n <= 4; ++n) one.IPoints[n] = {true, pts[n - 1].x, pts[n - 1].y, 0};
    one.S_Init();
    RecordingHost h;
    EXPECT_TRUE(dimension::RunGaibuProc(s, one, h, ExchangeFile()));
    return Drawing(one);
  }

  // The chain as the single runs of its segments draw it: each measured point's
  // extension line once (the first segment's two, then the second of each next
  // one), then each segment's dimension line, value and ends.
  Lines_t SinglesOf(const DimSettings& s, const std::vector<DimPoints>& segments) {
    Lines_t extensions, bodies;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const Lines_t one = Single(s, segments[i]);
      if (i == 0) extensions.push_back(one[0]);
      extensions.push_back(one[1]);
      bodies.insert(bodies.end(), one.begin() + 2, one.end());
    }
    extensions.insert(extensions.end(), bodies.begin(), bodies.end());
    return extensions;
  }
};

// The numbers of a drawn entity, after its attributes.
inline std::vector<double> NumbersOf(const std::string& drawn) {
  return Numbers(drawn.substr(drawn.find(']') + 2));
}

// The chain computes its own frame; these are its segments' four points.
inline std::vector<DimPoints> SegmentsOf(const std::vector<Point>& measured, Point position) {
  const dimension::ChainFrame f = dimension::ComputeChainFrame({measured, position});
  std::vector<DimPoints> out;
  for (std::size_t i = 0; i + 1 < measured.size(); ++i) out.push_back(dimension::SegmentPoints(f, i));
  return out;
}

}  // namespace dim_test
