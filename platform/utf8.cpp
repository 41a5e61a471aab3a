#include "platform/codepage.h"
#include "platform/unicode.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Index of the first byte at or after pos that is not ASCII, eight bytes at a time.
std::size_t SkipAscii(std::string_view s, std::size_t pos) {
  while (pos + 8 <= s.size()) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + pos, 8);
    if (word & 0x8080808080808080u) break;
    pos += 8;
  }
  while (pos < s.size() && static_cast<unsigned char>(s[pos]) < 0x80) ++pos;
  return pos;
}

struct Decoded {
  char32_t codePoint;  // U+FFFD when the sequence is ill-formed
  std::size_t length;  // bytes consumed: the sequence, or its maximal valid subpart
  bool valid;
};

// Decodes one multi-byte sequence at s[pos]. The allowed range of the second byte
// depends on the lead byte: that is what rules out overlong forms, surrogates and
// code points beyond U+10FFFF.
Decoded DecodeSequence(std::string_view s, std::size_t pos) {
  unsigned lead = static_cast<unsigned char>(s[pos]);
  std::size_t trail = 0;
  unsigned low = 0x80, high = 0xBF;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacementCharacter, 1, false};
  }
  for (std::size_t i = 1; i <= trail; ++i) {
    if (pos + i >= s.size()) return {kReplacementCharacter, i, false};
    unsigned b = static_cast<unsigned char>(s[pos + i]);
    if (b < low || b > high) return {kReplacementCharacter, i, false};
    cp = (cp << 6) | (b & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {cp, trail + 1, true};
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
    return;
  }
  out += HighSurrogateOf(cp);
  out += LowSurrogateOf(cp);
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = SkipAscii(bytes, 0);
  while (pos < bytes.size()) {
    Decoded d = DecodeSequence(bytes, pos);
    if (!d.valid) return false;
    pos = SkipAscii(bytes, pos + d.length);
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t asciiEnd = SkipAscii(bytes, pos);
    // Widened in place: appending the byte range would first build it as a string
    // of its own, a second copy of what may be a very long line.
    std::size_t at = out.size();
    out.resize(at + (asciiEnd - pos));
    for (; pos < asciiEnd; ++pos) out[at++] = static_cast<unsigned char>(bytes[pos]);
    if (pos == bytes.size()) break;
    Decoded d = DecodeSequence(bytes, pos);
    AppendUtf16(out, d.codePoint);
    pos += d.length;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (SurrogatePairAt(text, i)) {
      AppendUtf8(out, CodePointOfPair(u, text[i + 1]));
      ++i;
    } else if (IsSurrogate(u)) {
      AppendUtf8(out, kReplacementCharacter);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace platform
