/*
 * Fills a TJGdata and searches the text DumpJson makes of it for fragments. The first test assigns
 * fields directly, the second stores entities through ReadTempLine. Commas and line breaks are
 * part of many fragments, so a change of layout or field order fails here as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"

namespace gaibu {
namespace {

using P = TJGdataAccess;

bool Contains(const std::string& json, const std::string& part) {
  return json.find(part) != std::string::npos;
}

TEST(DumpJson, ValuesInTheirJsonForms) {
  TJGdata g;
  g.Jikukaku = 0.1;
  g.ZumenXsize = -0.0;
  // JSON has no number for NaN or the infinities, so null is expected for both.
  g.AreaX1 = std::numeric_limits<double>::quiet_NaN();
  g.AreaY1 = -std::numeric_limits<double>::infinity();
  g.AreaX2 = 1e300;
  g.ZumenFile = u"C:\\図面\\\"a\"\t\x01.jww";
  g.CurFont = u"\xD800x";  // a lone surrogate
  // Written as a subtraction because 2147483648 does not fit an int.
  P::w_IPNo(g) = -2147483647 - 1;
  std::string json = DumpJson(g);
  EXPECT_TRUE(Contains(json, "\"Jikukaku\":0.1,"));
  EXPECT_TRUE(Contains(json, "\"ZumenXsize\":-0,"));
  EXPECT_TRUE(Contains(json, "\"AreaX1\":null,"));
  EXPECT_TRUE(Contains(json, "\"AreaY1\":null,"));
  EXPECT_TRUE(Contains(json, "\"AreaX2\":1e+300,"));
  EXPECT_TRUE(Contains(json, "\"ZumenFile\":\"C:\\\\図面\\\\\\\"a\\\"\\u0009\\u0001.jww\""));
  // The bytes are U+FFFD in UTF-8, which replaces the lone surrogate; the x after it survives.
  EXPECT_TRUE(Contains(json, "\"CurFont\":\"\xEF\xBF\xBDx\""));
  EXPECT_TRUE(Contains(json, "\"w_IPNo\":-2147483648,"));
  EXPECT_TRUE(Contains(json, "\"w_FlgLGrp\":true,"));
  EXPECT_TRUE(Contains(json, "\"w_Font\":\"<ＭＳ ゴシック>\""));
  EXPECT_EQ(json.back(), '\n');
}

TEST(DumpJson, TablesHoldOnlyTheirValidEntries) {
  TJGdata g;
  P::ReadTempLine(g, u"hp2 1.5 2");
  P::ReadTempLine(g, u"0 0 10 0");
  P::ReadTempLine(g, u"ci 0 0 5");
  // The vector now has two elements but EntLineN is still 1, so the closing bracket must follow
  // the first record.
  g.EntLine.emplace_back();  // a slot beyond the count is not shown
  std::string json = DumpJson(g);
  EXPECT_TRUE(Contains(json, "\"EntNo\":[\n    [1,0],\n    [2,0]\n  ],"));
  EXPECT_TRUE(Contains(
      json,
      "\"EntLine\":[\n    {\"att\":{\"IPNo\":0,\"LGrp\":0,\"Lay\":0,\"Col\":1,\"Ltp\":1,"
      "\"Wid\":0,\"Attr\":0},\"CrvNo\":0,\"x1\":0,\"y1\":0,\"x2\":10,\"y2\":0}\n  ],"));
  EXPECT_TRUE(Contains(json, "\"EntArc\":[],"));
  EXPECT_TRUE(Contains(json, "\"LGrpScale\":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],"));
  EXPECT_TRUE(Contains(json, "{\"flg\":true,\"x\":1.5,\"y\":2,\"sta\":0}"));

  // Mojisyu shows style numbers 1..10, IPoints all 100 entries.
  auto count = [&json](const std::string& part) {
    // Counts occurrences, resuming one character after each match.
    std::size_t n = 0;
    for (auto at = json.find(part); at != std::string::npos; at = json.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("{\"MjsW\":"), 10u);
  EXPECT_EQ(count("{\"flg\":"), 100u);
}

}  // namespace
}  // namespace gaibu
