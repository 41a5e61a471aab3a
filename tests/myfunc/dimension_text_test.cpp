/*
 * Checks the steps that turn a number into dimension text: formatting with a fixed number of
 * decimals, with or without thousands commas, trimming fraction zeros, converting to full-width
 * characters and measuring the result. Each test feeds literal inputs to free functions and
 * compares exact results; no state passes between tests, so their order is free. U turns the
 * narrow literals of the tables into the UTF-16 strings that the functions take and return.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "myfunc/MyFunc.h"
#include "support/test_support.h"

using namespace myfunc;
using test_support::U;

namespace {

struct FormatCase {
  int n;
  double x;
  const char* fixed;
  const char* grouped;
};

// Rounding works on the number's 18 significant decimal digits, halves away from zero: 0.125 is
// exact and gives 0.13, while 1.005 is stored slightly low and gives 1.00. From 10^18 on the
// result is scientific and carries no commas.
TEST(FormatFixed, RoundsHalfAwayOnTheDecimalDigits) {
  const FormatCase cases[] = {
      {3, 1234.5, "1234.500", "1,234.500"},
      {2, 1234567.891, "1234567.89", "1,234,567.89"},
      {0, 999, "999", "999"},
      {0, 2.5, "3", "3"},
      {0, 0.5, "1", "1"},
      {0, 0.4, "0", "0"},
      {2, 0.125, "0.13", "0.13"},
      {3, 0, "0.000", "0.000"},
      {3, 999.9996, "1000.000", "1,000.000"},  // carry into a new digit
      {2, -0.004, "0.00", "0.00"},             // rounds to zero: no sign
      {2, -0.005, "-0.01", "-0.01"},
      {0, -0.0, "0", "0"},
      {3, 0.0001, "0.000", "0.000"},
      {4, 0.00005, "0.0001", "0.0001"},
      {8, 0.1, "0.10000000", "0.10000000"},
      {2, 1.005, "1.00", "1.00"},  // its 18 digits are 1.00499999999999989
      {0, 1e20, "1E20", "1E20"},
      {3, 1e20, "1E020", "1E020"},  // exponent padded to n digits for n = 1..4
      {8, 1e20, "1E20", "1E20"},
      {3, -1.5e19, "-1.5E019", "-1.5E019"},
      {1, -1.5e19, "-1.5E19", "-1.5E19"},
      {2, 999999999999999999.0, "1E18", "1E18"},  // 10^18 and above: scientific
      {4, 1e18, "1E0018", "1E0018"},
      {0, 123456789012345678.0, "123456789012345680", "123,456,789,012,345,680"},
      {0, 1000, "1000", "1,000"},
      {2, 100, "100.00", "100.00"},
      {1, 123456, "123456.0", "123,456.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.n, c.x), U(c.fixed)) << c.n << " " << c.x;
    EXPECT_EQ(FormatGrouped(c.n, c.x), U(c.grouped)) << c.n << " " << c.x;
  }
}

TEST(FormatFixed, TotalOverOddArguments) {
  EXPECT_EQ(FormatFixed(2, std::numeric_limits<double>::quiet_NaN()), u"NAN");
  EXPECT_EQ(FormatGrouped(2, -std::numeric_limits<double>::infinity()), u"-INF");
  EXPECT_EQ(FormatFixed(-3, 2.5), u"3");  // no fraction digits below 0
  EXPECT_EQ(FormatFixed(1000, 0.5), u"0.500000000000000000");  // at most 18
  EXPECT_EQ(FormatFixed(3, 4.9406564584124654e-324), u"0.000");
  // Even the largest double keeps 18 significant digits, whatever n asks for.
  EXPECT_EQ(FormatFixed(0, 1.7976931348623157e308), u"1.79769313486231571E308");
}

// Zeros go only from the end of a fraction, and a point left bare goes too. The fraction ends at
// an exponent, so 1.20E-5 loses one zero, while 100 and 1E020 have no point and stay whole.
TEST(TrimFractionZeros, OnlyFractionZerosGo) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"1200.000", "1200"}, {"1234.500", "1234.5"}, {"1,234.500", "1,234.5"},
      {"0.000", "0"},       {"100", "100"},         {"12.", "12"},
      {"1.20E-5", "1.2E-5"}, {"", ""},              {"1E020", "1E020"},
      {"-0.10", "-0.1"},    {"１．５０", "１．５０"},  // full-width digits are not zeros
  };
  for (const auto& c : cases) EXPECT_EQ(TrimFractionZeros(U(c.in)), U(c.out)) << c.in;
}

// A kana and its voicing mark are two half-width characters but one full-width one, so pairs must
// be matched before single characters; otherwise ｶﾞ would come out as カ゛.
TEST(ToFullWidth, TablesInOrderVoicedAsciiKana) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"1,234.5", "１，２３４．５"},
      {"-0.5", "－０．５"},
      {"ｶﾞｲﾄﾞ", "ガイド"},
      {"ﾊﾟﾝ", "パン"},
      {"ｱﾞｶ", "ア゛カ"},  // no voiced form of ｱ: the mark stands alone
      {"ﾟ", "°"},
      {"A B", "Ａ　Ｂ"},
      {"ア", "ア"},
      {"\"'\\", "”’￥"},
      {"~{|}", "～｛｜｝"},
      {"｡｢｣､･ｦ", "。「」、・ヲ"},
      {"ﾜﾝﾞ", "ワン゛"},
      {"ｳﾞ", "ヴ"},
      {"ﾍﾎﾟ", "ヘポ"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToFullWidth(U(c.in)), U(c.out)) << c.in;
  // Characters without a full-width form, here a surrogate pair and a control character, pass
  // through unchanged.
  EXPECT_EQ(ToFullWidth(u"\xD83D\xDE00\x01"), u"\xD83D\xDE00\x01");
}

// Each full-width character adds size plus gap, 3 + 0.5 = 3.5, and each half-width one adds half
// of that, 1.75. The gap after the last character counts too, so 123 gives 3 × 1.75 = 5.25. These
// values are exact in binary, which permits EXPECT_EQ.
TEST(TextExtent, HalfAndFullWidthCharacters) {
  EXPECT_EQ(TextExtent(u"123", 3, 0.5), 5.25);
  EXPECT_EQ(TextExtent(U("１２３"), 3, 0.5), 10.5);
  EXPECT_EQ(TextExtent(u"", 3, 0.5), 0);
  EXPECT_EQ(TextExtent(U("😀"), 3, 0.5), 3.5);  // a surrogate pair counts once
  EXPECT_EQ(TextExtent(u"\t", 3, 0.5), 3.5);    // control characters count as full width
  EXPECT_EQ(TextExtent(u"\xD83D", 3, 0.5), 3.5);  // a lone high surrogate
  EXPECT_EQ(TextExtent(U("100mm"), 3, 0), 7.5);
}

}  // namespace
