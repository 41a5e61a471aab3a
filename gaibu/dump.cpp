#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "gaibu/JwwGaibu.h"

#include "gaibu/access.h"
#include "platform/codepage.h"

namespace gaibu {

namespace {

// A small JSON emitter. A container opened "broken" puts each member on its own
// indented line (the top level, tables of records); tables of numbers and
// texts stay on one line.
// Texts are converted to UTF-8 first, a lone surrogate becoming U+FFFD.
class JsonWriter {
 public:
  void BeginObject(bool broken = false) { Open('{', broken); }
  void EndObject() { Close('}'); }
  void BeginArray(bool broken = false) { Open('[', broken); }
  void EndArray() { Close(']'); }
  void Key(std::string_view key) {
    Separate();
    AppendQuoted(key);
    out_ += ':';
    afterKey_ = true;
  }
  void Value(int v) { AppendNumber(v); }
  void Value(bool v) { Raw(v ? "true" : "false"); }
  // Shortest text that reads back to the same double; JSON has no NaN or
  // infinity, so those are written as null.
  void Value(double v) {
    if (!std::isfinite(v)) return Raw("null");
    AppendNumber(v);
  }
  void Value(const std::u16string& v) {
    Separate();
    AppendQuoted(platform::Utf16ToUtf8(v));
  }
  std::string Take() { return std::move(out_); }

 private:
  struct Level {
    bool empty;   // nothing written into it yet
    bool broken;  // one member per line
  };

  void Open(char bracket, bool broken) {
    Separate();
    out_ += bracket;
    levels_.push_back({true, broken});
  }
  void Close(char bracket) {
    Level level = levels_.back();
    levels_.pop_back();
    if (level.broken && !level.empty) NewLine();
    out_ += bracket;
  }
  void Raw(std::string_view text) {
    Separate();
    out_ += text;
  }
  template <class T>
  void AppendNumber(T v) {
    Separate();
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
  }
  // Before a member or an element: the comma and the line break its depth asks for.
  void Separate() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    if (level.broken) NewLine();
  }
  void NewLine() {
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
  }
  void AppendQuoted(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (char c : utf8) {
      auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (u < 0x20) {
        out_ += "\\u00";
        out_ += kHex[u >> 4];
        out_ += kHex[u & 15];
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }

  std::string out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

template <class T>
void Put(JsonWriter& w, std::string_view key, const T& v) {
  w.Key(key);
  Write(w, v);
}

void Write(JsonWriter& w, int v) { w.Value(v); }
void Write(JsonWriter& w, bool v) { w.Value(v); }
void Write(JsonWriter& w, double v) { w.Value(v); }
void Write(JsonWriter& w, const std::u16string& v) { w.Value(v); }

void Write(JsonWriter& w, const TJwwEntAttr& a) {
  w.BeginObject();
  Put(w, "IPNo", a.IPNo);
  Put(w, "LGrp", a.LGrp);
  Put(w, "Lay", a.Lay);
  Put(w, "Col", a.Col);
  Put(w, "Ltp", a.Ltp);
  Put(w, "Wid", a.Wid);
  Put(w, "Attr", a.Attr);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwIndPoint& p) {
  w.BeginObject();
  Put(w, "flg", p.flg);
  Put(w, "x", p.x);
  Put(w, "y", p.y);
  Put(w, "sta", p.sta);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntNo& e) {
  w.BeginArray();
  w.Value(e.yn);
  w.Value(e.no);
  w.EndArray();
}

void Write(JsonWriter& w, const TJwwMojisyu& m) {
  w.BeginObject();
  Put(w, "MjsW", m.MjsW);
  Put(w, "MjsH", m.MjsH);
  Put(w, "MjsD", m.MjsD);
  Put(w, "MjsC", m.MjsC);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntLine& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "CrvNo", e.CrvNo);
  Put(w, "x1", e.x1);
  Put(w, "y1", e.y1);
  Put(w, "x2", e.x2);
  Put(w, "y2", e.y2);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntCircle& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "cx", e.cx);
  Put(w, "cy", e.cy);
  Put(w, "cr", e.cr);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntArc& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "cx", e.cx);
  Put(w, "cy", e.cy);
  Put(w, "cr", e.cr);
  Put(w, "sa", e.sa);
  Put(w, "ea", e.ea);
  Put(w, "he", e.he);
  Put(w, "ka", e.ka);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntText& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "no", e.no);
  Put(w, "cc", e.cc);
  Put(w, "cn", e.cn);
  Put(w, "mw", e.mw);
  Put(w, "mh", e.mh);
  Put(w, "md", e.md);
  Put(w, "x1", e.x1);
  Put(w, "y1", e.y1);
  Put(w, "x2", e.x2);
  Put(w, "y2", e.y2);
  Put(w, "fo", e.fo);
  Put(w, "st", e.st);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntPnt& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "px", e.px);
  Put(w, "py", e.py);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntMark& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "px", e.px);
  Put(w, "py", e.py);
  Put(w, "bai", e.bai);
  Put(w, "ang", e.ang);
  Put(w, "cod", e.cod);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntDim& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "lin", e.lin);
  Put(w, "txt", e.txt);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntBlk& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "px", e.px);
  Put(w, "py", e.py);
  Put(w, "nam", e.nam);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSld2& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "Color", e.Color);
  Put(w, "x1", e.x1);
  Put(w, "y1", e.y1);
  Put(w, "x2", e.x2);
  Put(w, "y2", e.y2);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSld3& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "Color", e.Color);
  Put(w, "x1", e.x1);
  Put(w, "y1", e.y1);
  Put(w, "x2", e.x2);
  Put(w, "y2", e.y2);
  Put(w, "x3", e.x3);
  Put(w, "y3", e.y3);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSld4& e) {
  w.BeginObject();
  Put(w, "att", e.att);
  Put(w, "Color", e.Color);
  Put(w, "x1", e.x1);
  Put(w, "y1", e.y1);
  Put(w, "x2", e.x2);
  Put(w, "y2", e.y2);
  Put(w, "x3", e.x3);
  Put(w, "y3", e.y3);
  Put(w, "x4", e.x4);
  Put(w, "y4", e.y4);
  w.EndObject();
}

template <class T>
void PutSector(JsonWriter& w, const T& e) {
  Put(w, "att", e.att);
  Put(w, "Color", e.Color);
  Put(w, "cx", e.cx);
  Put(w, "cy", e.cy);
  Put(w, "cr", e.cr);
  Put(w, "he", e.he);
  Put(w, "ka", e.ka);
  Put(w, "sa", e.sa);
  Put(w, "da", e.da);
}

void Write(JsonWriter& w, const TJwwEntSldC& e) {
  w.BeginObject();
  PutSector(w, e);
  Put(w, "fl", e.fl);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSldD& e) {
  w.BeginObject();
  PutSector(w, e);
  Put(w, "ri", e.ri);
  w.EndObject();
}

void Write(JsonWriter& w, const TJwwPLine& e) {
  w.BeginObject();
  Put(w, "x1", e.x1);
  Put(w, "y1", e.y1);
  Put(w, "x2", e.x2);
  Put(w, "y2", e.y2);
  w.EndObject();
}

// Entries [from, to) of a table; to is cut to what the table holds, so a count that
// ran ahead of its table never reads past it.
template <class Table>
void PutRange(JsonWriter& w, std::string_view key, const Table& t, std::size_t from,
              std::size_t to) {
  w.Key(key);
  using Entry = std::decay_t<decltype(t[0])>;
  w.BeginArray(!std::is_arithmetic_v<Entry> && !std::is_same_v<Entry, std::u16string>);
  to = std::min(to, t.size());
  for (std::size_t i = from; i < to; ++i) Write(w, t[i]);
  w.EndArray();
}

template <class Table>
void PutAll(JsonWriter& w, std::string_view key, const Table& t) {
  PutRange(w, key, t, 0, t.size());
}

template <class Table>
void PutCounted(JsonWriter& w, std::string_view key, const Table& t, int count) {
  PutRange(w, key, t, 0, count < 0 ? 0 : static_cast<std::size_t>(count));
}

}  // namespace

std::string DumpJson(const TJGdata& g) {
  using A = TJGdataAccess;
  JsonWriter w;
  w.BeginObject(true);
  Put(w, "w_FlgLGrp", A::w_FlgLGrp(g));
  Put(w, "w_FlgLay", A::w_FlgLay(g));
  Put(w, "w_FlgCol", A::w_FlgCol(g));
  Put(w, "w_FlgLtp", A::w_FlgLtp(g));
  Put(w, "w_FlgWid", A::w_FlgWid(g));
  Put(w, "w_FlgMjs", A::w_FlgMjs(g));
  Put(w, "w_FlgMbs", A::w_FlgMbs(g));
  Put(w, "w_FlgFont", A::w_FlgFont(g));
  Put(w, "w_FlgPCol", A::w_FlgPCol(g));
  Put(w, "w_FlgSCol", A::w_FlgSCol(g));
  Put(w, "w_IPNo", A::w_IPNo(g));
  Put(w, "w_LGrp", A::w_LGrp(g));
  Put(w, "w_Lay", A::w_Lay(g));
  Put(w, "w_Col", A::w_Col(g));
  Put(w, "w_Ltp", A::w_Ltp(g));
  Put(w, "w_Wid", A::w_Wid(g));
  Put(w, "w_Mjs", A::w_Mjs(g));
  Put(w, "w_MjsW", A::w_MjsW(g));
  Put(w, "w_MjsH", A::w_MjsH(g));
  Put(w, "w_MjsD", A::w_MjsD(g));
  Put(w, "w_MjsC", A::w_MjsC(g));
  Put(w, "w_Mbs", A::w_Mbs(g));
  Put(w, "w_Font", A::w_Font(g));
  Put(w, "w_Attr", A::w_Attr(g));
  Put(w, "w_CrvNo", A::w_CrvNo(g));
  Put(w, "w_CrvFl", A::w_CrvFl(g));
  Put(w, "w_DimFl", A::w_DimFl(g));
  Put(w, "w_PtCol", A::w_PtCol(g));
  Put(w, "w_SlCol", A::w_SlCol(g));

  Put(w, "MojiCode", g.MojiCode);
  Put(w, "Jikukaku", g.Jikukaku);
  Put(w, "ZumenFile", g.ZumenFile);
  PutAll(w, "LGrpScale", g.LGrpScale);
  Put(w, "ZumenXsize", g.ZumenXsize);
  Put(w, "ZumenYsize", g.ZumenYsize);
  PutRange(w, "Mojisyu", g.Mojisyu, 1, 11);  // style numbers 1..10
  PutAll(w, "RGB", g.RGB);
  Put(w, "Zusun", g.Zusun);
  Put(w, "AreaX1", g.AreaX1);
  Put(w, "AreaY1", g.AreaY1);
  Put(w, "AreaX2", g.AreaX2);
  Put(w, "AreaY2", g.AreaY2);

  Put(w, "CurLGrp", g.CurLGrp);
  Put(w, "CurLay", g.CurLay);
  Put(w, "CurCol", g.CurCol);
  Put(w, "CurLtp", g.CurLtp);
  Put(w, "CurWid", g.CurWid);
  Put(w, "CurMjs", g.CurMjs);
  Put(w, "CurMjsW", g.CurMjsW);
  Put(w, "CurMjsH", g.CurMjsH);
  Put(w, "CurMjsD", g.CurMjsD);
  Put(w, "CurMjsC", g.CurMjsC);
  Put(w, "CurFont", g.CurFont);

  PutAll(w, "IPoints", g.IPoints);
  Put(w, "IPointN", g.IPointN);
  Put(w, "WidF", g.WidF);
  PutAll(w, "LGrpStat", g.LGrpStat);
  PutAll(w, "LGrpName", g.LGrpName);
  PutAll(w, "LayStat", g.LayStat);
  PutAll(w, "LayName", g.LayName);

  Put(w, "EntN", g.EntN);
  PutCounted(w, "EntNo", g.EntNo, g.EntN);
  Put(w, "EntLineN", g.EntLineN);
  PutCounted(w, "EntLine", g.EntLine, g.EntLineN);
  Put(w, "EntSunLine", g.EntSunLine);
  Put(w, "EntCircN", g.EntCircN);
  PutCounted(w, "EntCirc", g.EntCirc, g.EntCircN);
  Put(w, "EntArcN", g.EntArcN);
  PutCounted(w, "EntArc", g.EntArc, g.EntArcN);
  Put(w, "EntTextN", g.EntTextN);
  PutCounted(w, "EntText", g.EntText, g.EntTextN);
  Put(w, "EntPntN", g.EntPntN);
  PutCounted(w, "EntPnt", g.EntPnt, g.EntPntN);
  Put(w, "EntMarkN", g.EntMarkN);
  PutCounted(w, "EntMark", g.EntMark, g.EntMarkN);
  Put(w, "EntDimN", g.EntDimN);
  PutCounted(w, "EntDim", g.EntDim, g.EntDimN);
  Put(w, "EntBlkN", g.EntBlkN);
  PutCounted(w, "EntBlk", g.EntBlk, g.EntBlkN);
  Put(w, "EntSld2N", g.EntSld2N);
  PutCounted(w, "EntSld2", g.EntSld2, g.EntSld2N);
  Put(w, "EntSld3N", g.EntSld3N);
  PutCounted(w, "EntSld3", g.EntSld3, g.EntSld3N);
  Put(w, "EntSld4N", g.EntSld4N);
  PutCounted(w, "EntSld4", g.EntSld4, g.EntSld4N);
  Put(w, "EntSldCN", g.EntSldCN);
  PutCounted(w, "EntSldC", g.EntSldC, g.EntSldCN);
  Put(w, "EntSldEN", g.EntSldEN);
  PutCounted(w, "EntSldE", g.EntSldE, g.EntSldEN);
  Put(w, "EntSldON", g.EntSldON);
  PutCounted(w, "EntSldO", g.EntSldO, g.EntSldON);
  Put(w, "EntSldGN", g.EntSldGN);
  PutCounted(w, "EntSldG", g.EntSldG, g.EntSldGN);

  Put(w, "t_MemN", g.t_MemN);
  PutCounted(w, "t_Mem", g.t_Mem, g.t_MemN);
  Put(w, "t_PLineN", g.t_PLineN);
  PutCounted(w, "t_PLine", g.t_PLine, g.t_PLineN);
  Put(w, "aCol", g.aCol);
  Put(w, "aSCol", g.aSCol);
  w.EndObject();
  std::string out = w.Take();
  out += '\n';
  return out;
}

}  // namespace gaibu
