/*
 * Tests the reading of the program's options in two stages. First the word predicates get single
 * words, near misses included; then ReadProgramOptions gets whole command lines, where blanks and
 * quotes decide what counts as one word. Each table row stands alone, so a new case is one more
 * row.
 */
#include "app/quick_mode.h"

#include <gtest/gtest.h>

namespace {

TEST(QuickMode, OnlyTheOptionInItsFourFormsAsksForIt) {
  for (const char16_t* word : {u"/q", u"-q", u"/Q", u"-Q"})
    EXPECT_TRUE(app::IsQuickModeOption(word));
  // The last word ends in a full-width letter: folding case must not fold width too.
  for (const char16_t* word : {u"", u"q", u"/", u"-", u"/qq", u"--q", u"--quick", u"/quick", u"/x",
                               u"\\q", u"/q ", u" /q", u"q/", u"/ｑ"})
    EXPECT_FALSE(app::IsQuickModeOption(word));
}

// The words after the program's name, as the system hands them to the program.
TEST(QuickMode, AnyOtherWordBesideItChangesNothing) {
  struct Case {
    const char16_t* commandLine;
    bool quick;
  };
  // Quotes join text into a word and then drop out: a"/q"b becomes the single word a/qb and fails,
  // while /q"" stays /q and passes.
  const Case cases[] = {
      {u"", false},
      {u"/q", true},
      {u"  \t-Q\t ", true},
      {u"extra /q words", true},
      {u"\"/q\"", true},
      {u"/qu JWC_TEMP.TXT", false},
      {u"\"/q words\"", false},  // one quoted word
      {u"a\"/q\"b", false},
      {u"/q\"\"", true},
      {u"//q", false},
  };
  // Narrowing each char16_t to char for the failure message loses nothing while the table holds
  // only ASCII.
  for (const Case& c : cases)
    EXPECT_EQ(app::ReadProgramOptions(c.commandLine).quick, c.quick)
        << std::string(c.commandLine, c.commandLine + std::char_traits<char16_t>::length(c.commandLine));
}

// The chain option, with either sign and in any case, beside quick mode or alone.
TEST(QuickMode, ChainOptionInAnyCase) {
  for (const char16_t* word : {u"/chain", u"-chain", u"/CHAIN", u"-Chain", u"/cHaIn"})
    EXPECT_TRUE(app::IsChainOption(word));
  for (const char16_t* word : {u"chain", u"/chains", u"--chain", u"/chai", u"/chain/q", u"/q",
                               u"/ｃｈａｉｎ"})
    EXPECT_FALSE(app::IsChainOption(word));
  struct Case {
    const char16_t* commandLine;
    bool quick, chain;
  };
  const Case cases[] = {
      {u"/chain /q", true, true},
      {u"-Q -CHAIN", true, true},
      {u"/chain", false, true},
      {u"\"/chain /q\"", false, false},  // one quoted word
      {u"/q", true, false},
  };
  for (const Case& c : cases) {
    const app::ProgramOptions o = app::ReadProgramOptions(c.commandLine);
    EXPECT_EQ(o.quick, c.quick);
    EXPECT_EQ(o.chain, c.chain);
  }
}

}  // namespace
