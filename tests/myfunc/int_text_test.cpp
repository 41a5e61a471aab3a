/*
 * Checks reading integers from text, where malformed or out-of-range input gives 0 instead of an
 * error, and writing integers and truth values as decimal text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "myfunc/MyFunc.h"
#include "support/test_support.h"

using test_support::U;

namespace {

struct Case {
  const char* text;
  int value;
};

TEST(StrToIntZero, DecimalAndHexadecimalForms) {
  // Decimal text must fit a signed int, but hexadecimal may fill all 32 bits and wraps: $FFFFFFFF
  // is -1, and negating $80000000 gives INT_MIN again. Leading spaces pass; a tab or a trailing
  // space does not.
  const Case cases[] = {
      {"", 0},           {"  42", 42},         {"42 ", 0},          {"+7", 7},
      {"-0", 0},         {"$1F", 31},          {"0x1f", 31},        {"x1F", 31},
      {"X1f", 31},       {"0X1F", 31},         {"-$10", -16},       {"$FFFFFFFF", -1},
      {"$80000000", INT_MIN}, {"-$80000000", INT_MIN}, {"$100000000", 0}, {"$0000000000FF", 255},
      {"2147483647", INT_MAX}, {"2147483648", 0}, {"-2147483648", INT_MIN}, {"-2147483649", 0},
      {"1.5", 0},        {"--5", 0},           {"１２", 0},         {"$", 0},
      {"0x", 0},         {"-", 0},             {"\t5", 0},          {"0012", 12},
      {"$G", 0},         {"1e3", 0},           {"99999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(myfunc::StrToIntZero(U(c.text)), c.value) << '"' << c.text << '"';
}

TEST(StrToIntZero, LongTextsAreTotal) {
  // Leading zeros never count towards overflow, however many there are.
  EXPECT_EQ(myfunc::StrToIntZero(std::u16string(100000, u'0') + u"7"), 7);
  EXPECT_EQ(myfunc::StrToIntZero(std::u16string(100000, u'9')), 0);
}

TEST(IntToText, PlainDecimal) {
  EXPECT_EQ(myfunc::IntToText(0), u"0");
  EXPECT_EQ(myfunc::IntToText(-17), u"-17");
  // INT_MIN has no positive counterpart in an int, so negating it before writing the digits would
  // overflow.
  EXPECT_EQ(myfunc::IntToText(INT_MIN), u"-2147483648");
  EXPECT_EQ(myfunc::IntToText(INT_MAX), u"2147483647");
  EXPECT_EQ(myfunc::BoolToStr01(true), u"1");
  EXPECT_EQ(myfunc::BoolToStr01(false), u"0");
}

}  // namespace
