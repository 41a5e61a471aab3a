#include "platform/text_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/unicode.h"

namespace platform {

namespace {

std::size_t MarkLength(TextEncoding e) {
  switch (e) {
    case TextEncoding::Utf8:
      return kUtf8Mark.size();
    case TextEncoding::Utf16LE:
      return kUtf16LEMark.size();
    case TextEncoding::Utf16BE:
      return kUtf16BEMark.size();
    case TextEncoding::Legacy:
      break;
  }
  return 0;
}

// Where the line of code units starting at pos ends (the index of its CR or LF, or
// size), and where the next line starts.
template <class UnitAt>
void FindBreak(std::size_t pos, std::size_t size, UnitAt unitAt, std::size_t& end,
               std::size_t& next) {
  end = pos;
  while (end < size && unitAt(end) != u'\r' && unitAt(end) != u'\n') ++end;
  next = end;
  if (next < size) {
    bool crlf = unitAt(next) == u'\r' && next + 1 < size && unitAt(next + 1) == u'\n';
    next += crlf ? 2 : 1;
  }
}

// Widens a pure ASCII line: one loop, which the compiler vectorizes.
void WidenAscii(std::string_view bytes, std::u16string& line) {
  line.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) line[i] = static_cast<unsigned char>(bytes[i]);
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF at or after pos (bytes.size() when none), and in ascii whether
// every byte before it is below 0x80. Eight bytes are tested at a time for one
// below 0x0E, which finds CR and LF (and the odd tab, checked and passed over) in a
// single pass over the line.
std::size_t FindLineEnd(std::string_view bytes, std::size_t pos, bool& ascii) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t i = pos;
  std::uint64_t seen = 0;  // the bytes passed, ORed together
  if constexpr (std::endian::native == std::endian::little) {
    while (size - i >= 8) {
      std::uint64_t w;
      std::memcpy(&w, data + i, 8);
      // Exact for the lowest byte below 0x0E, which is the one used.
      std::uint64_t low = (w - kOnes * 0x0E) & ~w & kHigh;
      if (low == 0) {
        seen |= w;
        i += 8;
        continue;
      }
      int k = std::countr_zero(low) / 8;
      seen |= w & ((std::uint64_t{1} << (8 * k)) - 1);
      i += static_cast<std::size_t>(k);
      if (IsBreak(data[i])) break;
      seen |= static_cast<unsigned char>(data[i++]);
    }
  }
  for (; i < size && !IsBreak(data[i]); ++i) seen |= static_cast<unsigned char>(data[i]);
  ascii = (seen & kHigh) == 0;
  return i;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8;
  if (bytes.starts_with(kUtf16LEMark)) return TextEncoding::Utf16LE;
  if (bytes.starts_with(kUtf16BEMark)) return TextEncoding::Utf16BE;
  return TextEncoding::Legacy;
}

TextLineReader::TextLineReader(std::string_view bytes)
    : bytes_(bytes), encoding_(DetectEncoding(bytes)) {
  pos_ = MarkLength(encoding_);
}

bool TextLineReader::Next(std::u16string& line) {
  std::string_view ascii;
  LineForm form = NextLine(ascii, line);
  if (form == LineForm::Ascii) WidenAscii(ascii, line);
  return form != LineForm::End;
}

TextLineReader::LineForm TextLineReader::NextLine(std::string_view& ascii, std::u16string& line) {
  bool utf16 = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE;
  LineForm form = utf16 ? (NextUtf16(line) ? LineForm::Decoded : LineForm::End)
                        : NextBytes(ascii, line);
  if (form == LineForm::End) line.clear();
  return form;
}

// UTF-8 and the legacy code page (932) never use CR or LF inside a multi-byte
// character, so the lines can be cut on bytes before decoding; and both read ASCII
// bytes as the same characters.
TextLineReader::LineForm TextLineReader::NextBytes(std::string_view& ascii, std::u16string& line) {
  if (pos_ >= bytes_.size()) return LineForm::End;
  bool isAscii = false;
  std::size_t end = FindLineEnd(bytes_, pos_, isAscii);
  std::size_t next = end;
  if (next < bytes_.size()) next += bytes_.substr(next, 2) == "\r\n" ? 2 : 1;
  std::string_view raw = bytes_.substr(pos_, end - pos_);
  pos_ = next;
  if (isAscii) {
    ascii = raw;
    return LineForm::Ascii;
  }
  line = encoding_ == TextEncoding::Utf8 ? Utf8ToUtf16(raw) : LegacyToUtf16(raw);
  return LineForm::Decoded;
}

// Code units are taken as they stand, lone surrogates included; an odd last byte
// counts as one more unit, U+FFFD.
bool TextLineReader::NextUtf16(std::u16string& line) {
  std::size_t units = (bytes_.size() + 1) / 2;
  std::size_t unitPos = pos_ / 2;
  if (unitPos >= units) return false;
  bool big = encoding_ == TextEncoding::Utf16BE;
  auto unitAt = [this, big](std::size_t i) -> char16_t {
    if (2 * i + 1 >= bytes_.size()) return kReplacementCharacter;
    auto b0 = static_cast<unsigned char>(bytes_[2 * i]);
    auto b1 = static_cast<unsigned char>(bytes_[2 * i + 1]);
    return static_cast<char16_t>(big ? (b0 << 8) | b1 : (b1 << 8) | b0);
  };
  std::size_t end = 0, next = 0;
  FindBreak(unitPos, units, unitAt, end, next);
  line.resize(end - unitPos);
  for (std::size_t i = unitPos; i < end; ++i) line[i - unitPos] = unitAt(i);
  pos_ = 2 * next;
  return true;
}

}  // namespace platform
