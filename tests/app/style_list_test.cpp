/*
 * Tests the texts offered for choosing a text style: an item for the current style, then one per
 * style with its width, height and spacing in shortest form.
 */
#include "app/style_list.h"

#include <gtest/gtest.h>

namespace {

TEST(StyleList, CurrentStyleThenTheTenStyles) {
  gaibu::TJGdata g;
  g.CurMjs = 3;
  for (int i = 1; i <= 10; ++i) g.Mojisyu[i] = {i * 0.5, 2.5, 0, 1};
  // Replaces the loop's width of 1.5, so item 3 must read W2.5.
  g.Mojisyu[3] = {2.5, 2.5, 0, 1};
  g.Mojisyu[10] = {1e-5, 1e15, -0.25, 1};
  auto items = app::TextStyleItems(g);
  ASSERT_EQ(items.size(), 11u);
  EXPECT_TRUE(items[0] == u"現在の文字種(No3)");
  EXPECT_TRUE(items[1] == u"No1: W0.5 H2.5 D0");
  EXPECT_TRUE(items[3] == u"No3: W2.5 H2.5 D0");
  EXPECT_TRUE(items[10] == u"No10: W1E-5 H1E15 D-0.25");
}

TEST(StyleList, FirstItemNamesTheCurrentStyleOrFree) {
  // Only 0 reads as Free; even -2 is shown as a number.
  const std::pair<int, std::u16string_view> cases[] = {
      {0, u"現在の文字種(Free)"}, {5, u"現在の文字種(No5)"}, {-2, u"現在の文字種(No-2)"}};
  for (auto [curMjs, expected] : cases) {
    gaibu::TJGdata g;
    g.CurMjs = curMjs;
    EXPECT_TRUE(app::TextStyleItems(g)[0] == expected) << curMjs;
  }
}

}  // namespace
