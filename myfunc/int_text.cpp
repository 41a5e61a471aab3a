#include <charconv>
#include <cstdint>

#include "myfunc/MyFunc.h"
#include "myfunc/int_text.h"

namespace myfunc {

namespace {

template <class Char>
int HexValue(Char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The number s holds into value; false, value 0, when it holds none.
template <class Char>
bool ParseInt(std::basic_string_view<Char> s, int& value) {
  value = 0;
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool hex = false;
  if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i == n) return false;  // no digit
  // Accumulate the magnitude; anything beyond 32 bits is out of range (0), so the
  // scan can stop there without reading the rest of a long text.
  std::uint64_t magnitude = 0;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  for (; i < n; ++i) {
    const int digit = hex ? HexValue(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned>(digit);
    if (magnitude > limit) return false;
  }
  // Hexadecimal is the 32-bit pattern ($FFFFFFFF is -1), then negated; both steps wrap.
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<int>(bits);
  return true;
}

template <class Char>
int ParseInt(std::basic_string_view<Char> s) {
  int value = 0;
  ParseInt(s, value);
  return value;
}

}  // namespace

std::u16string BoolToStr01(bool b) { return b ? u"1" : u"0"; }

int detail::ParseIntZero(std::u16string_view s) { return ParseInt(s); }

int detail::ParseIntZero(std::string_view ascii) { return ParseInt(ascii); }

bool detail::ReadsAsInteger(std::u16string_view s) {
  int value = 0;
  return ParseInt(s, value);
}

int StrToIntZero(const std::u16string& s) { return detail::ParseIntZero(s); }

std::u16string IntToText(int n) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::u16string(buf, res.ptr);
}

}  // namespace myfunc
