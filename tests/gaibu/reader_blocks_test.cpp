// A file is read a block at a time: wherever the blocks end, the state must be the
// one that reading the same bytes whole gives, tables sized alike; and a file that
// fails to read part way leaves the initial state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"
#include "support/small_blocks.h"
#include "support/test_support.h"

namespace gaibu {
namespace {

using test_support::SmallBlocks;
using test_support::U;
using test_support::Utf16Bytes;

// The code units of s without the mark.
std::string Units(std::u16string_view s, bool bigEndian) { return Utf16Bytes(s, bigEndian).substr(2); }

struct Case {
  const char* name;
  std::string head;  // the mark, if any, before the blanks that move the rest along
  std::string body;
};

// Each case's text is tried with every number of leading blanks below the block
// size, so that a block's end falls at every offset of what follows, the file's
// end included (an empty last block).
std::vector<Case> Cases() {
  const std::string utf8 = "\xEF\xBB\xBF";
  const std::u16string sixteen =
      U("ch 0 0 1 0 \"a\U0001F400b\r\n0 0 1 1\r\ncn\"$ＭＳ ゴシック\r\nBL 1 2 扉");
  return {
      {"CR LF", "", "hk 1.5\r\nmsg\r\n0 0 100 0\r\ncs 40 2 1 0 \"100\r\n"},
      {"lone CRs", "", "pl\r1 1 2 2\r3 3 4 4\r#\r"},
      {"UTF-8 characters", utf8, "ch 0 0 1 0 \"日本\xF0\x9F\x90\x80\r\nlgn 名前 あ\r\nhp1 5 5"},
      {"code page 932 characters", "", "ch 0 0 1 0 \"\x93\xFA\x96\x7B\r\nBL 0 0 \x94\xE0\r\n"},
      {"quoted texts", "", "file=C:\\a b=c\r\nch 1 2 1 0 \"x \"y\" = z \r\ncn\"$font name\n"},
      {"UTF-16 LE surrogate pair", Utf16Bytes(u"", false), Units(sixteen, false)},
      {"UTF-16 BE surrogate pair", Utf16Bytes(u"", true), Units(sixteen, true)},
      {"last line without a break", "", "lc3\r\nci 0 0 5 0 90 1 0"},
  };
}

template <class T>
std::size_t Room(const std::vector<T>& table) {
  return table.capacity();
}

TEST(ReaderBlocks, EveryBlockEndGivesTheWholeTextsState) {
  for (const Case& c : Cases()) {
    const bool utf16 = c.head.size() == 2;
    for (std::size_t block : {1, 2, 3, 5, 8}) {
      for (std::size_t pad = 0; pad < block; ++pad) {
        const std::string blanks =
            utf16 ? Units(std::u16string(pad, u' '), c.head[0] == '\xFE') : std::string(pad, ' ');
        const std::string text = c.head + blanks + c.body;
        SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block) + ", " +
                     std::to_string(pad) + " blanks");
        TJGdata whole;
        ASSERT_TRUE(whole.ReadTempText(text));
        TJGdata blocks;
        SmallBlocks source(text);
        ASSERT_EQ(TJGdataAccess::ReadTempSource(blocks, source, block), TempFileStatus::Read);
        EXPECT_EQ(DumpJson(blocks), DumpJson(whole));
        EXPECT_EQ(Room(blocks.EntNo), Room(whole.EntNo));
        EXPECT_EQ(Room(blocks.EntLine), Room(whole.EntLine));
        EXPECT_EQ(Room(blocks.EntText), Room(whole.EntText));
      }
    }
  }
}

// The lines read before the failure do not survive it, whether it comes while the
// tables are sized (the first pass over the text) or while they are filled.
TEST(ReaderBlocks, FailureMidwayLeavesTheInitialState) {
  const std::string text = "\xEF\xBB\xBFhk 7\r\n0 0 10 0\r\nhp1 5 5\r\nci 0 0 5\r\n";
  for (std::size_t failAt = 0; failAt <= 2 * text.size(); ++failAt) {
    SCOPED_TRACE(failAt);
    TJGdata g;
    g.Jikukaku = 3;
    SmallBlocks source(text, failAt);
    EXPECT_EQ(TJGdataAccess::ReadTempSource(g, source, 4), TempFileStatus::Unreadable);
    EXPECT_EQ(DumpJson(g), DumpJson(TJGdata()));
    EXPECT_EQ(g.EntLine.capacity(), 0u);
  }
}

}  // namespace
}  // namespace gaibu
