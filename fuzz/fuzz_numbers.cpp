// Number text, read three ways that must agree bit for bit: the fast path on a view
// inside a longer buffer (as the exchange-file reader calls it), the general entry on
// a copy, and the careful path alone. The integer reader is held against a plain
// second reading of the same rules.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "myfunc/MyFunc.h"
#include "myfunc/float_parse.h"
#include "myfunc/int_text.h"

namespace {

// Bytes below 0x80 are characters of their own; a byte from 0x80 on starts a code
// unit made of the two bytes after it, so any UTF-16 text can be reached while the
// ASCII that number texts are made of stays cheap to mutate.
std::u16string Decode(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] < 0x80) {
      text.push_back(static_cast<char16_t>(data[i]));
    } else if (i + 2 < size) {
      text.push_back(static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]));
      i += 2;
    }
  }
  return text;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Spaces, a sign, decimal digits or a hexadecimal prefix ("$", "x", "X", "0x", "0X")
// and digits, nothing else; decimal within int, hexadecimal within 32 bits as a
// pattern, negated after.
int ReferenceInt(std::u16string_view s) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == u'+' || s.front() == u'-')) {
    negative = s.front() == u'-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.starts_with(u"0x") || s.starts_with(u"0X")) {
    base = 16;
    s.remove_prefix(2);
  } else if (!s.empty() && (s.front() == u'$' || s.front() == u'x' || s.front() == u'X')) {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return 0;
  std::uint64_t value = 0;
  for (char16_t c : s) {
    int digit = HexDigit(c);
    if (digit < 0 || digit >= base) return 0;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFFull) return 0;
  }
  if (base == 16) {
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    return static_cast<int>(negative ? 0u - bits : bits);
  }
  if (value > (negative ? 2147483648ull : 2147483647ull)) return 0;
  return negative ? static_cast<int>(-static_cast<std::int64_t>(value))
                  : static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = Decode(data, size);
  // Characters after the view that would change the number if they counted.
  const std::u16string buffer = text + u"7e5.";
  const std::u16string_view view(buffer.data(), text.size());

  const double fast = myfunc::detail::ParseFloatZero(view);
  if (!SameBits(fast, myfunc::StrToFloatZero(text))) std::abort();
  if (!SameBits(fast, myfunc::detail::ParseFloatZeroCarefully(view))) std::abort();
  if (fast != fast || fast - fast != 0) std::abort();  // every caller expects a finite number

  const int n = myfunc::detail::ParseIntZero(view);
  if (n != myfunc::StrToIntZero(text) || n != ReferenceInt(text)) std::abort();

  // An ASCII text is also read from its bytes, as the reader reads a line's fields.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
    const std::string bytes = std::string(text.begin(), text.end()) + "7e5.";
    const std::string_view byteView(bytes.data(), text.size());
    if (!SameBits(myfunc::detail::ParseFloatZero(byteView), fast)) std::abort();
    if (myfunc::detail::ParseIntZero(byteView) != n) std::abort();
  }
  return 0;
}
