// The exchange-file reader on bytes in memory, in each of its encodings: the first
// byte chooses how the rest is handed over (as it stands, mark detection included;
// UTF-8 with its mark; the legacy code page; UTF-16 little or big endian with its
// mark, the rest taken as code units). Whatever the bytes, the state must come out
// whole: every count equal to its table, every order entry naming a record, and
// the dump and both re-emissions of what was read must run through. The same bytes
// handed over a few at a time, as a file's blocks are, must give the same state.
// Read again with a listener, the state must be the same, and what the listener is
// told must hold together: lines in increasing order, each reason true of its line.
// And every line of the bytes, each byte a character, must be split alike by every
// splitter of the reader: the same fields, N and key as the reference splitter's.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"
#include "platform/unicode.h"
#include "tests/support/small_blocks.h"
#include "tests/support/splitters.h"

namespace {

std::string Encoded(const std::uint8_t* data, std::size_t size) {
  using platform::kUtf16BEMark, platform::kUtf16LEMark, platform::kUtf8Mark;
  if (size == 0) return {};
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 1:
      return std::string(kUtf8Mark) + rest;
    case 2:  // no mark can stand first: a space does not change a line's key
      return rest.starts_with(kUtf8Mark) || rest.starts_with(kUtf16LEMark) ||
                     rest.starts_with(kUtf16BEMark)
                 ? " " + rest
                 : rest;
    case 3:
      return std::string(kUtf16LEMark) + rest;
    case 4:
      return std::string(kUtf16BEMark) + rest;
    default:
      return rest;
  }
}

void Require(bool condition) {
  if (!condition) std::abort();
}

template <class T>
void RequireCount(const std::vector<T>& table, int count) {
  Require(count >= 0 && static_cast<std::size_t>(count) == table.size());
}

int CountOf(const gaibu::TJGdata& g, int kind) {
  int n = -1;
  gaibu::WithEntityTable(g, kind, [&n](const auto&, int count) { n = count; });
  return n;
}

void CheckWhole(const gaibu::TJGdata& g) {
  RequireCount(g.EntNo, g.EntN);
  RequireCount(g.EntLine, g.EntLineN);
  RequireCount(g.EntCirc, g.EntCircN);
  RequireCount(g.EntArc, g.EntArcN);
  RequireCount(g.EntText, g.EntTextN);
  RequireCount(g.EntPnt, g.EntPntN);
  RequireCount(g.EntMark, g.EntMarkN);
  RequireCount(g.EntDim, g.EntDimN);
  RequireCount(g.EntBlk, g.EntBlkN);
  RequireCount(g.EntSld2, g.EntSld2N);
  RequireCount(g.EntSld3, g.EntSld3N);
  RequireCount(g.EntSld4, g.EntSld4N);
  RequireCount(g.EntSldC, g.EntSldCN);
  RequireCount(g.EntSldE, g.EntSldEN);
  RequireCount(g.EntSldO, g.EntSldON);
  RequireCount(g.EntSldG, g.EntSldGN);
  for (const gaibu::TJwwEntNo& e : g.EntNo) Require(e.no >= 0 && e.no < CountOf(g, e.yn));
  Require(g.IPointN >= 0 && g.IPointN <= 99);
  Require(g.CurLGrp >= 0 && g.CurLGrp <= 15 && g.CurLay >= 0 && g.CurLay <= 15);
}

// Checks each call as it comes: the reason of an ignored line must be true of its
// field count and the forms the reader gave.
class CheckingListener : public gaibu::ReadListener {
 public:
  void LineRead(long long number, std::u16string_view) override { Next(number); }
  void LineIgnored(const gaibu::IgnoredLine& line) override {
    Next(line.number);
    Require(!line.forms.empty() && line.fields >= 1 && !line.text.empty());
    bool below = true, within = false;
    for (const gaibu::FieldCountRange& r : line.forms) {
      below = below && line.fields < r.min;
      within = within || (line.fields >= r.min && line.fields <= r.max);
    }
    Require(!within);
    switch (line.reason) {
      case gaibu::IgnoredBecause::UnknownKey:
        Require(line.forms.size() == 1 && line.forms[0].min == 4 && line.forms[0].max == 4);
        break;
      case gaibu::IgnoredBecause::TooFewFields:
        Require(below);
        break;
      case gaibu::IgnoredBecause::FieldCount:
        Require(!below);
        break;
    }
  }
  // Told right after LineRead of the same line, with a doubt it can name.
  void LineDoubtful(const gaibu::DoubtfulLine& line) override {
    Require(line.number == last_ && !line.fields.empty() && !line.text.empty());
    const int n = static_cast<int>(line.fields.size());
    Require(line.fieldsRead >= 1 && line.fieldsRead <= n);
    bool dropped = false;
    for (int k = line.fieldsRead; k < n; ++k) dropped = dropped || !line.fields[k].empty();
    for (const gaibu::UnreadNumber& u : line.unreadNumbers) Require(u.field >= 0 && u.field < n);
    Require(dropped || !line.unreadNumbers.empty() ||
            line.keyValue != gaibu::ValueInKey::AsWritten);
    Require(line.key.empty() || line.fields[0].starts_with(line.key));
  }
  // Told after the calls of the same line, if any: bytes in order, none twice, and
  // the line as decoded really holds what is said to be stored for them (U+FFFD and
  // the code page's own single-byte characters) and the control characters dropped.
  void LineMisread(const gaibu::MisreadLine& line) override {
    Require(line.number >= last_ && !line.bytes.empty());
    last_ = line.number;
    std::size_t end = 0, stored = 0, dropped = 0;
    for (const gaibu::BytesReadOtherwise& b : line.bytes) {
      Require(b.length >= 1 && b.offset >= end);
      end = b.offset + b.length;
      for (char16_t c : b.stored)
        Require(c == 0xFFFD || c == 0x0080 || (c >= 0xF8F0 && c <= 0xF8F3));
      stored += b.stored.size();
      if (b.stored.empty()) ++dropped;
    }
    std::size_t replacements = 0, controls = 0;
    for (char16_t c : line.text) {
      replacements += c == 0xFFFD || c == 0x0080 || (c >= 0xF8F0 && c <= 0xF8F3);
      controls += c < u' ';
    }
    Require(replacements >= stored && controls >= dropped);
  }

 private:
  void Next(long long number) {
    Require(number > last_);
    last_ = number;
  }
  long long last_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = Encoded(data, size);
  for (std::size_t pos = 0;;) {
    Require(test_support::SplittersDisagree(bytes, pos).empty());
    pos = bytes.find_first_of("\r\n", pos);
    if (pos == std::string::npos) break;
    ++pos;
  }
  gaibu::TJGdata g;
  Require(g.ReadTempText(bytes));
  CheckWhole(g);
  const std::string dump = gaibu::DumpJson(g);
  gaibu::TJGdata blocks;
  test_support::SmallBlocks source(bytes);
  Require(gaibu::TJGdataAccess::ReadTempSource(blocks, source, 1 + size % 7) ==
          gaibu::TempFileStatus::Read);
  Require(gaibu::DumpJson(blocks) == dump);
  {
    gaibu::TJGdata listened;
    CheckingListener listener;
    listened.SetReadListener(&listener);
    Require(listened.ReadTempText(bytes));
    Require(gaibu::DumpJson(listened) == dump);
  }
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  g.S_Init();
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  RequireCount(g.t_Mem, g.t_MemN);
  return 0;
}
