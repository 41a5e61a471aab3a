// Facts of Unicode and its encodings that the conversions, the file readers and the
// text rules share: the replacement character, the byte-order marks, surrogates, and
// the checks built on them.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// What a byte sequence or a code unit that cannot be converted becomes.
inline constexpr char16_t kReplacementCharacter = 0xFFFD;

// The byte-order marks a text file may begin with.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

inline constexpr bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline constexpr bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
inline constexpr bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// True when text[i] and text[i + 1] are a high and a low surrogate: one character.
inline constexpr bool SurrogatePairAt(std::u16string_view text, std::size_t i) {
  return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]);
}

// The code point of a surrogate pair, and the pair of a code point beyond U+FFFF.
inline constexpr char32_t CodePointOfPair(char16_t high, char16_t low) {
  return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}
inline constexpr char16_t HighSurrogateOf(char32_t cp) {
  return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
}
inline constexpr char16_t LowSurrogateOf(char32_t cp) {
  return static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
}

// True when no byte is 0x80 or above: the text reads the same in UTF-8 and in the
// legacy code page.
inline bool IsAscii(std::string_view bytes) {
  for (char b : bytes) {
    if (static_cast<unsigned char>(b) >= 0x80) return false;
  }
  return true;
}

// True when bytes are well-formed UTF-8: no overlong form, no surrogate, nothing
// beyond U+10FFFF and no truncated sequence. Exactly the texts that Utf8ToUtf16
// converts without a U+FFFD of its own making.
bool IsValidUtf8(std::string_view bytes);

}  // namespace platform
