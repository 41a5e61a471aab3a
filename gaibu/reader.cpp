#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/reader_fields.h"
#include "myfunc/MyFunc.h"
#include "myfunc/float_parse.h"
#include "myfunc/int_text.h"
#include "platform/files.h"
#include "platform/misread.h"
#include "platform/text_lines.h"

namespace gaibu {

struct TJGdataAccess::HeaderRows {
  using Fields = LineFields;

  // Field 0 from position `from` on (empty when shorter).
  static std::u16string_view Tail(const Fields& f, std::size_t from) {
    std::u16string_view key = f.Field(0);
    return from < key.size() ? key.substr(from) : std::u16string_view();
  }

  // The single character at `at` of field 0 read as a number, with `prefix` put
  // before it ("$" makes it a hexadecimal digit); 0 when there is none.
  static int DigitAt(const Fields& f, std::size_t at, std::u16string_view prefix) {
    std::u16string_view key = f.Field(0);
    if (at >= key.size()) {
      f.NoteKeyValue(ValueInKey::Missing);
      return 0;
    }
    if (at + 1 < key.size()) f.NoteKeyValue(ValueInKey::FirstCharacterOnly);
    std::u16string text(prefix);
    text += key[at];
    const int value = myfunc::detail::ParseIntZero(text);
    if (value == 0) NoteIntValue(f, text);
    return value;
  }
  // For a listener: a whole number read as 0 from the value a key carries, which
  // may stand for none.
  static void NoteIntValue(const Fields& f, std::u16string_view value) {
    if (!f.Noting()) return;
    if (value.empty() || value == u"$") {
      f.NoteKeyValue(ValueInKey::Missing);
    } else if (!myfunc::detail::ReadsAsInteger(value)) {
      f.NoteKeyValue(ValueInKey::Unreadable);
    }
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
    std::u16string name(Tail(f, 3));
    for (int k = 1; k < f.Count(); ++k) name.append(1, u' ').append(f.Text(k));
    return name;
  }
  static void Lgn(TJGdata& g, const Fields& f) {
    if (ValidLayer(g.w_LGrp, 0)) g.LGrpName[g.w_LGrp] = Name(f);
  }
  static void Lyn(TJGdata& g, const Fields& f) {
    if (ValidLayer(g.w_LGrp, g.w_Lay)) g.LayName[g.w_LGrp * 16 + g.w_Lay] = Name(f);
  }

  // The reader keeps group and layer within 0..15; the writer's setters and the
  // builders' do not, so the tables are guarded against pending values they left.
  static bool ValidLayer(int group, int layer) {
    return group >= 0 && group < 16 && layer >= 0 && layer < 16;
  }
  static int HexDigitArg(const Fields& f) {
    int b = DigitAt(f, 2, u"$");
    return b >= 0 && b <= 15 ? b : 0;
  }
  // The first occurrence of a key since DataInit or S_Init (its force flag still set)
  // sets the host's current value too.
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
  static int IntArg(const Fields& f) {
    const std::u16string_view value = Tail(f, 2);
    const int b = myfunc::detail::ParseIntZero(value);
    if (b == 0) NoteIntValue(f, value);
    return b;
  }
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
    std::u16string s(Tail(f, 3));
    if (g.CurFont.empty()) g.CurFont = s;
    g.w_Font = std::move(s);
    g.w_CrvFl = false;
  }
  // The free-size style on a "cn0" line: width, height, spacing, colour.
  static void FreeSize(const Fields& f, double& w, double& h, double& d, int& c) {
    w = f.F(1);
    h = f.F(2);
    d = f.F(3);
    c = f.I(4);
  }
  static void Cn(TJGdata& g, const Fields& f) {
    int b = IntArg(f);
    bool freeSize = b == 0 && f.Count() >= 5;
    if (g.w_FlgMjs) {
      g.CurMjs = b;
      if (freeSize) FreeSize(f, g.CurMjsW, g.CurMjsH, g.CurMjsD, g.CurMjsC);
      g.w_FlgMjs = false;
    }
    g.w_Mjs = b;
    if (freeSize) FreeSize(f, g.w_MjsW, g.w_MjsH, g.w_MjsD, g.w_MjsC);
    g.w_CrvFl = false;
  }
  static void Cc(TJGdata& g, const Fields& f) {
    int b = DigitAt(f, 2, u"");
    if (b < 0 || b > 8) f.NoteKeyValue(ValueInKey::OutOfRange);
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
    std::u16string_view key = f.Field(0);
    std::size_t end = key.size();
    int sta = 0;
    for (const auto& [suffix, code] : kSuffixes) {
      std::size_t at = key.find(suffix, 2);
      if (at == std::u16string_view::npos) continue;
      end = at;
      sta = code;
    }
    const std::u16string_view number = key.substr(2, end - 2);
    int k = myfunc::detail::ParseIntZero(number);
    if (k < 1 || k > 99) {
      if (f.Noting()) {
        if (k == 0) NoteIntValue(f, number);
        if (k != 0 || myfunc::detail::ReadsAsInteger(number)) f.NoteKeyValue(ValueInKey::OutOfRange);
      }
      return;
    }
    g.IPoints[k] = TJwwIndPoint{true, f.F(1), f.F(2), sta};
    ++g.IPointN;
  }
  static void Hhp(TJGdata& g, const Fields& f) {
    static constexpr std::u16string_view kSuffixes[] = {u"ln", u"ci", u"ch"};
    std::u16string_view key = f.Field(0);
    std::size_t end = key.size();
    for (auto suffix : kSuffixes) {
      std::size_t at = key.find(suffix, 3);
      if (at != std::u16string_view::npos) end = at;
    }
    const std::u16string_view number = key.substr(3, end - 3);
    g.w_IPNo = myfunc::detail::ParseIntZero(number);
    if (g.w_IPNo == 0) NoteIntValue(f, number);
  }

  // What takes a line that holds nothing (empty, or blanks only): no row acts.
  static constexpr ReadRow<Fields> kNothing{u"", KeyTest::Any, 0, 0, nullptr};

  // One line of the file, as UTF-16 or as ASCII bytes. Returns the row that took it,
  // kNothing, or nullptr when no row did.
  template <class Text>
  static const ReadRow<Fields>* ReadLine(TJGdata& g, Text s, Fields& f) {
    if (s.empty()) return &kNothing;
    f.Split(s);
    return Apply(g, f);
  }
  // The same for a decoded line whose buffer the fields may take.
  static const ReadRow<Fields>* ReadOwnLine(TJGdata& g, std::u16string& s, Fields& f) {
    if (s.empty()) return &kNothing;
    f.Take(s);
    return Apply(g, f);
  }
  static const ReadRow<Fields>* Apply(TJGdata& g, const Fields& f) {
    if (f.Empty()) return &kNothing;
    const ReadRow<Fields>* row = ApplyFirstRow(kRows, kIndex, g, f);
    return row != nullptr ? row : EntityRows::Apply(g, f);
  }

  // Tells listener what became of line number: the row that took it, or why none
  // did; text is the line as it stood, f its fields.
  template <class Text>
  static void Tell(const ReadRow<Fields>* row, const Fields& f, const FieldReads& reads, Text text,
                   long long number, ReadListener& listener) {
    if (row == &kNothing) return;
    if (row == nullptr) return TellIgnored(f, std::u16string(text.begin(), text.end()), number, listener);
    listener.LineRead(number, row->key);
    if (Doubtful(f, reads)) {
      TellDoubtful(*row, f, reads, std::u16string(text.begin(), text.end()), number, listener);
    }
  }

  // Whether a line a row took may not be read as meant: fields after those the row
  // read hold something, a number field holds no number, or the key's value is amiss.
  static bool Doubtful(const Fields& f, const FieldReads& reads) {
    if (!reads.unread.empty() || reads.keyValue != ValueInKey::AsWritten) return true;
    for (int k = reads.last + 1; k < f.Count(); ++k) {
      if (!f.Field(k).empty()) return true;
    }
    return false;
  }

  static void TellDoubtful(const ReadRow<Fields>& row, const Fields& f, const FieldReads& reads,
                           std::u16string_view text, long long number, ReadListener& listener) {
    DoubtfulLine line;
    line.number = number;
    line.text = text;
    line.key = row.key;
    for (int k = 0; k < f.Count(); ++k) line.fields.push_back(f.Field(k));
    line.fieldsRead = std::min(reads.last + 1, f.Count());
    line.lastReadIsText = reads.lastIsText;
    line.unreadNumbers = reads.unread;
    line.keyValue = reads.keyValue;
    if (row.test == KeyTest::Any) {  // four fields read as a line: has field 0 other forms?
      AppendForms(kRows, line.fields[0], false, line.keyForms);
      EntityRows::AppendForms(line.fields[0], false, line.keyForms);
    }
    listener.LineDoubtful(line);
  }

  // Why no row took the line: the forms its key has, or, when no key matches, the
  // form of a line.
  static void TellIgnored(const Fields& f, std::u16string_view text, long long number,
                          ReadListener& listener) {
    IgnoredLine line;
    line.number = number;
    line.text = text;
    line.key = f.Field(0);
    line.fields = f.Count();
    line.emptyLastField = line.fields > 1 && f.Field(line.fields - 1).empty();
    std::vector<FieldCountRange> forms;
    AppendForms(kRows, line.key, false, forms);
    EntityRows::AppendForms(line.key, false, forms);
    if (forms.empty()) {
      line.reason = IgnoredBecause::UnknownKey;
      EntityRows::AppendForms(line.key, true, forms);
    } else {
      bool fewer = std::all_of(forms.begin(), forms.end(),
                               [&](const FieldCountRange& r) { return line.fields < r.min; });
      line.reason = fewer ? IgnoredBecause::TooFewFields : IgnoredBecause::FieldCount;
    }
    line.forms = std::move(forms);
    listener.LineIgnored(line);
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
      {u"pl", kExact, 1, kAnyN, Pl, {0, 0, Dimension::End}},
      {u"msg", kExact, 1, kAnyN, Msg, {0, 0, Dimension::Begin}},
      {u"#", kExact, 1, kAnyN, Hash, {0, 0, Dimension::End}},
      {u"hp", kPrefix, 3, kAnyN, Hp},
      {u"hhp", kPrefix, 1, kAnyN, Hhp},
  };
  static constexpr RowIndex<std::size(kRows)> kIndex{kRows};
};

const ReadRow<LineFields>* RowFor(const LineShape& f) {
  using Rows = TJGdataAccess::HeaderRows;
  const ReadRow<LineFields>* row = FirstRow(Rows::kRows, Rows::kIndex, f);
  return row != nullptr ? row : TJGdataAccess::EntityRows::First(f);
}

std::span<const ReadRow<LineFields>> HeaderRowTable() { return TJGdataAccess::HeaderRows::kRows; }

void TJGdata::ReadTempLine(std::u16string_view s) {
  auto fields = std::make_unique<LineFields>();
  TJGdataAccess::HeaderRows::ReadLine(*this, s, *fields);
}

namespace {

// The control characters of a line that its fields drop: any but a tab before the
// first '"' or '=' (where tabs part fields), any after it. unit(i) is the line's
// i-th character, width the bytes one takes (control characters are single bytes
// in UTF-8 and code page 932, and one code unit in UTF-16).
template <class Unit>
void AddDroppedControls(std::vector<BytesReadOtherwise>& out, std::size_t n, Unit unit,
                        std::size_t width) {
  bool quoted = false;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = unit(i);
    if (c == u'"' || c == u'=') quoted = true;
    if (c >= u' ' || (c == u'\t' && !quoted)) continue;
    if (!out.empty() && out.back().stored.empty() && out.back().offset + out.back().length == i * width) {
      out.back().length += width;
    } else {
      out.push_back({i * width, width, {}});
    }
  }
}

// What of a line's bytes the reader does not take as written, in their order.
std::vector<BytesReadOtherwise> Misread(const platform::TextLineReader& lines, std::string_view ascii,
                                        std::u16string_view decoded, bool isAscii) {
  std::vector<BytesReadOtherwise> out;
  if (isAscii) {
    AddDroppedControls(out, ascii.size(), [&](std::size_t i) { return static_cast<char16_t>(ascii[i]); }, 1);
    return out;
  }
  const platform::TextEncoding encoding = lines.Encoding();
  if (encoding == platform::TextEncoding::Utf16LE || encoding == platform::TextEncoding::Utf16BE) {
    AddDroppedControls(out, decoded.size(), [&](std::size_t i) { return decoded[i]; }, 2);
    return out;
  }
  const std::string_view bytes = lines.LineBytes();
  for (platform::MisreadBytes& m :
       platform::MisreadIn(bytes, decoded, encoding == platform::TextEncoding::Utf8))
    out.push_back({m.offset, m.length, std::move(m.stored)});
  AddDroppedControls(out, bytes.size(), [&](std::size_t i) { return static_cast<char16_t>(static_cast<unsigned char>(bytes[i])); }, 1);
  std::stable_sort(out.begin(), out.end(), [](const BytesReadOtherwise& a, const BytesReadOtherwise& b) {
    return a.offset < b.offset;
  });
  return out;
}

void TellMisread(const platform::TextLineReader& lines, std::string_view ascii,
                 const std::u16string& line, bool isAscii, long long number, ReadListener& listener) {
  // The common line, ASCII without a control character, costs one look at each byte.
  if (isAscii && std::all_of(ascii.begin(), ascii.end(), [](char c) { return c >= ' '; })) return;
  std::vector<BytesReadOtherwise> bytes = Misread(lines, ascii, line, isAscii);
  if (bytes.empty()) return;
  if (isAscii) {
    const std::u16string widened(ascii.begin(), ascii.end());
    listener.LineMisread({number, widened, std::move(bytes)});
  } else {
    listener.LineMisread({number, line, std::move(bytes)});
  }
}

// A line costs its bytes plus two bytes a character for its fields, ASCII or not (a
// decoded line is split in its own buffer, unless a listener needs it as it stood),
// so a huge line may exhaust memory. Lines are numbered from 1 for the listener, if
// there is one.
void ReadLines(TJGdata& g, platform::TextLineReader& lines, ReadListener* listener) {
  g.MojiCode = lines.Encoding() == platform::TextEncoding::Utf8;
  auto fields = std::make_unique<LineFields>();
  FieldReads reads;
  if (listener != nullptr) fields->NoteReads(&reads);
  std::string_view ascii;
  std::u16string line;
  for (long long number = 1;; ++number) {
    auto form = lines.NextLine(ascii, line);
    if (form == platform::TextLineReader::LineForm::End) break;
    using Rows = TJGdataAccess::HeaderRows;
    if (listener != nullptr) reads.Reset();
    const bool isAscii = form == platform::TextLineReader::LineForm::Ascii;
    if (isAscii) {
      const auto* row = Rows::ReadLine(g, ascii, *fields);
      if (listener != nullptr) Rows::Tell(row, *fields, reads, ascii, number, *listener);
    } else if (listener == nullptr) {
      Rows::ReadOwnLine(g, line, *fields);
    } else {  // split in a copy, so that a line ignored can be shown as it stood
      const auto* row = Rows::ReadLine(g, std::u16string_view(line), *fields);
      Rows::Tell(row, *fields, reads, std::u16string_view(line), number, *listener);
    }
    if (listener != nullptr) TellMisread(lines, ascii, line, isAscii, number, *listener);
  }
}

// The tables are sized by a first pass over the lines of a UTF-8 or legacy text, so
// that each is allocated once, at the size it ends with (ReserveForText). A UTF-16
// text, which no host writes, is not sized: its tables grow as it is read. False
// when that pass used up lines that only a new reader from the text's start can
// give again.
bool SizeTables(TJGdata& g, platform::TextLineReader& lines) {
  if (lines.Encoding() == platform::TextEncoding::Utf16LE ||
      lines.Encoding() == platform::TextEncoding::Utf16BE)
    return true;
  ReserveForText(g, lines);
  return lines.Restart();
}

// Half a file read would hand the host's entities on incomplete and the run a
// mixture of header values; the initial values are a state the program knows.
void ForgetEverything(TJGdata& g) {
  g.DataFree();
  g.DataInit();
}

}  // namespace

bool TJGdata::ReadTempText(std::string_view bytes) {
  try {
    platform::TextLineReader lines(bytes);
    SizeTables(*this, lines);  // the bytes are all at hand: it restarts
    ReadLines(*this, lines, readListener_);
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a table or line larger than it can be
  }
  // The reader's own buffers are gone by now, and the tables go next: what
  // DataInit needs is small.
  ForgetEverything(*this);
  return false;
}

TempFileStatus TJGdata::LoadTempFile(const std::u16string& fn) {
  if (fn.empty()) {
    MojiCode = false;
    return TempFileStatus::Missing;
  }
  std::filesystem::path path;
  try {
    path = platform::ToPath(fn);
  } catch (const std::bad_alloc&) {
    ForgetEverything(*this);
    return TempFileStatus::OutOfMemory;
  }
  return LoadTempPath(path);
}

TempFileStatus TJGdata::LoadTempPath(const std::filesystem::path& fn) {
  MojiCode = false;
  platform::FileBytes file;
  switch (file.Open(fn)) {
    case platform::FileReadResult::Read:
      break;
    case platform::FileReadResult::Missing:
      return TempFileStatus::Missing;
    case platform::FileReadResult::Unreadable:
      return TempFileStatus::Unreadable;
    case platform::FileReadResult::OutOfMemory:
      ForgetEverything(*this);
      return TempFileStatus::OutOfMemory;
  }
  return TJGdataAccess::ReadTempSource(*this, file, platform::TextLineReader::kBlockSize);
}

// A UTF-8 or legacy text larger than its first block is read twice, once to size
// the tables and once to fill them; a UTF-16 text once, its tables growing as it
// goes. The bytes are never held whole.
TempFileStatus TJGdataAccess::ReadTempSource(TJGdata& g, platform::ByteSource& source,
                                             std::size_t blockSize) {
  try {
    std::optional<platform::TextLineReader> lines(std::in_place, source, blockSize);
    if (!lines->Failed() && !SizeTables(g, *lines) && !lines->Failed()) {
      if (!source.Rewind()) {
        ForgetEverything(g);
        return TempFileStatus::Unreadable;
      }
      lines.emplace(source, blockSize);
    }
    if (!lines->Failed()) ReadLines(g, *lines, g.readListener_);
    if (!lines->Failed()) return TempFileStatus::Read;
  } catch (const std::bad_alloc&) {
    ForgetEverything(g);
    return TempFileStatus::OutOfMemory;
  } catch (const std::length_error&) {
    ForgetEverything(g);
    return TempFileStatus::OutOfMemory;
  }
  ForgetEverything(g);
  return TempFileStatus::Unreadable;
}

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  LoadTempFile(fn);
  return false;
}

void TJGdata::SetReadListener(ReadListener* listener) { readListener_ = listener; }

}  // namespace gaibu
