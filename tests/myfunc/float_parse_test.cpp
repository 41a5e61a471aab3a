#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "myfunc/MyFunc.h"
#include "test_util.h"

using myfunc::StrToFloatZero;
using myfunc_test::U;

namespace {

struct Case {
  const char* text;
  double value;
};

TEST(StrToFloatZero, AcceptedForms) {
  const Case cases[] = {
      {"", 0},           {" 1.5", 1.5},      {"1.5 ", 0},   {"1,5", 0},      {".5", 0.5},
      {"5.", 5},         {".", 0},           {"-", 0},      {"+", 0},        {"1e3", 1000},
      {"1E+3", 1000},    {"1e-2", 0.01},     {"1e", 0},     {"1e+", 0},      {"$10", 0},
      {"INF", 0},        {"NAN", 0},         {"-2.5", -2.5}, {"+7", 7},      {"  -.5e1", -5},
      {"\t1", 0},        {"1..2", 0},        {"--1", 0},    {"0x10", 0},     {"１２", 0},
      {"e5", 0},         {"-.", 0},          {"123456789012345678901234567890", 1.2345678901234568e29},
      {"0.1", 0.1},      {"2.5", 2.5},       {"1e308", 1e308},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToFloatZero(U(c.text)), c.value) << '"' << c.text << '"';
}

TEST(StrToFloatZero, NegativeZeroKeepsItsSign) {
  EXPECT_TRUE(std::signbit(StrToFloatZero(u"-0")));
  EXPECT_TRUE(std::signbit(StrToFloatZero(u"-0.000e5")));
}

TEST(StrToFloatZero, ExtendedAccumulationDecidesTheLastBit) {
  // 0.1 + 0.2 typed as 18 digits: the digits are exact in 64 bits and divided once in
  // extended precision, then rounded to the double.
  EXPECT_EQ(StrToFloatZero(u"0.300000000000000044"), 0.30000000000000004);
  // More than 19 digits: value*10+digit is rounded in extended precision per step.
  EXPECT_EQ(StrToFloatZero(u"3.14159265358979323846264338327950288"), 3.141592653589793);
  EXPECT_EQ(StrToFloatZero(u"1234.5678"), 1234.5678);
  EXPECT_EQ(StrToFloatZero(u"-0.000012"), -0.000012);
}

TEST(StrToFloatZero, ExtremeExponentsAndLengthsAreTotal) {
  EXPECT_EQ(StrToFloatZero(u"1e999999999"), 0);  // overflows a double: not a number text
  EXPECT_EQ(StrToFloatZero(u"1e-999999999"), 0);
  EXPECT_EQ(StrToFloatZero(u"0e999999999"), 0);
  EXPECT_EQ(StrToFloatZero(u"1.8e308"), 0);
  EXPECT_EQ(StrToFloatZero(u"-1.8e308"), 0);
  EXPECT_EQ(StrToFloatZero(u"1e99999999999999999999999999"), 0);
  EXPECT_EQ(StrToFloatZero(u"1e-400"), 0);
  EXPECT_EQ(StrToFloatZero(u"1" + std::u16string(400, u'0') + u"e-400"), 1);

  // 10,000 digits: read in linear time; the integer overflows, the long fraction does not.
  EXPECT_EQ(StrToFloatZero(std::u16string(10000, u'9')), 0);
  EXPECT_EQ(StrToFloatZero(u"0." + std::u16string(10000, u'0') + u"1"), 0);
  EXPECT_EQ(StrToFloatZero(u"0." + std::u16string(10000, u'0')), 0);
  EXPECT_EQ(StrToFloatZero(std::u16string(100000, u' ')), 0);
  EXPECT_EQ(StrToFloatZero(u"12" + std::u16string(1, u'\xD800')), 0);
}

}  // namespace
