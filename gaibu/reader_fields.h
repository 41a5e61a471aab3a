// One line of the host's exchange file split into fields, shared by the two halves
// of the reader (reader.cpp, reader_entities.cpp). Internal to gaibu/.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/access.h"
#include "gaibu/JwwGaibu.h"
#include "platform/text_lines.h"

namespace gaibu {

class LineShape;

// What the row that took a line read of it, noted while a listener is told of every
// line (LineFields::NoteReads): the last field read and whether as a text, the
// fields read as numbers that hold none, and what became of the value its key
// carries.
struct FieldReads {
  int last = 0;  // field 0 is the key, always read
  bool lastIsText = false;
  std::vector<UnreadNumber> unread;
  ValueInKey keyValue = ValueInKey::AsWritten;

  void Reset() {
    last = 0;
    lastIsText = false;
    unread.clear();
    keyValue = ValueInKey::AsWritten;
  }
  void Read(int k, bool text) {
    if (k < last) return;
    last = k;
    lastIsText = text;
  }
};

class LineFields {
 public:
  static constexpr int kMaxFields = 400;

  // Splits s by the host's rules: blanks and tabs separate fields until the first
  // '"' (dropped) or '=' (kept); after it, blanks belong to the field and tabs and
  // control characters are dropped. Fields past the 400th are dropped, and N is
  // then 400. The buffer keeps its capacity for the next line.
  void Split(std::u16string_view s);
  // The same for a line of ASCII bytes, each one character. A line of fields,
  // blanks and tabs alone, as most lines a host writes are, is split where its bytes
  // stand: ascii must then outlive the use of its fields.
  void Split(std::string_view ascii);
  // The same, splitting line in its own buffer rather than in a copy: the fields
  // keep that buffer and line receives their old one.
  void Take(std::u16string& line);
  // Field 0 as Field(0): the row lookup asks the key of a line this way.
  std::u16string_view Key() const { return Field(0); }

  // N: the index of the field being filled when the line ended, plus one.
  int Count() const { return n_; }
  // Field k; the empty text for k at or beyond N. Valid until the next Split.
  std::u16string_view Field(int k) const;
  // Field k read as a real or an integer; 0 when it is no number or missing.
  double F(int k) const;
  int I(int k) const;
  // Field k read as a text by a row: Field(k), noted as read.
  std::u16string_view Text(int k) const {
    if (reads_ != nullptr) reads_->Read(k, true);
    return Field(k);
  }

  // What the rows read of each line from now on is noted in reads, which the caller
  // resets before each line (nullptr, the default: nothing is noted, and reading
  // does no work for it).
  void NoteReads(FieldReads* reads) { reads_ = reads; }
  bool Noting() const { return reads_ != nullptr; }
  // The value the key carries, as the row found it; only a doubt is noted.
  void NoteKeyValue(ValueInKey value) const {
    if (reads_ != nullptr && value != ValueInKey::AsWritten) reads_->keyValue = value;
  }
  // The first character of field 0; 0 when it is empty.
  char16_t First() const {
    if (n_ == 0 || end_[0] == begin_[0]) return 0;
    return bytes_ != nullptr ? static_cast<unsigned char>(bytes_[begin_[0]]) : text_[begin_[0]];
  }
  // A line of blanks, a lone '"' or an empty line: nothing to act on.
  bool Empty() const { return n_ == 1 && end_[0] == begin_[0]; }

 private:
  friend struct TJGdataAccess;  // its Splitters, for the tests of the splitters

  // The reference splitter: the rule of Split, for characters of either width (a
  // line of bytes each taken as one). Every other splitter must agree with it.
  template <class Unit>
  void SplitUnits(const Unit* p, const Unit* end);
  // Split(ascii) with each field a run of the line's own bytes, for a line of
  // fields, blanks and tabs alone, within 400 fields; false, with the fields
  // undefined, for any other line. Must agree with SplitUnits.
  bool SplitInPlace(std::string_view ascii);
  // Field k read as a number by a row, value being what it read.
  void NoteNumber(int k, bool whole, bool zero) const;

  // Field k is [begin_[k], end_[k]) of the line's bytes (bytes_ set) or of text_.
  // A field read from bytes is widened into text_ at the same place when its text
  // is asked for, so text_ is as long as the line in either case.
  const char* bytes_ = nullptr;
  mutable std::u16string text_;
  std::array<std::size_t, kMaxFields> begin_{};
  std::array<std::size_t, kMaxFields> end_{};
  int n_ = 0;
  FieldReads* reads_ = nullptr;
};

enum class KeyTest { Exact, Prefix, Any };

// Whether the lines of a dimension ("msg", then its line, then its "cs" text) are
// pending after a row has acted: as before, from now on, or no longer.
enum class Dimension { Keep, Begin, End };

// What a row adds to the entity tables, for the pass that sizes them before the
// reading pass fills them (CountEntities): the kind of record it stores, 0 for none,
// and while a dimension is pending, and what it does to the pending dimension.
struct RowCount {
  int kind = 0;
  int kindInDimension = 0;
  Dimension dimension = Dimension::Keep;
};

// What the row lookup asks of a line, as LineFields::Split would leave its fields,
// each found only when asked: its first field (Key) and its number of fields (Count,
// by the split's own word scan), for the line that starts at pos of run (bytes of
// ASCII, UTF-8 or the code page, each taken as a character) and ends at its first
// CR or LF. A line the word scan cannot take as its bytes stand (a '"' or '=' within
// its first field, a control character) is split whole into fields. Valid while
// run and fields stand. Key and Count must agree with what LineFields::SplitUnits,
// the reference splitter, makes of the line.
class LineShape {
 public:
  LineShape(LineFields& fields, std::string_view run, std::size_t pos)
      : fields_(fields), run_(run), pos_(pos) {}

  std::string_view Key() const;
  // The first character of field 0; 0 when it is empty. A line that begins with a
  // field's byte begins its field 0 with it, whatever follows; any other first byte
  // is settled by the key.
  char16_t First() const {
    if (keyBegin_ == kUnknown) {
      const std::size_t i = FirstByte();
      if (i == kUnknown) return 0;
      if (IsFieldByte(run_[i])) return static_cast<unsigned char>(run_[i]);
    }
    const std::string_view key = Key();
    return key.empty() ? 0 : static_cast<unsigned char>(key[0]);
  }
  int Count() const;
  // Nothing on the line: empty, or blanks only (a line of a lone '"', or of control
  // characters, holds nothing too).
  bool Empty() const {
    if (keyBegin_ == kUnknown) {
      const std::size_t i = FirstByte();
      if (i == kUnknown) return true;
      if (IsFieldByte(run_[i])) return false;
    }
    return Key().empty() && Count() == 1;
  }
  // Where the line ends: its CR or LF, or the end of run.
  std::size_t End() const;

 private:
  static constexpr std::size_t kUnknown = std::string_view::npos;
  void SplitWhole() const;
  static bool IsFieldByte(char c) {
    return static_cast<unsigned char>(c) > ' ' && c != '"' && c != '=';
  }
  // The first byte after the leading blanks and tabs, or kUnknown at the line's end.
  std::size_t FirstByte() const {
    if (firstByte_ == kUnset) {
      std::size_t i = pos_;
      while (i < run_.size() && (run_[i] == ' ' || run_[i] == '\t')) ++i;
      firstByte_ = i < run_.size() && run_[i] != '\r' && run_[i] != '\n' ? i : kUnknown;
    }
    return firstByte_;
  }
  static constexpr std::size_t kUnset = kUnknown - 1;
  mutable std::size_t firstByte_ = kUnset;

  LineFields& fields_;
  std::string_view run_;
  std::size_t pos_;
  mutable std::size_t keyBegin_ = kUnknown, keyEnd_ = kUnknown;
  mutable int n_ = -1;
  mutable std::size_t end_ = kUnknown;
  mutable std::string own_;  // field 0 where it is not the bytes as they stand
};

// One row of the reader's dispatch: the key, how it is tested, the field counts N
// it accepts, its effect, and what it adds to the tables. Rows are tried in order;
// the first that holds acts.
template <class Fields>
struct ReadRow {
  std::u16string_view key;
  KeyTest test;
  int minN;
  int maxN;
  void (*apply)(TJGdata& g, const Fields& f);
  RowCount count{};
};

// The splitters of a line one by one, for the tests that hold each of them to the
// reference.
struct TJGdataAccess::Splitters {
  // The reference splitter on a line of bytes, each taken as a character.
  static void Reference(LineFields& f, std::string_view bytes) {
    f.SplitUnits(bytes.data(), bytes.data() + bytes.size());
  }
  // The 16-byte split alone: false where it leaves the line to the reference.
  static bool InPlace(LineFields& f, std::string_view bytes) { return f.SplitInPlace(bytes); }
};

struct TJGdataAccess::EntityRows {
  // Stores the entity record the line holds, if any; tried after the other keys.
  // Returns the row that took the line, nullptr when none did.
  static const ReadRow<LineFields>* Apply(TJGdata& g, const LineFields& f);
  // The row that would store the line, nullptr when none would; nothing is stored.
  static const ReadRow<LineFields>* First(const LineShape& f);
  // Every entity row, in the order they are tried.
  static std::span<const ReadRow<LineFields>> All();
  // Appends the field counts of the entity rows that take a first field key to forms;
  // with keyless, those of the rows that take any first field instead.
  static void AppendForms(std::u16string_view key, bool keyless,
                          std::vector<FieldCountRange>& forms);
  struct Rows;  // the rows themselves, beside the code of each record
};

// The row of the reader that takes the line f, the header and attribute rows tried
// before the entity rows, as the reading pass tries them; nullptr when none does.
// Nothing is acted on.
const ReadRow<LineFields>* RowFor(const LineShape& f);

// Every header and attribute row, in the order they are tried.
std::span<const ReadRow<LineFields>> HeaderRowTable();

// The records of each kind (index: kind code; index 0 unused) that the rest of the
// text (UTF-8 or the legacy code page) will add: each line split as the reading
// pass splits it and looked up in the reader's own rows (RowFor), whose RowCount
// says what it adds, a pending dimension followed as the reading pass follows it.
// Reads lines to their end.
using KindCounts = std::array<std::size_t, 16>;
KindCounts CountEntities(platform::TextLineReader& lines);

// Reserves room in the entity tables for what CountEntities counts, so that each
// table is allocated once, at the size the reading pass leaves it (a solid whose
// corners coincide is stored in a smaller table than its row's, which then grows):
// spares the copies and the doubled peak of growing a table of a million records
// step by step.
void ReserveForText(TJGdata& g, platform::TextLineReader& lines);

inline constexpr int kAnyN = 1 << 30;

// For each first character of a key, the rows that can hold for it: those whose key
// begins with it and the keyless ones, in table order. Most lines of a large file
// begin with a digit, which no key does, so they go straight to the keyless rows.
template <std::size_t K>
struct RowIndex {
  static constexpr int kOther = 128;  // an empty key, or one beginning beyond ASCII

  template <class Fields>
  constexpr explicit RowIndex(const ReadRow<Fields> (&rows)[K]) {
    for (int c = 0; c <= kOther; ++c) {
      for (std::size_t r = 0; r < K; ++r) {
        bool keyless = rows[r].test == KeyTest::Any;
        if (keyless || (c < kOther && rows[r].key[0] == c)) rows_[c][count_[c]++] = r;
      }
    }
  }
  // The bucket of a key by its first character, 0 for an empty key.
  static constexpr int Bucket(char16_t first) { return first != 0 && first < kOther ? first : kOther; }

  std::array<std::array<std::size_t, K>, kOther + 1> rows_{};
  std::array<std::size_t, kOther + 1> count_{};
};

// True when the key test of row holds for a line whose first field is key (always
// for a keyless row). key in UTF-16, or in bytes each a character.
template <class Fields>
bool KeyTakes(const ReadRow<Fields>& row, std::u16string_view key) {
  return row.test == KeyTest::Any ||
         (row.test == KeyTest::Exact ? key == row.key : key.starts_with(row.key));
}
template <class Fields>
bool KeyTakes(const ReadRow<Fields>& row, std::string_view key) {
  if (row.test == KeyTest::Any) return true;
  if (key.size() < row.key.size() || (row.test == KeyTest::Exact && key.size() != row.key.size()))
    return false;
  for (std::size_t i = 0; i < row.key.size(); ++i)
    if (static_cast<unsigned char>(key[i]) != row.key[i]) return false;
  return true;
}

// The first row that holds for the line; nullptr when none does. index must be
// built from rows. The key is asked for only when a keyed row is tried, the number
// of fields only when a row's key holds and it does not take every number.
template <class Fields, class Line, std::size_t K>
const ReadRow<Fields>* FirstRow(const ReadRow<Fields> (&rows)[K], const RowIndex<K>& index,
                                const Line& f) {
  decltype(f.Key()) key;
  bool keyRead = false;
  int n = -1;
  int bucket = RowIndex<K>::Bucket(f.First());
  for (std::size_t i = 0; i < index.count_[bucket]; ++i) {
    const auto& row = rows[index.rows_[bucket][i]];
    if (row.test != KeyTest::Any) {
      if (!keyRead) {
        key = f.Key();
        keyRead = true;
      }
      if (!KeyTakes(row, key)) continue;
    }
    if (row.minN > 1 || row.maxN != kAnyN) {
      if (n < 0) n = f.Count();
      if (n < row.minN || n > row.maxN) continue;
    }
    return &row;
  }
  return nullptr;
}

// Applies the first row that holds for the line and returns it; nullptr when none
// does.
template <class Fields, std::size_t K>
const ReadRow<Fields>* ApplyFirstRow(const ReadRow<Fields> (&rows)[K], const RowIndex<K>& index,
                                     TJGdata& g, const Fields& f) {
  const ReadRow<Fields>* row = FirstRow(rows, index, f);
  if (row != nullptr) row->apply(g, f);
  return row;
}

// Appends to forms the field counts of the rows that take a first field key (those
// with a key that key matches), or with keyless, of the rows that take any. Only
// for lines the reader ignored: it walks every row.
template <class Fields, std::size_t K>
void AppendForms(const ReadRow<Fields> (&rows)[K], std::u16string_view key, bool keyless,
                 std::vector<FieldCountRange>& forms) {
  for (const ReadRow<Fields>& row : rows) {
    const bool rowKeyless = row.test == KeyTest::Any;
    if (keyless ? !rowKeyless : rowKeyless || !KeyTakes(row, key)) continue;
    int max = row.maxN == kAnyN ? std::numeric_limits<int>::max() : row.maxN;
    forms.push_back(FieldCountRange{row.minN, max});
  }
}

}  // namespace gaibu
