#include <array>

#include "myfunc/MyFunc.h"
#include "platform/unicode.h"

namespace myfunc {

namespace {

// Half-width katakana with a voiced or semi-voiced mark, two code units each, and the
// full-width letter each pair becomes.
constexpr std::u16string_view kVoicedPairs =
    u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
constexpr std::u16string_view kVoicedLetters = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
static_assert(kVoicedPairs.size() == 2 * kVoicedLetters.size() && kVoicedLetters.size() == 26);

// U+0021..U+007E in code order. The quotation marks and the backslash do not go to
// their U+FFxx forms but to the typographic quotes and the yen sign, as in the host.
constexpr std::u16string_view kAsciiFull =
    u"！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ"
    u"ＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～";
static_assert(kAsciiFull.size() == 0x7E - 0x21 + 1);

// U+FF61..U+FF9F in code order; the lone semi-voiced mark becomes the degree sign.
constexpr std::u16string_view kKanaFull =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛°";
static_assert(kKanaFull.size() == 0xFF9F - 0xFF61 + 1);

bool VoicedLetter(char16_t a, char16_t b, char16_t& letter) {
  if (b != u'\uFF9E' && b != u'\uFF9F') return false;
  for (std::size_t j = 0; j < kVoicedLetters.size(); ++j) {
    if (kVoicedPairs[2 * j] == a && kVoicedPairs[2 * j + 1] == b) {
      letter = kVoicedLetters[j];
      return true;
    }
  }
  return false;
}

char16_t FullWidthChar(char16_t c) {
  if (c == u' ') return u'\u3000';
  if (c >= 0x21 && c <= 0x7E) return kAsciiFull[c - 0x21];
  if (c >= 0xFF61 && c <= 0xFF9F) return kKanaFull[c - 0xFF61];
  return c;
}

}  // namespace

std::u16string TrimFractionZeros(const std::u16string& s) {
  const std::size_t e = s.find(u'E');
  std::u16string head = e == std::u16string::npos ? s : s.substr(0, e);
  const std::u16string tail = e == std::u16string::npos ? std::u16string() : s.substr(e);
  const std::size_t point = head.find(u'.');
  if (point != std::u16string::npos) {
    std::size_t end = head.size();
    while (end > point + 1 && head[end - 1] == u'0') --end;
    if (end == point + 1) end = point;
    head.resize(end);
  }
  return head + tail;
}

std::u16string ToFullWidth(const std::u16string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    char16_t letter;
    if (pos + 1 < s.size() && VoicedLetter(s[pos], s[pos + 1], letter)) {
      out.push_back(letter);
      pos += 2;
    } else {
      out.push_back(FullWidthChar(s[pos]));
      ++pos;
    }
  }
  return out;
}

double TextExtent(const std::u16string& s, double W, double D) {
  double sum = 0;
  const std::u16string_view v = s;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const char16_t c = v[i];
    const bool half = (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
    if (half) {
      sum = sum + W / 2;
      sum = sum + D / 2;
    } else {
      // A surrogate pair is one character.
      if (platform::SurrogatePairAt(v, i)) ++i;
      sum = sum + W;
      sum = sum + D;
    }
  }
  return sum;
}

}  // namespace myfunc
