// Every splitter of a line held to the reference one (LineFields::SplitUnits): the
// reader's in-place split of bytes, its dispatch, the splits of characters, and the
// row lookup's LineShape, whose answers are asked for in several orders since each
// is found only when asked. For the unit tests and the reader's fuzz target.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/access.h"
#include "gaibu/reader_fields.h"

namespace test_support {

namespace splitters_detail {

inline std::vector<std::u16string> FieldsOf(const gaibu::LineFields& f) {
  std::vector<std::u16string> out;
  for (int k = 0; k < f.Count(); ++k) out.emplace_back(f.Field(k));
  return out;
}

inline std::string Describe(const std::vector<std::u16string>& fields) {
  std::string s = std::to_string(fields.size()) + " fields:";
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k == 12) {  // enough to tell them apart
      s += " ...";
      break;
    }
    const std::u16string& field = fields[k];
    s += " [";
    for (char16_t c : field) {
      if (c >= 0x20 && c < 0x7F) {
        s += static_cast<char>(c);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
        s += hex;
      }
    }
    s += ']';
  }
  return s;
}

}  // namespace splitters_detail

// The line of run that starts at pos and ends at its first CR or LF (or at the end
// of run), its bytes each taken as a character: how a splitter's fields, N or key
// differ from the reference's, or the empty text when all of them agree.
inline std::string SplittersDisagree(std::string_view run, std::size_t pos) {
  using gaibu::LineFields, gaibu::LineShape, gaibu::TJGdataAccess;
  using namespace splitters_detail;
  std::size_t end = run.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = run.size();
  const std::string_view line = run.substr(pos, end - pos);

  LineFields reference;
  TJGdataAccess::Splitters::Reference(reference, line);
  const std::vector<std::u16string> want = FieldsOf(reference);
  const std::u16string& key = want.at(0);
  const auto differs = [&](const char* who, const std::vector<std::u16string>& got) {
    return std::string(who) + " gives " + Describe(got) + "; the reference " + Describe(want);
  };

  // The in-place split may leave a line to the reference only for a byte that is
  // neither a field's nor a blank or tab, or for 400 fields and more.
  LineFields f;
  if (TJGdataAccess::Splitters::InPlace(f, line)) {
    if (FieldsOf(f) != want) return differs("the in-place split", FieldsOf(f));
  } else {
    bool plain = want.size() < LineFields::kMaxFields;
    for (char c : line) plain = plain && (static_cast<unsigned char>(c) > ' ' || c == ' ' || c == '\t') && c != '"' && c != '=';
    if (plain) return "the in-place split refuses a line of fields and blanks alone";
  }
  f.Split(line);
  if (FieldsOf(f) != want) return differs("Split of bytes", FieldsOf(f));
  std::u16string units(line.size(), u'\0');
  for (std::size_t i = 0; i < line.size(); ++i) units[i] = static_cast<unsigned char>(line[i]);
  f.Split(std::u16string_view(units));
  if (FieldsOf(f) != want) return differs("Split of characters", FieldsOf(f));
  f.Take(units);
  if (FieldsOf(f) != want) return differs("Take", FieldsOf(f));

  // Each of the five answers asked for first once, the others after it in turn; the
  // fields the shape may split the line into are left as another line left them.
  enum Ask { kFirst, kEmpty, kKey, kCount, kEnd };
  for (int first = kFirst; first <= kEnd; ++first) {
    f.Split(std::string_view("stale fields\t\"of another line"));
    const LineShape shape(f, run, pos);
    for (int i = 0; i < 5; ++i) {
      const std::string order = " (asked for after " + std::to_string(i) + " others, from " +
                                std::to_string(first) + ")";
      switch ((first + i) % 5) {
        case kFirst:
          if (shape.First() != (key.empty() ? 0 : key[0])) return "LineShape::First is wrong" + order;
          break;
        case kEmpty:
          if (shape.Empty() != (want.size() == 1 && key.empty()))
            return "LineShape::Empty is wrong" + order;
          break;
        case kKey: {
          const std::string_view got = shape.Key();
          if (got.size() != key.size() || !std::equal(got.begin(), got.end(), key.begin(), [](char a, char16_t b) {
                return static_cast<unsigned char>(a) == b;
              }))
            return "LineShape::Key gives [" + std::string(got) + "]" + order + "; the reference " + Describe(want);
          break;
        }
        case kCount:
          if (shape.Count() != static_cast<int>(want.size()))
            return "LineShape::Count gives " + std::to_string(shape.Count()) + order + "; the reference " +
                   Describe(want);
          break;
        case kEnd:
          if (shape.End() != end) return "LineShape::End is wrong" + order;
          break;
      }
    }
  }
  return {};
}

}  // namespace test_support
