/*
 * Cuts, searches and classifies UTF-16 text by code unit with zero-based positions, so a surrogate
 * pair counts as two. Positions outside the text never throw: they give an empty result or are
 * clamped to its ends.
 */
#include <algorithm>
#include <climits>
#include <cstdint>

#include "myfunc/MyFunc.h"
#include "platform/unicode.h"

namespace myfunc {

int TextLength(const std::u16string& s) {
  return s.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(s.size());
}

std::u16string CharAt(const std::u16string& s, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= s.size()) return {};
  return s.substr(static_cast<std::size_t>(i), 1);
}

int FindText(const std::u16string& sub, const std::u16string& s) {
  // std::u16string::find would report an empty sub at position 0; here it counts as not found.
  if (sub.empty() || s.empty()) return -1;
  const std::size_t pos = s.find(sub);
  if (pos == std::u16string::npos || pos > static_cast<std::size_t>(INT_MAX)) return -1;
  return static_cast<int>(pos);
}

std::u16string CopyRange(const std::u16string& s, int i, int n) {
  // Clamping to s.size() keeps substr from throwing. A negative i moves to 0 without shortening n:
  // "abc" with i = -2, n = 2 gives "ab".
  const std::size_t start = i < 0 ? 0 : std::min(static_cast<std::size_t>(i), s.size());
  if (n <= 0) return {};
  return s.substr(start, static_cast<std::size_t>(n));
}

std::u16string CopyFrom(const std::u16string& s, int i) {
  const std::size_t start = i < 0 ? 0 : std::min(static_cast<std::size_t>(i), s.size());
  return s.substr(start);
}

bool IsHalfWidth(const std::u16string& c) {
  // Compared as texts, as the host's tool does: "~x" sorts after "~" and is not half-width.
  return (c >= u" " && c <= u"~") || (c >= u"\uFF61" && c <= u"\uFF9F");
}

// Looks at the first unit only: 1 for a high surrogate, 2 for a low one, 0 otherwise.
int SurrogateKind(const std::u16string& c) {
  if (c.empty()) return 0;
  const char16_t u = c[0];
  if (platform::IsHighSurrogate(u)) return 1;
  if (platform::IsLowSurrogate(u)) return 2;
  return 0;
}

std::u16string StripBlanks(const std::u16string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (const char16_t c : s) {
    // Drops tabs and line breaks too, and anywhere in the text, not just at its ends.
    if (c != u' ' && c != u'\u3000' && c >= 0x20) out.push_back(c);
  }
  return out;
}

int MakeRGB(int r, int g, int b) {
  // 32-bit wrap-around instead of signed overflow for components far outside 0..255.
  const std::uint32_t v = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
                          static_cast<std::uint32_t>(b) * 65536u;
  return static_cast<int>(v);
}

}  // namespace myfunc
