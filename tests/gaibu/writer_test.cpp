// The output buffer and its storage as the exchange file: the exact bytes in both
// encodings, and the guarantee that a failed store leaves no file for the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "support/test_support.h"

namespace gaibu {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::u16string>;

using test_support::ReadBytes;

class WriterFile : public ::testing::Test {
 protected:
  static std::u16string Name(const fs::path& p) { return p.u16string(); }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }

  // Stores g's buffer as a fresh file and returns its bytes.
  std::string Stored(TJGdata& g) {
    const fs::path target = dir_ / "JWC_TEMP.TXT";
    EXPECT_TRUE(g.SaveTempFile(Name(target)));
    return ReadBytes(target);
  }

  test_support::TempFolder folder_;
  const fs::path& dir_ = folder_.Path();
};

constexpr const char* kMark = "\xEF\xBB\xBF";

TEST_F(WriterFile, LinesInTheLegacyCodePage) {
  TJGdata g;
  for (const char16_t* s : {u"lg0", u"ch 0 0 1 0 \"寸法", u"cn\"$ＭＳ ゴシック", u"ä~\\"}) g.SendMem(s);
  EXPECT_EQ(Stored(g),
            "lg0\r\n"
            "ch 0 0 1 0 \"\x90\xA1\x96\x40\r\n"
            "cn\"$\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E\r\n"
            "?~\\\r\n");
}

TEST_F(WriterFile, LinesInUtf8WithMark) {
  TJGdata g;
  g.MojiCode = true;
  for (const char16_t* s : {u"lg0", u"ch 0 0 1 0 \"寸法ä", u"\U0001F600"}) g.SendMem(s);
  EXPECT_EQ(Stored(g), std::string(kMark) +
                           "lg0\r\n"
                           "ch 0 0 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95\xC3\xA4\r\n"
                           "\xF0\x9F\x98\x80\r\n");
}

TEST_F(WriterFile, EmptyBufferIsTheQuitLine) {
  TJGdata g;
  EXPECT_EQ(Stored(g), "hq\r\n");
  g.MojiCode = true;
  EXPECT_EQ(Stored(g), std::string(kMark) + "hq\r\n");
  g.MojiCode = false;
  g.SendMem(u"lg0");
  g.StopJwwGaibu();
  EXPECT_EQ(Stored(g), "hq\r\n");
}

TEST_F(WriterFile, CommandSequenceStoredAndStoredAgain) {
  TJGdata g;
  g.S_Init();
  g.S_LGrp(0);
  g.S_Lay(0);
  g.S_Col(1, 0);
  g.S_Attr(4);
  g.S_Line(0, 0, 100, 0);
  const std::string expected = "lg0\r\nly0\r\nlc1\r\nz3\r\n0 0 100 0\r\n";
  // An older, longer file is replaced entirely.
  std::ofstream(dir_ / "JWC_TEMP.TXT", std::ios::binary) << std::string(500, 'x');
  EXPECT_EQ(Stored(g), expected);
  EXPECT_EQ(Stored(g), expected);
  EXPECT_EQ(g.t_MemN, 5);
  EXPECT_EQ(Entries(), (std::set<std::string>{"JWC_TEMP.TXT"}));
}

TEST_F(WriterFile, LineEndingInAQuoteIsStoredUnchanged) {
  TJGdata g;
  g.S_Text(0, 0, 0, 1, 0, u"a\"");
  g.SendMem(u"lc1");
  EXPECT_EQ(Stored(g), "ch 0 0 1 0 \"a\"\r\nlc1\r\n");
}

TEST_F(WriterFile, SurrogatePairsAcrossConversionBatches) {
  TJGdata g;
  g.MojiCode = true;
  std::string expected = kMark;
  for (int i = 0; i < 40000; ++i) {
    g.SendMem(i % 2 ? u"a\U0001F600" : u"\U0001F600");
    expected += i % 2 ? "a\xF0\x9F\x98\x80\r\n" : "\xF0\x9F\x98\x80\r\n";
  }
  EXPECT_EQ(Stored(g), expected);
}

TEST_F(WriterFile, CountAndArrayDisagree) {
  TJGdata g;
  for (const char16_t* s : {u"a", u"b", u"c"}) g.SendMem(s);
  g.t_MemN = 1;
  EXPECT_EQ(Stored(g), "a\r\n");
  g.t_MemN = 10;
  EXPECT_EQ(Stored(g), "a\r\nb\r\nc\r\n");
  g.t_MemN = -1;
  EXPECT_EQ(Stored(g), "hq\r\n");
  // An append goes right after the lines in use.
  g.t_MemN = 2;
  g.SendMem(u"d");
  EXPECT_EQ(g.t_Mem, (Lines{u"a", u"b", u"d"}));
  EXPECT_EQ(g.t_MemN, 3);
}

TEST_F(WriterFile, FailedStoresLeaveNoFile) {
  TJGdata g;
  g.SendMem(u"lg0");
  // A folder that does not exist.
  EXPECT_FALSE(g.SaveTempFile(Name(dir_ / "missing" / "JWC_TEMP.TXT")));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  // A parent that is a regular file.
  std::ofstream(dir_ / "plain", std::ios::binary) << "keep";
  EXPECT_FALSE(g.SaveTempFile(Name(dir_ / "plain" / "JWC_TEMP.TXT")));
  EXPECT_EQ(ReadBytes(dir_ / "plain"), "keep");
  // A target that is a folder: the folder is not the host's file and stays.
  fs::create_directory(dir_ / "JWC_TEMP.TXT");
  EXPECT_FALSE(g.SaveTempFile(Name(dir_ / "JWC_TEMP.TXT")));
  EXPECT_TRUE(fs::is_directory(dir_ / "JWC_TEMP.TXT"));
  // An empty name.
  EXPECT_FALSE(g.SaveTempFile(u""));
  EXPECT_EQ(Entries(), (std::set<std::string>{"JWC_TEMP.TXT", "plain"}));
}

TEST_F(WriterFile, ReadOnlyFolder) {
  const fs::path folder = dir_ / "ro";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  {
    std::ofstream probe(folder / "probe");
    if (probe) GTEST_SKIP() << "permissions do not bind for this user";
  }
  TJGdata g;
  g.SendMem(u"lg0");
  EXPECT_FALSE(g.SaveTempFile(Name(folder / "JWC_TEMP.TXT")));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST(WriterBuffer, AppendsAndSmallCommands) {
  TJGdata g;
  g.SendMem(u" as is \"");
  g.S_Comment(u"abc");
  g.S_Comment(u"");
  g.AreaX2 = 420;
  g.AreaY2 = 297;
  g.S_Area();
  g.AreaX1 = -0.5;
  g.AreaY1 = 1e20;
  g.S_Area();
  EXPECT_EQ(g.t_Mem, (Lines{u" as is \"", u"h#abc", u"h#", u"hn 0 0 420 297",
                            u"hn -0.5 1E20 420 297"}));
  EXPECT_EQ(g.t_MemN, 5);
}

// A line break inside a text would end the host's command there and turn the rest
// into commands of its own: every buffered entry stays one line.
TEST_F(WriterFile, LineBreaksInTextsNeverSplitACommand) {
  TJGdata g;
  g.S_Text(0, 0, 0, 1, 0, u"a\r\n0 0 100 100");
  g.S_Dim(0, 0, 10, 0, 5, 1, 1, 0, u"10\nhq");
  g.S_Font(u"ＭＳ\r明朝");
  g.S_Comment(u"x\n\ny");
  g.SendMem(u"\rlg0\n");
  EXPECT_EQ(g.t_Mem, (Lines{u"ch 0 0 1 0 \"a0 0 100 100", u"msg", u"0 0 10 0",
                            u"cs 5 1 1 0 \"10hq", u"cn\"$ＭＳ明朝", u"h#xy", u"lg0"}));
  // A text made only of line breaks is blank and writes nothing.
  g.S_Text(0, 0, 0, 1, 0, u"\r\n");
  EXPECT_EQ(g.t_MemN, 7);
  EXPECT_EQ(Stored(g),
            "ch 0 0 1 0 \"a0 0 100 100\r\nmsg\r\n0 0 10 0\r\ncs 5 1 1 0 \"10hq\r\n"
            "cn\"$\x82\x6C\x82\x72\x96\xBE\x92\xA9\r\nh#xy\r\nlg0\r\n");
}

TEST(WriterBuffer, InitWritesNothingAndStopKeepsTheTracking) {
  TJGdata g;
  g.SendMem(u"x");
  g.S_Init();
  EXPECT_EQ(g.t_MemN, 1);
  g.S_LGrp(3);
  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(g.t_Mem.empty());
  g.S_LGrp(3);  // still the last written group
  EXPECT_EQ(g.t_MemN, 0);
  g.S_Init();
  g.S_LGrp(3);
  EXPECT_EQ(g.t_Mem, (Lines{u"lg3"}));
}

// What the texts lose on the way to the host's file: counted per character (a pair
// is one), the first named with its command, exactly as the stored bytes show; in
// UTF-8 nothing but a lone surrogate; nothing in what the samples and k482 write.
TEST_F(WriterFile, TellsWhatTheTextsLose) {
  TJGdata g;
  g.S_Init();
  g.S_Text(0, 0, 0, 1, 0, u"寸法 ①?");
  g.S_Text(0, 0, 0, 1, 0, u"café 😀 − ①");
  g.S_Text(0, 0, 0, 1, 0, u"ä");
  const TJGdata::TextLoss loss = g.LostCharacters();
  EXPECT_EQ(loss.characters, 4);
  EXPECT_EQ(loss.first, U'é');
  ASSERT_GE(loss.line, 0);
  EXPECT_NE(g.t_Mem[static_cast<std::size_t>(loss.line)].find(u"café"), std::u16string::npos);
  const std::string bytes = Stored(g);
  EXPECT_NE(bytes.find("\"caf? ? ? \x87\x40\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\"?\r\n"), std::string::npos) << bytes;

  TJGdata utf8;
  utf8.MojiCode = true;
  utf8.S_Text(0, 0, 0, 1, 0, u"café 😀 − ①");
  EXPECT_EQ(utf8.LostCharacters().characters, 0);
  utf8.S_Text(0, 0, 0, 1, 0, std::u16string(u"a") + char16_t(0xD800) + u"b");
  EXPECT_EQ(utf8.LostCharacters().characters, 1);
  EXPECT_EQ(utf8.LostCharacters().first, 0xD800u);

  for (const char* file : {"/every_kind.txt", "/every_kind.reemit.txt", "/chain-folder.leave-in-place.txt"}) {
    SCOPED_TRACE(file);
    TJGdata read;
    ASSERT_TRUE(read.ReadTempText(ReadBytes(std::string(K482_TEST_DATA) + file)));
    read.S_Init();
    read.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_GT(read.t_MemN, 0);
    EXPECT_EQ(read.LostCharacters().characters, 0);
    EXPECT_EQ(read.LostCharacters().line, -1);
  }
  for (const char* sample : {"/examples/host-folder/JWC_TEMP.TXT", "/examples/chain-folder/JWC_TEMP.TXT",
                             "/examples/general-folder/JWC_TEMP.TXT"}) {
    SCOPED_TRACE(sample);
    TJGdata read;
    ASSERT_TRUE(read.ReadTempText(ReadBytes(std::string(K482_SOURCE_DIR) + sample)));
    read.S_Init();
    read.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(read.LostCharacters().characters, 0);
  }
}

}  // namespace
}  // namespace gaibu
