// Whatever the host folder holds, reading it must neither crash nor hang, and what
// cannot be read is ignored. Run under the sanitizer build these catch memory faults.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"
#include "support/test_support.h"

namespace gaibu {
namespace {

std::string SamplePath() { return K482_SOURCE_DIR "/examples/host-folder/JWC_TEMP.TXT"; }

using test_support::ReadBytes;

class ReaderRobustness : public testing::Test {
 protected:
  // Reads bytes as the host's file; the dump walks every table the reader filled.
  void ReadAsFile(const std::string& bytes) {
    TJGdata g;
    g.ReadTempText(bytes);
    ASSERT_EQ(g.EntNo.size(), static_cast<std::size_t>(g.EntN));
    ASSERT_FALSE(DumpJson(g).empty());
  }
};

TEST_F(ReaderRobustness, OddFiles) {
  using namespace std::string_literals;
  const std::string cases[] = {
      "",
      "\xEF\xBB\xBF",
      "\xFF\xFE",
      "\xFE\xFF",
      "\xFF\xFE\x41",  // truncated UTF-16
      "\xFE\xFF\xD8\x3D\x00\x0A\xDC\x00",  // lone surrogates
      "\r\n\r\r\n\n",
      "\"\"\"\"\"",
      "= = = \" \"",
      "hp\"1 2 3",
      "\0\0\0\0ci 0 0 1\0"s,
      "\xEF\xBB\xBF\xC3\x28\xE2\x82\xF0\x9F\x92",
      "\x82\r\n\x82",  // a lead byte cut by the line end
      std::string(1000, '"'),
      std::string(1000, ' ') + "hk 1",
      "lgn" + std::string(5000, ' ') + "x",
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    ReadAsFile(bytes);
  }
}

// Lines of 50 million characters: separators everywhere, or one quoted text.
TEST(ReaderHugeLines, TakeLinearTime) {
  std::u16string blanks = u"hrgb";
  for (int i = 0; i < 10'000'000; ++i) blanks += u" 1234";
  TJGdata g;
  TJGdataAccess::ReadTempLine(g, blanks);
  EXPECT_EQ(g.RGB[355], 1234);
  std::u16string text = u"ch 0 0 1 0 \"" + std::u16string(50'000'000, u' ');
  TJGdataAccess::ReadTempLine(g, text);
  ASSERT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText[0].st.size(), 50'000'000u);
}

TEST_F(ReaderRobustness, EveryPrefixOfTheSample) {
  std::string sample = ReadBytes(SamplePath());
  ASSERT_FALSE(sample.empty());
  for (std::size_t n = 0; n <= sample.size(); ++n) ReadAsFile(sample.substr(0, n));
}

TEST_F(ReaderRobustness, RandomBytesAndMutations) {
  std::string sample = ReadBytes(SamplePath());
  ASSERT_FALSE(sample.empty());
  std::mt19937 rng(482);
  auto below = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  // Bytes the reader treats specially are drawn more often than the rest.
  static constexpr char kSpecial[] = "\r\n \t\"=$-#0123456789.eE+lnhpcsz\xEF\xBB\xBF\xFF\xFE\x82\x00";
  const std::string special(kSpecial, sizeof kSpecial - 1);
  auto randomByte = [&]() -> char {
    return below(2) ? special[below(special.size())] : static_cast<char>(below(256));
  };
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    if (round % 2 == 0) {
      std::size_t size = below(400);
      for (std::size_t i = 0; i < size; ++i) bytes += randomByte();
    } else {
      bytes = sample;
      std::size_t edits = 1 + below(12);
      for (std::size_t e = 0; e < edits && !bytes.empty(); ++e) {
        std::size_t at = below(bytes.size());
        switch (below(4)) {
          case 0: bytes[at] = randomByte(); break;
          case 1: bytes.insert(at, 1, randomByte()); break;
          case 2: bytes.erase(at, 1 + below(8)); break;
          default: bytes.insert(at, bytes.substr(below(bytes.size()), below(64))); break;
        }
      }
    }
    SCOPED_TRACE(round);
    ReadAsFile(bytes);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace gaibu
