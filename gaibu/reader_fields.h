// One line of the host's exchange file split into fields, shared by the two halves
// of the reader (reader.cpp, reader_entities.cpp). Internal to gaibu/.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "gaibu/JwwGaibu.h"

namespace gaibu {

struct TJGdata::LineFields {
  static constexpr int kMaxFields = 400;

  // Splits s by the host's rules: blanks and tabs separate fields until the first
  // '"' (dropped) or '=' (kept); after it, blanks belong to the field and tabs and
  // control characters are dropped. Fields past the 400th are dropped, and N is
  // then 400. The buffers keep their capacity for the next line.
  void Split(std::u16string_view s);

  // N: the index of the field being filled when the line ended, plus one.
  int Count() const { return n_; }
  // Field k; the empty text for k at or beyond N.
  const std::u16string& Field(int k) const;
  // Field k read as a real or an integer; 0 when it is no number or missing.
  double F(int k) const;
  int I(int k) const;
  // A line of blanks, a lone '"' or an empty line: nothing to act on.
  bool Empty() const { return n_ == 1 && fields_[0].empty(); }

 private:
  std::array<std::u16string, kMaxFields> fields_;
  std::u16string empty_;
  int n_ = 0;
};

struct TJGdata::EntityRows {
  // Stores the entity record the line holds, if any; tried after the other keys.
  static void Apply(TJGdata& g, const LineFields& f);
  struct Rows;  // the rows themselves, beside the code of each record
};

// Reserves room in the entity tables for the records the file's bytes (UTF-8 or
// the legacy code page) seem to hold, judged by each line's key alone. Only an
// estimate: the tables still grow past it. Spares the copies and the doubled peak
// of growing a table of a million records step by step.
void ReserveForFile(TJGdata& g, std::string_view bytes);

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

// True when some keyed row of the table begins with c: most lines of a large file
// begin with a digit, which no key does, so they skip straight to the keyless rows.
template <class Fields, std::size_t K>
bool SomeKeyStartsWith(const ReadRow<Fields> (&rows)[K], char16_t c) {
  static const std::array<bool, 128> starts = [&rows] {
    std::array<bool, 128> s{};
    for (const auto& row : rows) {
      if (row.test != KeyTest::Any && row.key[0] < 128) s[row.key[0]] = true;
    }
    return s;
  }();
  return c >= 128 || starts[c];
}

// Applies the first row that holds for the line; false when none does.
template <class Fields, std::size_t K>
bool ApplyFirstRow(const ReadRow<Fields> (&rows)[K], TJGdata& g, const Fields& f) {
  std::u16string_view key = f.Field(0);
  int n = f.Count();
  bool keyed = !key.empty() && SomeKeyStartsWith(rows, key[0]);
  for (const auto& row : rows) {
    if (n < row.minN || n > row.maxN) continue;
    bool hit = row.test == KeyTest::Any;
    if (!hit && keyed && key[0] == row.key[0]) {
      hit = row.test == KeyTest::Exact ? key == row.key : key.starts_with(row.key);
    }
    if (hit) {
      row.apply(g, f);
      return true;
    }
  }
  return false;
}

}  // namespace gaibu
