/*
 * Checks searching, slicing, classifying and stripping UTF-16 text, and packing a colour into an
 * int. Positions are zero-based code units, and those outside the text give a clipped or empty
 * result, not an error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "myfunc/MyFunc.h"
#include "support/test_support.h"

using namespace myfunc;
using test_support::U;

namespace {

TEST(TextAccess, FindText) {
  // An empty needle counts as not found, unlike std::u16string::find, which would return 0.
  EXPECT_EQ(FindText(u"", u"abc"), -1);
  EXPECT_EQ(FindText(u"b", u"abc"), 1);
  EXPECT_EQ(FindText(u"E", u"1.5E-7"), 3);
  EXPECT_EQ(FindText(u"a", u""), -1);
  EXPECT_EQ(FindText(u"abcd", u"abc"), -1);
}

TEST(TextAccess, CopyRangeAndCopyFrom) {
  struct Case {
    const char16_t* s;
    int i, n;
    const char16_t* expected;
  };
  // A count of INT_MAX from position 1 means "to the end"; adding the two as ints would overflow.
  const Case cases[] = {
      {u"abcdef", -2, 3, u"abc"},  // the shift to 0 does not shorten n
      {u"abc", 5, 2, u""},         {u"abc", 1, -1, u""},       {u"abc", 1, 1, u"b"},
      {u"abc", 1, INT_MAX, u"bc"}, {u"abc", INT_MIN, 2, u"ab"}, {u"", 0, 3, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(CopyRange(c.s, c.i, c.n), c.expected);
  EXPECT_EQ(CopyFrom(u"abc", 1), u"bc");
  EXPECT_EQ(CopyFrom(u"abc", -5), u"abc");
  EXPECT_EQ(CopyFrom(u"abc", 3), u"");
  EXPECT_EQ(CopyFrom(u"abc", INT_MAX), u"");
}

TEST(TextAccess, CharAtAndLength) {
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  EXPECT_EQ(CharAt(u"abc", 3), u"");  // outside: empty rather than undefined
  EXPECT_EQ(CharAt(u"abc", -1), u"");
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(U("😀a")), 3);  // code units, not characters
}

TEST(CharacterClasses, IsHalfWidth) {
  struct Case {
    std::u16string c;
    bool half;
  };
  // The two half-width ranges run from " " to "~" and from U+FF61 to U+FF9F; the rows probe their
  // ends and the neighbours just outside. As a longer text sorts after its own prefix, "~a" lies
  // beyond "~" and is not half-width.
  const Case cases[] = {
      {u"~", true},       {u" ", true},       {U("ｱ"), true},       {U("｡"), true},
      {U("ﾟ"), true},     {U("ア"), false},   {u"\x7F", false},     {u"\t", false},
      {U("¥"), false},    {u"", false},       {u"~a", false},       {u"\xFF60", false},
      {u"\xFFA0", false}, {u"ab", true},  // compared as text: "ab" lies between " " and "~"
  };
  for (const auto& c : cases) EXPECT_EQ(IsHalfWidth(c.c), c.half) << test_support::Show(c.c);
}

TEST(CharacterClasses, SurrogateKind) {
  EXPECT_EQ(SurrogateKind(u"\xD83D"), 1);
  EXPECT_EQ(SurrogateKind(u"\xDE00"), 2);
  EXPECT_EQ(SurrogateKind(u"a"), 0);
  EXPECT_EQ(SurrogateKind(u""), 0);
}

TEST(CharacterClasses, StripBlanks) {
  // The full-width space goes too, while DEL and a lone surrogate in the next check stay.
  EXPECT_EQ(StripBlanks(U(" a　b\tc ")), u"abc");
  EXPECT_EQ(StripBlanks(u"\x7F\xD800x\r\n"), u"\x7F\xD800x");
  EXPECT_EQ(StripBlanks(U("　 ")), u"");
}

TEST(Colours, MakeRGB) {
  // Red is the lowest byte, then green, then blue: 192 * 256 + 192 * 65536 = 12632064.
  EXPECT_EQ(MakeRGB(0, 192, 192), 12632064);
  EXPECT_EQ(MakeRGB(255, 0, 0), 255);
  EXPECT_EQ(MakeRGB(0, 0, 255), 16711680);
  EXPECT_EQ(MakeRGB(0, 0, 40000), static_cast<int>(40000u * 65536u));  // wraps, no overflow
}

}  // namespace
