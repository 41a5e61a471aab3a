// The bytes of a line eight at a time, each byte's class as the 0x80 bit of its
// byte in a word: exact for every byte, as no carry crosses from one byte into the
// next. Shared by the reader's split and its counting pass. Internal to gaibu/.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gaibu::words {

static_assert(std::endian::native == std::endian::little, "both builds are x86-64");

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kHigh = 0x8080808080808080ull;
inline constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// The 8 bytes of s (size bytes) from i on, the first in the lowest bits; bytes past
// the end read as blanks, and none past it is touched.
inline std::uint64_t LoadPadded(const char* s, std::size_t i, std::size_t size) {
  std::uint64_t w = kOnes * ' ';
  const std::size_t n = size - i;
  if (n >= 8) {
    std::memcpy(&w, s + i, 8);
  } else if (size >= 8) {  // the last 8 bytes, those before i shifted out
    std::memcpy(&w, s + size - 8, 8);
    w = (w >> (8 * (8 - n))) | (kOnes * ' ' << (8 * n));
  } else {
    std::memcpy(&w, s + i, n);
  }
  return w;
}

// The bytes equal to c.
inline std::uint64_t Equal(std::uint64_t w, unsigned char c) {
  std::uint64_t x = w ^ (kOnes * c);
  return ~(((x & kLow7) + kLow7) | x) & kHigh;
}

// Bytes above the blank: ASCII characters, and every byte of a multi-byte one.
inline std::uint64_t Visible(std::uint64_t w) {
  return (((w & kLow7) + kOnes * (0x80 - 0x21)) | w) & kHigh;
}

// The number of flagged bytes.
inline int CountFlags(std::uint64_t flags) {
  return static_cast<int>(((flags >> 7) * kOnes) >> 56);
}

}  // namespace gaibu::words
