/*
 * Builds JSON in one string, using a stack of open containers to place commas and line breaks.
 * Keys, values and opening brackets first pass through Separate; closing brackets do not. Each
 * Close needs a matching Open, and each key one value.
 */
#include "gaibu/json_writer.h"

#include <charconv>
#include <cmath>

#include "platform/codepage.h"

namespace gaibu {

void JsonWriter::Key(std::string_view key) {
  Separate();
  AppendQuoted(key);
  out_ += ':';
  afterKey_ = true;
}

void JsonWriter::Value(int v) { AppendNumber(v); }

void JsonWriter::Value(bool v) { Raw(v ? "true" : "false"); }

void JsonWriter::Value(double v) {
  if (!std::isfinite(v)) return Raw("null");
  AppendNumber(v);
}

void JsonWriter::Value(const std::u16string& v) {
  Separate();
  AppendQuoted(platform::Utf16ToUtf8(v));
}

void JsonWriter::Open(char bracket, bool broken) {
  Separate();
  out_ += bracket;
  levels_.push_back({true, broken});
}

void JsonWriter::Close(char bracket) {
  Level level = levels_.back();
  levels_.pop_back();
  // The level is popped first, so the bracket lines up with its container's parent; an empty
  // container stays "[]".
  if (level.broken && !level.empty) NewLine();
  out_ += bracket;
}

void JsonWriter::Raw(std::string_view text) {
  Separate();
  out_ += text;
}

template <class T>
void JsonWriter::AppendNumber(T v) {
  Separate();
  char buf[64];
  // 64 characters hold any int or shortest double, so the result needs no error check.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}

// Before a member or an element: the comma and the line break its depth asks for.
void JsonWriter::Separate() {
  // The key already wrote the comma.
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

void JsonWriter::NewLine() {
  out_ += '\n';
  out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::AppendQuoted(std::string_view utf8) {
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

}  // namespace gaibu
