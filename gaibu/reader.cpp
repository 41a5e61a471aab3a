#include <algorithm>
#include <memory>
#include <string>

#include "gaibu/JwwGaibu.h"
#include "gaibu/reader_fields.h"
#include "myfunc/MyFunc.h"
#include "platform/files.h"
#include "platform/text_lines.h"

namespace gaibu {

// Characters are appended in runs: a field is usually a whole number at once.
void TJGdata::LineFields::Split(std::u16string_view s) {
  for (int k = 0; k < n_; ++k) fields_[k].clear();
  int cur = 0;
  std::u16string* field = &fields_[0];  // null once the 400 fields are used up
  auto append = [&field](const char16_t* from, const char16_t* to) {
    if (field && from != to) field->append(from, static_cast<std::size_t>(to - from));
  };
  const char16_t* p = s.data();
  const char16_t* end = p + s.size();
  bool quote = true;
  while (quote && p < end) {
    const char16_t* run = p;
    while (p < end && *p > u' ' && *p != u'"' && *p != u'=') ++p;
    if (p < end && *p == u'=') {  // kept in the field; ends quote mode
      ++p;
      quote = false;
    }
    append(run, p);
    if (!quote || p == end) break;
    char16_t c = *p++;
    if (c == u'"') {
      quote = false;
    } else if ((c == u' ' || c == u'\t') && field && !field->empty()) {
      ++cur;
      field = cur < kMaxFields ? &fields_[cur] : nullptr;
    }
  }
  while (p < end) {  // after quote mode: blanks kept, control characters dropped
    const char16_t* run = p;
    while (p < end && *p >= u' ') ++p;
    append(run, p);
    while (p < end && *p < u' ') ++p;
  }
  n_ = std::min(cur + 1, kMaxFields);
}

const std::u16string& TJGdata::LineFields::Field(int k) const {
  return k >= 0 && k < n_ ? fields_[k] : empty_;
}

double TJGdata::LineFields::F(int k) const { return myfunc::StrToFloatZero(Field(k)); }

int TJGdata::LineFields::I(int k) const { return myfunc::StrToIntZero(Field(k)); }

struct TJGdata::HeaderRows {
  using Fields = LineFields;

  // Field 0 from position `from` on (empty when shorter).
  static std::u16string Tail(const Fields& f, std::size_t from) {
    const std::u16string& key = f.Field(0);
    return from < key.size() ? key.substr(from) : std::u16string();
  }

  // The single character at `at` of field 0 read as a number, with `prefix` put
  // before it ("$" makes it a hexadecimal digit); 0 when there is none.
  static int DigitAt(const Fields& f, std::size_t at, const char16_t* prefix) {
    const std::u16string& key = f.Field(0);
    if (at >= key.size()) return 0;
    return myfunc::StrToIntZero(prefix + key.substr(at, 1));
  }

  static void File(TJGdata& g, const Fields& f) { g.ZumenFile = Tail(f, 5); }
  static void Hk(TJGdata& g, const Fields& f) { g.Jikukaku = f.F(1); }
  static void Hs(TJGdata& g, const Fields& f) {
    for (int k = 0; k < 16; ++k) g.LGrpScale[k] = f.F(k + 1);
  }
  static void Hzs(TJGdata& g, const Fields& f) {
    g.ZumenXsize = f.F(1);
    g.ZumenYsize = f.F(2);
  }
  static void Hcw(TJGdata& g, const Fields& f) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[k].MjsW = f.F(k);
  }
  static void Hch(TJGdata& g, const Fields& f) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[k].MjsH = f.F(k);
  }
  static void Hcd(TJGdata& g, const Fields& f) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[k].MjsD = f.F(k);
  }
  static void Hcc(TJGdata& g, const Fields& f) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[k].MjsC = f.I(k);
  }
  static void Bz(TJGdata& g, const Fields&) { g.Zusun = true; }
  static void Hn(TJGdata& g, const Fields& f) {
    g.AreaX1 = f.F(1);
    g.AreaY1 = f.F(2);
    g.AreaX2 = f.F(3);
    g.AreaY2 = f.F(4);
  }
  // The table has room for 356 values; a longer line keeps its first 356.
  static void Hrgb(TJGdata& g, const Fields& f) {
    int last = std::min(f.Count() - 1, static_cast<int>(g.RGB.size()));
    for (int j = 1; j <= last; ++j) g.RGB[j - 1] = f.I(j);
  }

  // A name may hold blanks: the fields after the key are joined again by one blank.
  static std::u16string Name(const Fields& f) {
    std::u16string name = Tail(f, 3);
    for (int k = 1; k < f.Count(); ++k) name.append(1, u' ').append(f.Field(k));
    return name;
  }
  static void Lgn(TJGdata& g, const Fields& f) {
    if (ValidLayer(g.w_LGrp, 0)) g.LGrpName[g.w_LGrp] = Name(f);
  }
  static void Lyn(TJGdata& g, const Fields& f) {
    if (ValidLayer(g.w_LGrp, g.w_Lay)) g.LayName[g.w_LGrp * 16 + g.w_Lay] = Name(f);
  }

  // The reader keeps group and layer within 0..15; the writer's setters do not, so
  // the tables are guarded against pending values the writer left behind.
  static bool ValidLayer(int group, int layer) {
    return group >= 0 && group < 16 && layer >= 0 && layer < 16;
  }
  static int HexDigitArg(const Fields& f) {
    int b = DigitAt(f, 2, u"$");
    return b >= 0 && b <= 15 ? b : 0;
  }
  // The first occurrence of a key in the file sets the host's current value too.
  static void TakeFirst(bool& flag, int& current, int value) {
    if (!flag) return;
    current = value;
    flag = false;
  }
  static void Lg(TJGdata& g, const Fields& f) {
    int b = HexDigitArg(f);
    TakeFirst(g.w_FlgLGrp, g.CurLGrp, b);
    g.w_LGrp = b;
    if (f.Count() >= 2) g.LGrpStat[b] = f.I(1);
    g.w_CrvFl = false;
  }
  static void Ly(TJGdata& g, const Fields& f) {
    int b = HexDigitArg(f);
    TakeFirst(g.w_FlgLay, g.CurLay, b);
    g.w_Lay = b;
    if (f.Count() >= 2 && ValidLayer(g.w_LGrp, b)) g.LayStat[g.w_LGrp * 16 + b] = f.I(1);
    g.w_CrvFl = false;
  }
  static int IntArg(const Fields& f) { return myfunc::StrToIntZero(Tail(f, 2)); }
  static void Lc(TJGdata& g, const Fields& f) {
    int b = IntArg(f);
    TakeFirst(g.w_FlgCol, g.CurCol, b);
    g.w_Col = b;
    if (b == 10 && f.Count() >= 2) g.w_SlCol = f.I(1);
    g.w_CrvFl = false;
  }
  static void Lt(TJGdata& g, const Fields& f) {
    int b = IntArg(f);
    TakeFirst(g.w_FlgLtp, g.CurLtp, b);
    g.w_Ltp = b;
    g.w_CrvFl = false;
  }
  static void Lw(TJGdata& g, const Fields& f) {
    int b = IntArg(f);
    TakeFirst(g.w_FlgWid, g.CurWid, b);
    g.w_Wid = b;
    g.WidF = true;
    g.w_CrvFl = false;
  }
  static void Font(TJGdata& g, const Fields& f) {
    std::u16string s = Tail(f, 3);
    if (g.CurFont.empty()) g.CurFont = s;
    g.w_Font = std::move(s);
    g.w_CrvFl = false;
  }
  static void Cn(TJGdata& g, const Fields& f) {
    int b = IntArg(f);
    bool freeSize = b == 0 && f.Count() >= 5;
    if (g.w_FlgMjs) {
      g.CurMjs = b;
      if (freeSize) {
        g.CurMjsW = f.F(1);
        g.CurMjsH = f.F(2);
        g.CurMjsD = f.F(3);
        g.CurMjsC = f.I(4);
      }
      g.w_FlgMjs = false;
    }
    g.w_Mjs = b;
    if (freeSize) {
      g.w_MjsW = f.F(1);
      g.w_MjsH = f.F(2);
      g.w_MjsD = f.F(3);
      g.w_MjsC = f.I(4);
    }
    g.w_CrvFl = false;
  }
  static void Cc(TJGdata& g, const Fields& f) {
    int b = DigitAt(f, 2, u"");
    g.w_Mbs = b >= 0 && b <= 8 ? b : 0;
    g.w_CrvFl = false;
  }
  template <int Bit>
  static void Z(TJGdata& g, const Fields&) {
    g.w_Attr |= Bit;
  }
  static void Pn(TJGdata& g, const Fields& f) {
    g.w_PtCol = IntArg(f);
    g.w_CrvFl = false;
  }
  static void Pl(TJGdata& g, const Fields&) {
    ++g.w_CrvNo;
    g.w_CrvFl = true;
    g.w_DimFl = false;
  }
  static void Msg(TJGdata& g, const Fields&) {
    g.w_DimFl = true;
    g.w_CrvFl = false;
  }
  static void Hash(TJGdata& g, const Fields&) { g.w_CrvFl = g.w_DimFl = false; }

  // "hp3ln 0 50": point 3, indicated on a line. Each suffix found cuts the number
  // text at its first occurrence; a later one in this list wins over an earlier.
  static void Hp(TJGdata& g, const Fields& f) {
    static constexpr std::pair<std::u16string_view, int> kSuffixes[] = {
        {u"-", 1}, {u"ln", 2}, {u"ci", 3}, {u"ch", 4}};
    const std::u16string& key = f.Field(0);
    std::size_t end = key.size();
    int sta = 0;
    for (const auto& [suffix, code] : kSuffixes) {
      std::size_t at = key.find(suffix, 2);
      if (at == std::u16string::npos) continue;
      end = at;
      sta = code;
    }
    int k = myfunc::StrToIntZero(key.substr(2, end - 2));
    if (k < 1 || k > 99) return;
    g.IPoints[k] = TJwwIndPoint{true, f.F(1), f.F(2), sta};
    ++g.IPointN;
  }
  static void Hhp(TJGdata& g, const Fields& f) {
    static constexpr std::u16string_view kSuffixes[] = {u"ln", u"ci", u"ch"};
    const std::u16string& key = f.Field(0);
    std::size_t end = key.size();
    for (auto suffix : kSuffixes) {
      std::size_t at = key.find(suffix, 3);
      if (at != std::u16string::npos) end = at;
    }
    g.w_IPNo = myfunc::StrToIntZero(key.substr(3, end - 3));
  }

  using Row = ReadRow<Fields>;
  static constexpr KeyTest kExact = KeyTest::Exact;
  static constexpr KeyTest kPrefix = KeyTest::Prefix;

  // Order matters: "file=" before everything, "lgn"/"lyn" before "lg"/"ly", "cn$"
  // before "cn". A row whose N condition fails lets the later rows try the line.
  static constexpr Row kRows[] = {
      {u"file=", kPrefix, 1, kAnyN, File},
      {u"hk", kExact, 2, kAnyN, Hk},
      {u"hs", kExact, 17, kAnyN, Hs},
      {u"hzs", kExact, 3, kAnyN, Hzs},
      {u"hcw", kExact, 11, kAnyN, Hcw},
      {u"hch", kExact, 11, kAnyN, Hch},
      {u"hcd", kExact, 11, kAnyN, Hcd},
      {u"hcc", kExact, 11, kAnyN, Hcc},
      {u"bz", kExact, 1, kAnyN, Bz},
      {u"hn", kExact, 5, kAnyN, Hn},
      {u"hrgb", kExact, 9, kAnyN, Hrgb},
      {u"lgn", kPrefix, 1, kAnyN, Lgn},
      {u"lyn", kPrefix, 1, kAnyN, Lyn},
      {u"lg", kPrefix, 1, kAnyN, Lg},
      {u"ly", kPrefix, 1, kAnyN, Ly},
      {u"lc", kPrefix, 1, kAnyN, Lc},
      {u"lt", kPrefix, 1, kAnyN, Lt},
      {u"lw", kPrefix, 1, kAnyN, Lw},
      {u"cn$", kPrefix, 1, kAnyN, Font},
      {u"cn", kPrefix, 1, kAnyN, Cn},
      {u"cc", kPrefix, 1, kAnyN, Cc},
      {u"z1", kExact, 1, kAnyN, Z<1>},
      {u"z2", kExact, 1, kAnyN, Z<2>},
      {u"z3", kExact, 1, kAnyN, Z<4>},
      {u"z4", kExact, 1, kAnyN, Z<8>},
      {u"z5", kExact, 1, kAnyN, Z<16>},
      {u"pn", kPrefix, 1, kAnyN, Pn},
      {u"pl", kExact, 1, kAnyN, Pl},
      {u"msg", kExact, 1, kAnyN, Msg},
      {u"#", kExact, 1, kAnyN, Hash},
      {u"hp", kPrefix, 3, kAnyN, Hp},
      {u"hhp", kPrefix, 1, kAnyN, Hhp},
  };
};

void TJGdata::ReadTempLine(std::u16string_view s) {
  auto fields = std::make_unique<LineFields>();
  ReadTempLine(s, *fields);
}

void TJGdata::ReadTempLine(std::u16string_view s, LineFields& fields) {
  if (s.empty()) return;
  fields.Split(s);
  if (fields.Empty()) return;
  if (!ApplyFirstRow(HeaderRows::kRows, *this, fields)) EntityRows::Apply(*this, fields);
}

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (fn.empty() || !platform::FileExists(fn)) return false;
  std::string bytes;
  if (!platform::ReadWholeFile(fn, bytes)) return false;
  platform::TextLineReader lines(bytes);
  MojiCode = lines.Encoding() == platform::TextEncoding::Utf8;
  if (lines.Encoding() == platform::TextEncoding::Utf8 ||
      lines.Encoding() == platform::TextEncoding::Legacy) {
    ReserveForFile(*this, bytes);
  }
  auto fields = std::make_unique<LineFields>();
  std::u16string line;
  while (lines.Next(line)) ReadTempLine(line, *fields);
  return false;
}

}  // namespace gaibu
