#include "platform/text_lines.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

std::size_t MarkLength(TextEncoding e) {
  switch (e) {
    case TextEncoding::Utf8:
      return 3;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
      return 2;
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

// Widens a pure ASCII line in place of a decoder call: the common case in host
// files. Two simple loops, which the compiler vectorizes.
bool WidenAscii(std::string_view bytes, std::u16string& line) {
  unsigned char high = 0;
  for (char c : bytes) high |= static_cast<unsigned char>(c);
  if (high >= 0x80) return false;
  line.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) line[i] = static_cast<unsigned char>(bytes[i]);
  return true;
}

// The next c at or after pos, remembered in `cached` so that every byte is searched
// once however the CRs and LFs of a file are spread (memchr, so it is fast).
std::size_t NextByte(std::string_view bytes, std::size_t pos, char c, std::size_t& cached) {
  if (cached != TextLineReader::kUnknown && cached >= pos) return cached;
  const void* hit = std::memchr(bytes.data() + pos, c, bytes.size() - pos);
  cached = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data())
               : bytes.size();
  return cached;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::Utf8;
  if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::Utf16LE;
  if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::Utf16BE;
  return TextEncoding::Legacy;
}

TextLineReader::TextLineReader(std::string_view bytes)
    : bytes_(bytes), encoding_(DetectEncoding(bytes)) {
  pos_ = MarkLength(encoding_);
}

bool TextLineReader::Next(std::u16string& line) {
  bool utf16 = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE;
  bool got = utf16 ? NextUtf16(line) : NextBytes(line);
  if (!got) line.clear();
  return got;
}

// UTF-8 and the legacy code page (932) never use CR or LF inside a multi-byte
// character, so the lines can be cut on bytes before decoding.
bool TextLineReader::NextBytes(std::u16string& line) {
  if (pos_ >= bytes_.size()) return false;
  std::size_t end = std::min(NextByte(bytes_, pos_, '\r', nextCr_),
                             NextByte(bytes_, pos_, '\n', nextLf_));
  std::size_t next = end;
  if (next < bytes_.size()) next += bytes_.substr(next, 2) == "\r\n" ? 2 : 1;
  std::string_view raw = bytes_.substr(pos_, end - pos_);
  pos_ = next;
  if (WidenAscii(raw, line)) return true;
  line = encoding_ == TextEncoding::Utf8 ? Utf8ToUtf16(raw) : LegacyToUtf16(raw);
  return true;
}

// Code units are taken as they stand, lone surrogates included; an odd last byte
// counts as one more unit, U+FFFD.
bool TextLineReader::NextUtf16(std::u16string& line) {
  std::size_t units = (bytes_.size() + 1) / 2;
  std::size_t unitPos = pos_ / 2;
  if (unitPos >= units) return false;
  bool big = encoding_ == TextEncoding::Utf16BE;
  auto unitAt = [this, big](std::size_t i) -> char16_t {
    if (2 * i + 1 >= bytes_.size()) return kReplacement;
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
