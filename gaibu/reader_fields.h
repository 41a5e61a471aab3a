// One line of the host's exchange file split into fields, shared by the two halves
// of the reader (reader.cpp, reader_entities.cpp). Internal to gaibu/.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/access.h"
#include "gaibu/JwwGaibu.h"
#include "platform/text_lines.h"

namespace gaibu {

class LineFields {
 public:
  static constexpr int kMaxFields = 400;

  // Splits s by the host's rules: blanks and tabs separate fields until the first
  // '"' (dropped) or '=' (kept); after it, blanks belong to the field and tabs and
  // control characters are dropped. Fields past the 400th are dropped, and N is
  // then 400. The buffer keeps its capacity for the next line.
  void Split(std::u16string_view s);
  // The same for a line of ASCII bytes, each one character. Where no character of
  // a field is dropped, as in every line a host writes, the fields are read from
  // the bytes where they stand: ascii must then outlive their use.
  void Split(std::string_view ascii);
  // The same, splitting line in its own buffer rather than in a copy: the fields
  // keep that buffer and line receives their old one.
  void Take(std::u16string& line);

  // N: the index of the field being filled when the line ended, plus one.
  int Count() const { return n_; }
  // Field k; the empty text for k at or beyond N. Valid until the next Split.
  std::u16string_view Field(int k) const;
  // Field k read as a real or an integer; 0 when it is no number or missing.
  double F(int k) const;
  int I(int k) const;
  // The first character of field 0; 0 when it is empty.
  char16_t First() const {
    if (n_ == 0 || end_[0] == begin_[0]) return 0;
    return bytes_ != nullptr ? static_cast<unsigned char>(bytes_[begin_[0]]) : text_[begin_[0]];
  }
  // A line of blanks, a lone '"' or an empty line: nothing to act on.
  bool Empty() const { return n_ == 1 && end_[0] == begin_[0]; }

 private:
  template <class Unit>
  void SplitUnits(const Unit* p, const Unit* end);
  // Split(ascii) with each field a run of the line's own bytes; false, with the
  // fields undefined, when a field would need a character dropped from within.
  bool SplitInPlace(std::string_view ascii);
  // The same a byte at a time, for lines with quotes, '=' or control characters.
  bool SplitInPlaceSlowly(std::string_view ascii);

  // Field k is [begin_[k], end_[k]) of the line's bytes (bytes_ set) or of text_.
  // A field read from bytes is widened into text_ at the same place when its text
  // is asked for, so text_ is as long as the line in either case.
  const char* bytes_ = nullptr;
  mutable std::u16string text_;
  std::array<std::size_t, kMaxFields> begin_{};
  std::array<std::size_t, kMaxFields> end_{};
  int n_ = 0;
};

template <class Fields>
struct ReadRow;

struct TJGdataAccess::EntityRows {
  // Stores the entity record the line holds, if any; tried after the other keys.
  // Returns the row that took the line, nullptr when none did.
  static const ReadRow<LineFields>* Apply(TJGdata& g, const LineFields& f);
  // Appends the field counts of the entity rows that take a first field key to forms;
  // with keyless, those of the rows that take any first field instead.
  static void AppendForms(std::u16string_view key, bool keyless,
                          std::vector<FieldCountRange>& forms);
  struct Rows;  // the rows themselves, beside the code of each record
};

// Reserves room in the entity tables for the records the rest of the text (UTF-8
// or the legacy code page) will add, judged by each line's key and number of
// fields: at most one record per line, and none for a line too short to be
// stored. Only an estimate: the tables still grow past it. Spares the copies and
// the doubled peak of growing a table of a million records step by step. Reads
// lines to their end.
void ReserveForText(TJGdata& g, platform::TextLineReader& lines);

enum class KeyTest { Exact, Prefix, Any };

// One row of the reader's dispatch: the key, how it is tested, the field counts N
// it accepts, and its effect. Rows are tried in order; the first that holds acts.
template <class Fields>
struct ReadRow {
  std::u16string_view key;
  KeyTest test;
  int minN;
  int maxN;
  void (*apply)(TJGdata& g, const Fields& f);
};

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
// for a keyless row).
template <class Fields>
bool KeyTakes(const ReadRow<Fields>& row, std::u16string_view key) {
  return row.test == KeyTest::Any ||
         (row.test == KeyTest::Exact ? key == row.key : key.starts_with(row.key));
}

// Applies the first row that holds for the line and returns it; nullptr when none
// does. index must be built from rows.
template <class Fields, std::size_t K>
const ReadRow<Fields>* ApplyFirstRow(const ReadRow<Fields> (&rows)[K], const RowIndex<K>& index,
                                     TJGdata& g, const Fields& f) {
  std::u16string_view key;  // field 0, asked for only when a keyed row is tried
  bool keyRead = false;
  int n = f.Count();
  int bucket = RowIndex<K>::Bucket(f.First());
  for (std::size_t i = 0; i < index.count_[bucket]; ++i) {
    const auto& row = rows[index.rows_[bucket][i]];
    if (n < row.minN || n > row.maxN) continue;
    if (row.test != KeyTest::Any && !keyRead) {
      key = f.Field(0);
      keyRead = true;
    }
    if (KeyTakes(row, key)) {
      row.apply(g, f);
      return &row;
    }
  }
  return nullptr;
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
