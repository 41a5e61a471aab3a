#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "myfunc/MyFunc.h"
#include "myfunc/float_parse.h"
#include "myfunc/int_text.h"
#include "support/test_support.h"

using myfunc::StrToFloatZero;
using test_support::U;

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

// A 0 read is a number only where the text is one: a zero, or a value too small for
// a double; a malformed text, or a value beyond a double's range, is none.
TEST(NumberViews, TellAZeroReadFromNoNumber) {
  struct Reads {
    const char* text;
    bool number, integer;
  };
  const Reads cases[] = {
      {"0", true, true},        {"-0", true, true},       {"0.", true, false},
      {".", true, false},       {"0e5", true, false},     {"1e-400", true, false},
      {"0.001e-400", true, false}, {"000", true, true},   {"$0", false, true},
      {"0x0", false, true},     {"", false, false},       {"-", false, false},
      {"abc", false, false},    {"1e999", false, false},  {"10e308", false, false},
      {"1.5x", false, false},   {"$", false, false},      {"2147483648", true, false},
      {"-2147483648", true, true}, {"1.5", true, false},  {"x1g", false, false},
  };
  for (const Reads& c : cases) {
    EXPECT_EQ(myfunc::detail::ReadsAsNumber(U(c.text)), c.number) << '"' << c.text << '"';
    EXPECT_EQ(myfunc::detail::ReadsAsInteger(U(c.text)), c.integer) << '"' << c.text << '"';
  }
  // Digits enough to pass the extended range read as 0, and are no number.
  EXPECT_FALSE(myfunc::detail::ReadsAsNumber(U("1" + std::string(5000, '0'))));
  EXPECT_TRUE(myfunc::detail::ReadsAsNumber(U("0." + std::string(5000, '0') + "1")));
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

// However long the fraction, its digit count and the exponent cancel exactly: a
// million leading zeros moved back by a matching exponent leave the digits' value.
TEST(StrToFloatZero, LongFractionsKeepTheirScale) {
  auto zeros = [](std::size_t n) { return std::u16string(n, u'0'); };
  EXPECT_EQ(StrToFloatZero(u"0." + zeros(1000004) + u"1e1000005"), 1);
  EXPECT_EQ(StrToFloatZero(u"-0." + zeros(2000000) + u"25e2000002"), -25);
  EXPECT_EQ(StrToFloatZero(u"0." + zeros(1000000) + u"5e1000000"), 0.5);
  EXPECT_EQ(StrToFloatZero(u"0." + zeros(1000000) + u"1e999990"), 1e-11);
  EXPECT_EQ(StrToFloatZero(u"0." + zeros(1000000) + u"1e999000"), 0);  // below a double
  EXPECT_EQ(StrToFloatZero(u"0." + zeros(1000000) + u"1e1000400"), 0);  // above a double
  // A divisor beyond the extended range with a result that is still a double.
  EXPECT_DOUBLE_EQ(StrToFloatZero(u"0." + zeros(300) + u"1" + zeros(4700)), 1e-301);
  // An exponent longer than any text stays beyond every fraction.
  EXPECT_EQ(StrToFloatZero(u"0." + zeros(30) + u"1e" + std::u16string(40, u'9')), 0);
  EXPECT_EQ(StrToFloatZero(u"0." + zeros(30) + u"1e-" + std::u16string(40, u'9')), 0);
}

// Up to 19 digits are gathered in a fast loop, longer texts the careful way: both
// must give the same digits' value, leading zeros and the point counted as digits.
TEST(StrToFloatZero, NineteenDigitsAndBeyond) {
  const Case cases[] = {
      {"1234567890123456789", 1.2345678901234568e18},
      {"12345678901234567890", 1.2345678901234567e19},
      {"18446744073709551615", 1.8446744073709552e19},
      {"18446744073709551616", 1.8446744073709552e19},
      {"0000000000000000000001.5", 1.5},
      {"1.000000000000000000001", 1},
      {"9007199254740993", 9007199254740992},
      {"-99999999999999999999e-20", -1},
      {"0.1234567890123456789", 0.12345678901234568},
      {"0.12345678901234567891", 0.12345678901234568},
      {"1844674407.3709551616", 1844674407.3709552},
      {"00000000000000000000", 0},
      {"1234567890123456789x", 0},
      {"12345678901234567890e", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToFloatZero(U(c.text)), c.value) << '"' << c.text << '"';
}

// The reader hands over fields as views into one line: nothing beyond a view's end
// may count, whatever follows it. The careful path alone reads each the same.
TEST(NumberViews, ReadOnlyTheirOwnCharacters) {
  const char* texts[] = {"",      "-",        "1.5",     "1e",     "12",          "-0",
                         "1.5e3", "$1F",      "0x",      "7.",     "  -.5e1",     ".",
                         "+",     "1e308",    "1.8e308", "-0.0e9", "0.300000000000000044",
                         "4.9406564584124654e-324",    "123456789012345678901"};
  for (const char* text : texts) {
    std::u16string own = U(text);
    for (const char* after : {"", "9", "e5", ".5", "x", "0000000000"}) {
      std::u16string buffer = u"12" + own + U(after);
      std::u16string_view view = std::u16string_view(buffer).substr(2, own.size());
      double f = myfunc::detail::ParseFloatZero(view);
      EXPECT_EQ(std::signbit(f), std::signbit(StrToFloatZero(own))) << text << '|' << after;
      EXPECT_EQ(f, StrToFloatZero(own)) << text << '|' << after;
      const double careful = myfunc::detail::ParseFloatZeroCarefully(view);
      EXPECT_EQ(std::signbit(careful), std::signbit(f)) << text << '|' << after;
      EXPECT_EQ(careful, f) << text << '|' << after;
      EXPECT_EQ(myfunc::detail::ParseIntZero(view), myfunc::StrToIntZero(own)) << text << '|' << after;
    }
  }
}

// Fields of an ASCII line are read from its bytes, eight digits at a time where the
// text is plain digits with a point: every text, plain or not, and every length
// around eight digits on either side of the point, reads as its UTF-16 form does.
TEST(NumberViews, AsciiBytesReadAsTheirCharacters) {
  std::vector<std::string> texts = {"",        "-",        ".",        "-.",      "5.",
                                    ".5",      "-0",       "-0.0",     "007",     "1.5e3",
                                    "+1",      " 1",       "1 ",       "--1",     "1..2",
                                    "1.2.3",   "9e",       "0x1F",     "$1F",     "-12345.6789",
                                    "12345678.87654321",   "123456789.1",         "1.123456789",
                                    "99999999.99999999",   "18446744073709551615", "0.30000000000000004"};
  std::mt19937 rng(482);
  for (int whole = 0; whole <= 10; ++whole) {
    for (int fraction = -1; fraction <= 10; ++fraction) {
      for (int sign = 0; sign < 2; ++sign) {
        std::string t = sign ? "-" : "";
        for (int i = 0; i < whole; ++i) t += static_cast<char>('0' + rng() % 10);
        if (fraction >= 0) t += '.';
        for (int i = 0; i < fraction; ++i) t += static_cast<char>('0' + rng() % 10);
        texts.push_back(t);
        if (!t.empty()) texts.push_back(t.substr(0, t.size() - 1) + "/:x"[rng() % 3]);
      }
    }
  }
  for (const std::string& text : texts) {
    for (const char* after : {"", "9", ".5", " 1"}) {
      const std::string buffer = text + after;
      const std::string_view view(buffer.data(), text.size());
      const double bytes = myfunc::detail::ParseFloatZero(view);
      const double units = StrToFloatZero(U(text));
      EXPECT_EQ(std::signbit(bytes), std::signbit(units)) << text << '|' << after;
      EXPECT_EQ(bytes, units) << text << '|' << after;
      EXPECT_EQ(myfunc::detail::ParseIntZero(view), myfunc::StrToIntZero(U(text))) << text;
    }
  }
}

}  // namespace
