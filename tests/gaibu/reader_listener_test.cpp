// What the reader tells a listener about each line: the row that took it, or why
// none did, with the line's number as an editor counts lines; and that listening
// changes nothing of what is read.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"
#include "support/small_blocks.h"
#include "support/test_support.h"

namespace gaibu {
namespace {

using test_support::Show;
using test_support::U;

struct Told {
  long long number = 0;
  std::u16string key;  // the row's key for a line read, the first field for one ignored
  bool ignored = false;
  std::u16string text;
  IgnoredBecause reason = IgnoredBecause::UnknownKey;
  int fields = 0;
  std::vector<std::pair<int, int>> forms;
};

class Recorder : public ReadListener {
 public:
  void LineRead(long long number, std::u16string_view key) override {
    Told& t = told.emplace_back();
    t.number = number;
    t.key = key;
  }
  void LineIgnored(const IgnoredLine& line) override {
    Told& t = told.emplace_back();
    t.number = line.number;
    t.key = line.key;
    t.ignored = true;
    t.text = line.text;
    t.reason = line.reason;
    t.fields = line.fields;
    for (const FieldCountRange& r : line.forms) t.forms.emplace_back(r.min, r.max);
  }
  std::vector<Told> told;
};

std::vector<Told> Listen(std::string_view bytes) {
  TJGdata g;
  Recorder recorder;
  g.SetReadListener(&recorder);
  EXPECT_TRUE(g.ReadTempText(bytes));
  return recorder.told;
}

constexpr int kMore = INT_MAX;
using Forms = std::vector<std::pair<int, int>>;

TEST(ReaderListener, TellsWhyALineIsIgnored) {
  struct Case {
    const char* line;
    IgnoredBecause reason;
    int fields;
    Forms forms;
  };
  const Case cases[] = {
      {"foo 1 2", IgnoredBecause::UnknownKey, 3, {{4, 4}}},
      {"0 0 10", IgnoredBecause::UnknownKey, 3, {{4, 4}}},
      {"hs 1 2", IgnoredBecause::TooFewFields, 3, {{17, kMore}}},
      {"hk", IgnoredBecause::TooFewFields, 1, {{2, kMore}}},
      {"hp1 5", IgnoredBecause::TooFewFields, 2, {{3, kMore}}},
      {"ci 0 0 5 0", IgnoredBecause::FieldCount, 5, {{4, 4}, {8, kMore}}},
      {"ci 0 0 5 ", IgnoredBecause::FieldCount, 5, {{4, 4}, {8, kMore}}},
      {"pt 1 2 3 4", IgnoredBecause::FieldCount, 5, {{3, 3}, {6, kMore}}},
      {"sl 0 0 1 1 2", IgnoredBecause::FieldCount, 6, {{5, 5}, {7, 7}, {9, kMore}}},
      {"sc 0 0 5 1 0 0 90", IgnoredBecause::TooFewFields, 8, {{9, kMore}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<Told> told = Listen(std::string(c.line) + "\r\n");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].ignored);
    EXPECT_EQ(told[0].number, 1);
    EXPECT_EQ(told[0].text, U(c.line));
    EXPECT_EQ(told[0].reason, c.reason);
    EXPECT_EQ(told[0].fields, c.fields);
    EXPECT_EQ(told[0].forms, c.forms);
  }
}

// Every kind of line break counts once, empty lines count, and the mark is no line:
// the numbers are those an editor shows.
TEST(ReaderListener, NumbersLinesAsAnEditorDoes) {
  const std::string file = "\xEF\xBB\xBFhk 1\r\nfoo\r\n\r\nlc3\rbar\n  \nci 0 0 5\n0 0 1 1\nbaz";
  std::vector<Told> told = Listen(file);
  std::vector<std::pair<long long, std::string>> got;
  for (const Told& t : told) got.emplace_back(t.number, (t.ignored ? "ignored " : "") + Show(t.key));
  const std::vector<std::pair<long long, std::string>> expected = {
      {1, "hk"}, {2, "ignored foo"}, {4, "lc"}, {5, "ignored bar"},
      {7, "ci"}, {8, ""},            {9, "ignored baz"}};
  EXPECT_EQ(got, expected);
}

// A decoded line (UTF-16, or characters beyond ASCII) is shown as it stood, blanks
// and text after the quote included, not as the fields it was split into.
TEST(ReaderListener, ShowsTheWholeLine) {
  const std::u16string line = U("未知  1 \"二 三");
  for (bool bigEndian : {false, true}) {
    std::vector<Told> told = Listen(test_support::Utf16Bytes(line + u"\r\n", bigEndian));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, line) << Show(told[0].text);
    EXPECT_EQ(told[0].key, U("未知"));
  }
  // An ideographic blank separates nothing: it belongs to the key.
  std::vector<Told> told = Listen("\xEF\xBB\xBF" "hk\xE3\x80\x80 1\r\n");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text, U("hk\u3000 1"));
  EXPECT_EQ(told[0].reason, IgnoredBecause::UnknownKey);
}

// What a listener hears of a line a row took but may not have read as meant.
struct Doubt {
  long long number = 0;
  std::u16string key;
  int fields = 0, fieldsRead = 0;
  bool lastReadIsText = false;
  std::vector<std::pair<int, bool>> unread;
  ValueInKey keyValue = ValueInKey::AsWritten;
  std::vector<std::pair<int, int>> keyForms;
};

class DoubtRecorder : public ReadListener {
 public:
  void LineRead(long long, std::u16string_view) override {}
  void LineIgnored(const IgnoredLine&) override {}
  void LineDoubtful(const DoubtfulLine& line) override {
    Doubt& d = doubts.emplace_back();
    d.number = line.number;
    d.key = line.key;
    d.fields = static_cast<int>(line.fields.size());
    d.fieldsRead = line.fieldsRead;
    d.lastReadIsText = line.lastReadIsText;
    for (const UnreadNumber& u : line.unreadNumbers) d.unread.emplace_back(u.field, u.whole);
    d.keyValue = line.keyValue;
    for (const FieldCountRange& r : line.keyForms) d.keyForms.emplace_back(r.min, r.max);
  }
  std::vector<Doubt> doubts;
};

std::vector<Doubt> Doubts(std::string_view bytes) {
  TJGdata g;
  DoubtRecorder recorder;
  g.SetReadListener(&recorder);
  EXPECT_TRUE(g.ReadTempText(bytes));
  return recorder.doubts;
}

// Lines a row takes although they do not read as they look: what was dropped, which
// numbers hold none, what became of a key's value.
TEST(ReaderListener, TellsOfLinesReadOtherThanTheyLook) {
  using V = ValueInKey;
  using Unread = std::vector<std::pair<int, bool>>;
  struct Case {
    const char* line;
    const char* key;
    int fields, fieldsRead;
    bool lastReadIsText;
    Unread unread;
    V keyValue;
    Forms keyForms;
  };
  const Case cases[] = {
      // The text's '"' forgotten: its first word alone is the text.
      {"ch 0 0 1 0 3640 x 2730", "ch", 8, 6, true, {}, V::AsWritten, {}},
      // Four fields whose first is no number: a line, that field read as 0.
      {"xx 1 2 3", "", 4, 4, false, {{0, false}}, V::AsWritten, {}},
      {"pt 1 2 3", "", 4, 4, false, {{0, false}}, V::AsWritten, {{3, 3}, {6, kMore}}},
      {"0 0 1e999 zz", "", 4, 4, false, {{2, false}, {3, false}}, V::AsWritten, {}},
      // A key's value: missing, unreadable, beyond the key, longer than it reads.
      {"lc 2", "lc", 2, 1, false, {}, V::Missing, {}},
      {"lcx", "lc", 1, 1, false, {}, V::Unreadable, {}},
      {"cc9", "cc", 1, 1, false, {}, V::OutOfRange, {}},
      {"hp0 1 2", "hp", 3, 1, false, {}, V::OutOfRange, {}},
      {"hp 1 2", "hp", 3, 1, false, {}, V::Missing, {}},
      {"lg12", "lg", 1, 1, false, {}, V::FirstCharacterOnly, {}},
      {"lg 5", "lg", 2, 2, false, {}, V::Missing, {}},
      // Whole numbers and the fields after those a row reads.
      {"lc10 1.5", "lc", 2, 2, false, {{1, true}}, V::AsWritten, {}},
      {"hk 1 2", "hk", 3, 2, false, {}, V::AsWritten, {}},
      {"cn$MS Gothic", "cn$", 2, 1, false, {}, V::AsWritten, {}},
      {"BL 1 2 name more", "BL", 5, 4, true, {}, V::AsWritten, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<Doubt> doubts = Doubts(std::string("lc1\r\n") + c.line + "\r\n");
    ASSERT_EQ(doubts.size(), 1u);
    const Doubt& d = doubts[0];
    EXPECT_EQ(d.number, 2);
    EXPECT_EQ(d.key, U(c.key));
    EXPECT_EQ(d.fields, c.fields);
    EXPECT_EQ(d.fieldsRead, c.fieldsRead);
    EXPECT_EQ(d.lastReadIsText, c.lastReadIsText);
    EXPECT_EQ(d.unread, c.unread);
    EXPECT_EQ(d.keyValue, c.keyValue);
    EXPECT_EQ(d.keyForms, c.keyForms);
  }
}

// A line's bytes that the reader does not take as written, as it tells them.
struct MisreadRun {
  std::size_t offset, length;
  std::u16string stored;
  bool operator==(const MisreadRun&) const = default;
};

class MisreadRecorder : public ReadListener {
 public:
  void LineRead(long long, std::u16string_view) override {}
  void LineIgnored(const IgnoredLine&) override {}
  void LineMisread(const MisreadLine& line) override {
    numbers.push_back(line.number);
    std::vector<MisreadRun>& runs = told.emplace_back();
    for (const BytesReadOtherwise& b : line.bytes) runs.push_back({b.offset, b.length, b.stored});
  }
  std::vector<long long> numbers;
  std::vector<std::vector<MisreadRun>> told;
};

MisreadRecorder Misreads(std::string_view bytes) {
  TJGdata g;
  MisreadRecorder recorder;
  g.SetReadListener(&recorder);
  EXPECT_TRUE(g.ReadTempText(bytes));
  return recorder;
}

// Bytes that are stored as something else, or not at all: each run told with its
// offset in the line, in code page 932 and in UTF-8, for held lines and ignored ones.
TEST(ReaderListener, TellsOfBytesReadOtherwise) {
  struct Case {
    const char* line;  // after the mark for UTF-8
    bool utf8;
    std::vector<MisreadRun> runs;
  };
  const std::u16string fffd = u"\uFFFD";
  const Case cases[] = {
      // 0x85 0x40 is no character: the lead byte alone is U+FFFD, then '@'.
      {"ch 0 0 1 0 \"\x85\x40x", false, {{12, 1, fffd}}},
      // A lead byte with no trail byte, at the line's end.
      {"ch 0 0 1 0 \"end\x81", false, {{15, 1, fffd}}},
      // The single bytes Windows reads as characters of their own, adjacent ones together.
      {"ch 0 0 1 0 \"\x80 \xA0\xFD\xFE\xFF", false, {{12, 1, u"\u0080"}, {14, 4, u"\uF8F0\uF8F1\uF8F2\uF8F3"}}},
      // Control characters: dropped before a text (but a tab, which parts fields) and in it.
      {"ch\t0 0 1 0 \"a\x01" "b\tc", false, {{13, 1, u""}, {15, 1, u""}}},
      {"lc\x07" "3", false, {{2, 1, u""}}},
      {"foo \x01\x02 \x85", false, {{4, 2, u""}, {7, 1, fffd}}},  // ignored, told all the same
      // UTF-8: each maximal ill-formed subpart is one U+FFFD.
      {"ch 0 0 1 0 \"\xE5\xAF", true, {{12, 2, fffd}}},
      // C0 and a surrogate's ED A0 are never a character's start: each byte its own.
      {"ch 0 0 1 0 \"\xC0\xAFx\xED\xA0\x80", true, {{12, 2, fffd + fffd}, {15, 3, fffd + fffd + fffd}}},
      {"ch 0 0 1 0 \"\xF0\x9F\x98", true, {{12, 3, fffd}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string bytes = (c.utf8 ? "\xEF\xBB\xBFlc1\r\n" : "lc1\r\n") + std::string(c.line) + "\r\n";
    const MisreadRecorder r = Misreads(bytes);
    ASSERT_EQ(r.numbers, std::vector<long long>{2});
    EXPECT_EQ(r.told[0], c.runs);
  }
}

// What a host and the writer write reads exactly as written: not one line is in
// doubt, whichever numbers are 0, whatever the text holds, and a blank at a line's
// end adds nothing to doubt.
TEST(ReaderListener, DoubtsNoLineAHostWrites) {
  for (const char* file : {"/every_kind.txt", "/every_kind.reemit.txt", "/template.expected.txt"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(Doubts(test_support::ReadBytes(std::string(K482_TEST_DATA) + file)).empty());
  }
  const std::string lines =
      "hq\r\nhk 0\r\nlg0 2\r\nlgn1 2 3\r\nlc10 -0\r\ncn\"$A B\r\ncn0 0 .5 0 $F\r\n"
      "cc0\r\nhp1 0 0\r\nhhp4\r\n-0 0. 1e-400 0e5\r\nch 0 0 1 0 \"a b \"c\r\n"
      "pt 1 2 0 0 0\r\nhp2ln 1 2 \r\n";
  EXPECT_TRUE(Doubts(lines).empty());
  EXPECT_TRUE(Misreads(lines).numbers.empty());
  // Texts full of two-byte characters, half-width katakana, and second bytes 0x5C
  // (ソ, 表, 能), in code page 932 and in UTF-8; a tab between fields.
  const std::string cp932 =
      "ch 0 0 1 0 \"\x90\xA1\x96\x40 \xB1\xB2\xB3 \x83\x5C\x95\x5C\x94\x5C\r\n"
      "ch\t0 0 1 0 \"\x82\xA0\x81\x7E\x81\x40\xDF\r\n";
  EXPECT_TRUE(Misreads(cp932).numbers.empty());
  EXPECT_TRUE(Misreads("\xEF\xBB\xBF" "ch 0 0 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95 \xEF\xBD\xB1 \xF0\x9F\x98\x80\r\n").numbers.empty());
  for (const char* file : {"/every_kind.txt", "/every_kind.reemit.txt", "/template.expected.txt",
                           "/chain-folder.leave-in-place.txt"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(Misreads(test_support::ReadBytes(std::string(K482_TEST_DATA) + file)).numbers.empty());
  }
  for (const char* sample : {"/examples/host-folder/JWC_TEMP.TXT", "/examples/chain-folder/JWC_TEMP.TXT",
                             "/examples/general-folder/JWC_TEMP.TXT"}) {
    SCOPED_TRACE(sample);
    EXPECT_TRUE(Misreads(test_support::ReadBytes(std::string(K482_SOURCE_DIR) + sample)).numbers.empty());
  }
}

// Listening must not change what is read: the whole state, dumped, is the same
// with and without a listener, in every encoding.
TEST(ReaderListener, ReadsTheSameState) {
  const std::string file = test_support::ReadBytes(K482_TEST_DATA "/every_kind.txt");
  ASSERT_FALSE(file.empty());
  const std::u16string text = platform::Utf8ToUtf16(file.substr(3));
  for (const std::string& bytes :
       {file, test_support::Utf16Bytes(text, false), test_support::Utf16Bytes(text, true),
        file.substr(3) + "foo\r\nci 0 0\r\n"}) {
    TJGdata plain, listened;
    Recorder recorder;
    listened.SetReadListener(&recorder);
    ASSERT_TRUE(plain.ReadTempText(bytes));
    ASSERT_TRUE(listened.ReadTempText(bytes));
    EXPECT_EQ(DumpJson(listened), DumpJson(plain));
    EXPECT_FALSE(recorder.told.empty());
    // A file larger than a block is read twice, to size the tables and to fill
    // them: the listener hears each line once, from the second reading.
    TJGdata inBlocks;
    Recorder blocksRecorder;
    inBlocks.SetReadListener(&blocksRecorder);
    test_support::SmallBlocks source(bytes);
    ASSERT_EQ(TJGdataAccess::ReadTempSource(inBlocks, source, 7), TempFileStatus::Read);
    EXPECT_EQ(DumpJson(inBlocks), DumpJson(plain));
    ASSERT_EQ(blocksRecorder.told.size(), recorder.told.size());
    for (std::size_t k = 0; k < recorder.told.size(); ++k) {
      EXPECT_EQ(blocksRecorder.told[k].number, recorder.told[k].number);
      EXPECT_EQ(blocksRecorder.told[k].key, recorder.told[k].key);
      EXPECT_EQ(blocksRecorder.told[k].ignored, recorder.told[k].ignored);
    }
  }
}

}  // namespace
}  // namespace gaibu
