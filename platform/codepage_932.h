// Facts of code page 932 that both conversions need; private to the platform unit.
#pragma once

namespace platform::cp932 {

// Five single bytes that no lead byte starts: Windows reads them as U+0080 and
// three private-use characters and writes those back as the same bytes (its
// strict conversion and the C library call them invalid). Taking that reading
// keeps every byte of the host's file through a read and a write, on every build.
struct SingleByte {
  unsigned char byte;
  char16_t unit;
};
inline constexpr SingleByte kSingleBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// The character Windows reads for one of those bytes, or 0 for any other byte.
inline char16_t SingleByteUnit(unsigned char byte) {
  for (const SingleByte& s : kSingleBytes)
    if (s.byte == byte) return s.unit;
  return 0;
}

// The byte Windows writes for one of those characters, or 0 for any other.
inline unsigned char SingleByteFor(char16_t unit) {
  for (const SingleByte& s : kSingleBytes)
    if (s.unit == unit) return s.byte;
  return 0;
}

}  // namespace platform::cp932
