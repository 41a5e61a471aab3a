#include "app/quick_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(QuickMode, OnlyTheOptionInItsFourFormsAsksForIt) {
  for (const char* word : {"/q", "-q", "/Q", "-Q"}) EXPECT_TRUE(app::IsQuickModeOption(word)) << word;
  for (const char* word : {"", "q", "/", "-", "/qq", "--q", "--quick", "/quick", "/x", "\\q", "/q ",
                           " /q", "q/", "/ｑ"})
    EXPECT_FALSE(app::IsQuickModeOption(word)) << word;
}

TEST(QuickMode, AnyOtherWordBesideItChangesNothing) {
  using Words = std::vector<std::string>;
  EXPECT_FALSE(app::QuickModeRequested(Words{}));
  EXPECT_FALSE(app::QuickModeRequested(Words{"/qu", "JWC_TEMP.TXT"}));
  EXPECT_TRUE(app::QuickModeRequested(Words{"/q"}));
  EXPECT_TRUE(app::QuickModeRequested(Words{"extra", "-Q", "words"}));
}

}  // namespace
