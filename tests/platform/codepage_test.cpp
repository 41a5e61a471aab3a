#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "platform/codepage.h"

namespace {

using platform::LegacyToUtf16;
using platform::Utf16ToLegacy;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

struct LegacyPair {
  std::string bytes;
  std::u16string text;
};

// Characters that code page 932 holds, both ways. The rows from 0x8160 on are where
// it differs from plain Shift_JIS, which a wrong converter would betray.
TEST(LegacyCodePage, RoundTripsWhatItHolds) {
  const LegacyPair cases[] = {
      {"", u""},
      {"abc \\~", u"abc \\~"},
      {"\x93\xFA\x96\x7B\x8C\xEA", u"日本語"},
      {"A\x93\xFA" "b\x96\x7B", u"A日b本"},
      {"\xB1\xDF", u"ｱﾟ"},
      {"\x81\x60", u"\uFF5E"},
      {"\x81\x61", u"\u2225"},
      {"\x81\x7C", u"\uFF0D"},
      {"\x81\x5F", u"\uFF3C"},
      {"\x81\x5C", u"\u2015"},
      {"\x81\xCA", u"\uFFE2"},
      {"\x87\x40", u"①"},
      {"\xFA\x5C", u"纊"},
      {"\x81\x98", u"§"},
      {"\xF0\x40", u"\uE000"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LegacyToUtf16(c.bytes), c.text) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Utf16ToLegacy(c.text), c.bytes) << testing::PrintToString(c.bytes);
  }
}

// Duplicated characters read from either code and are written in the one form
// Windows prefers.
TEST(LegacyCodePage, DuplicatesReadFromEitherCode) {
  EXPECT_EQ(LegacyToUtf16("\xED\x40"), u"纊");
  EXPECT_EQ(LegacyToUtf16("\x87\x90"), u"≒");
  EXPECT_EQ(Utf16ToLegacy(u"≒"), "\x81\xE0");
}

TEST(LegacyCodePage, InvalidBytesBecomeReplacement) {
  const LegacyPair cases[] = {
      {"\x85\x40", u"\uFFFD@"},       // lead byte of an empty row
      {"\x81\x20", u"\uFFFD "},       // a trail byte out of range is kept as itself
      {"\x82\x80", u"\uFFFD\u0080"},  // and so is one of the single bytes below
      {"a\x81", u"a\uFFFD"},          // truncated double-byte character at the end
      {"\x93\xFA\x96", u"日\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(LegacyToUtf16(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

// Five single bytes start no character, yet Windows reads each as one and writes
// it back unchanged; so must every build, or a host file would lose them.
TEST(LegacyCodePage, SingleBytesWindowsKeepsSurviveBothWays) {
  const LegacyPair cases[] = {
      {"\x80", u"\u0080"},
      {"\xA0", u"\uF8F0"},
      {"\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
      {"\x80\x93\xFA\x80", u"\u0080日\u0080"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LegacyToUtf16(c.bytes), c.text) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Utf16ToLegacy(c.text), c.bytes) << testing::PrintToString(c.bytes);
  }
}

// The whole code page at once: every single byte, every lead and trail byte pair
// read, and every BMP character written, folded into one checksum. The Windows
// build gave this value with the system's conversion (code page 932); a build
// whose converter differs from it anywhere fails.
TEST(LegacyCodePage, WholeTableMatchesWindows) {
  if (LegacyToUtf16("\x93\xFA") != u"日") GTEST_SKIP() << "the legacy code page is not 932 here";
  std::uint64_t hash = 14695981039346656037u;
  auto mix = [&hash](unsigned value) {
    hash = (hash ^ value) * 1099511628211u;
  };
  auto decode = [&mix](const std::string& bytes) {
    for (char16_t u : LegacyToUtf16(bytes)) mix(u);
    mix(0x10000);
  };
  for (int b = 0; b < 256; ++b) decode(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      decode({static_cast<char>(lead), static_cast<char>(trail)});
  for (unsigned c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    for (char b : Utf16ToLegacy(std::u16string(1, static_cast<char16_t>(c))))
      mix(static_cast<unsigned char>(b));
    mix(0x100);
  }
  EXPECT_EQ(hash, 4047442118738127652u);
}

// No best fit: a look-alike that would read back as another character is "?".
TEST(LegacyCodePage, UnmappableCharactersBecomeQuestionMark) {
  const LegacyPair cases[] = {
      {"?", u"\u00A5"},        // yen sign: best fit would be the backslash byte
      {"?", u"\u203E"},        // overline: best fit would be "~"
      {"?", u"\u301C"},        // wave dash: best fit would be the full-width tilde
      {"?", u"\u2014"},        // em dash: best fit would be the horizontal bar
      {"?", u"\u00E9"},
      {"?", u"\uFFFD"},
      {"?", u"\U0001F600"},    // one character beyond the BMP, one "?"
      {"a?b", u"a\xD800" u"b"},
      {"a?b", u"a\xDC00" u"b"},
      {"a?", u"a\xD83D"},
      {"??\x93\xFA", u"\xDE00\xD83D日"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16ToLegacy(c.text), c.bytes) << testing::PrintToString(Utf16ToUtf8(c.text));
}

// Large inputs mix the ASCII path with the converter; each thread has its own
// converter state, so threads must agree.
TEST(LegacyCodePage, LongMixedTextSameOnEveryThread) {
  std::u16string text;
  for (int i = 0; i < 2000; ++i) text += u"hs 1 日本語ｱ ①\u00A5 ";
  std::string bytes = Utf16ToLegacy(text);
  std::u16string back = LegacyToUtf16(bytes);
  std::u16string expected = text;
  for (auto& c : expected) {
    if (c == u'\u00A5') c = u'?';
  }
  EXPECT_EQ(back, expected);
  std::string otherBytes;
  std::u16string otherBack;
  std::thread([&] {
    otherBytes = Utf16ToLegacy(text);
    otherBack = LegacyToUtf16(bytes);
  }).join();
  EXPECT_EQ(otherBytes, bytes);
  EXPECT_EQ(otherBack, back);
}

struct Utf8Case {
  std::string bytes;
  std::u16string text;
};

TEST(Utf8, DecodesValidText) {
  const Utf8Case cases[] = {
      {"", u""},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"\xC2\x80\xDF\xBF", u"\u0080\u07FF"},
      {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", u"\u0800\uD7FF\uE000\uFFFF"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", u"日本"},
      {"\xF0\x90\x80\x80", u"\U00010000"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"abcdefghijklm\xC3\xA9xyz0123456789", u"abcdefghijklméxyz0123456789"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.bytes), c.text) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Utf16ToUtf8(c.text), c.bytes) << testing::PrintToString(c.bytes);
  }
}

// Each maximal invalid subsequence is one U+FFFD; the next byte starts afresh.
TEST(Utf8, InvalidSequencesBecomeReplacement) {
  const Utf8Case cases[] = {
      {"\x80", u"\uFFFD"},
      {"\x80\xBF", u"\uFFFD\uFFFD"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                        // overlong "/"
      {"\xC1\xBF", u"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},              // overlong, three bytes
      {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},    // overlong, four bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},              // high surrogate
      {"\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},              // low surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},    // beyond U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},
      {"\xFF", u"\uFFFD"},
      {"\xC3", u"\uFFFD"},                                   // truncated at the end
      {"\xE6\x97", u"\uFFFD"},
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xE6\x97" "A", u"\uFFFD" u"A"},
      {"\xF0\x9F\x98\xE6\x97\xA5", u"\uFFFD日"},
      {"a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
       u"a\uFFFD\uFFFD\uFFFD" u"b\uFFFD" u"c\uFFFD\uFFFD" u"d"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(Utf8, LoneSurrogatesBecomeReplacement) {
  const Utf8Case cases[] = {
      {"\xEF\xBF\xBD", u"\xD800"},
      {"\xEF\xBF\xBD", u"\xDC00"},
      {"a\xEF\xBF\xBD", u"a\xDBFF"},
      {"\xEF\xBF\xBD\xF0\x9F\x98\x80", u"\xD83D\xD83D\xDE00"},
      {"\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16ToUtf8(c.text), c.bytes) << testing::PrintToString(c.bytes);
}

}  // namespace
