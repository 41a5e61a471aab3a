#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/small_blocks.h"

namespace {

using platform::TextEncoding;
using platform::TextLineReader;

std::vector<std::u16string> AllLines(std::string_view bytes) {
  TextLineReader reader(bytes);
  std::vector<std::u16string> lines;
  std::u16string line = u"stale";
  while (reader.Next(line)) lines.push_back(line);
  EXPECT_TRUE(line.empty());
  return lines;
}

struct LineCase {
  std::string bytes;
  TextEncoding encoding;
  std::vector<std::u16string> lines;
};

TEST(TextLineReader, SplitsLinesAndDecodesEachEncoding) {
  using namespace std::string_literals;
  const LineCase cases[] = {
      {"", TextEncoding::Legacy, {}},
      {"\xEF\xBB\xBF", TextEncoding::Utf8, {}},
      {"\xFF\xFE", TextEncoding::Utf16LE, {}},
      {"a", TextEncoding::Legacy, {u"a"}},
      {"a\r\nb", TextEncoding::Legacy, {u"a", u"b"}},
      {"a\rb\nc\r\n", TextEncoding::Legacy, {u"a", u"b", u"c"}},
      {"a\n\n", TextEncoding::Legacy, {u"a", u""}},
      {"\n\r\r\n", TextEncoding::Legacy, {u"", u"", u""}},
      {"a\n\rb", TextEncoding::Legacy, {u"a", u"", u"b"}},
      {"\x93\xFA\x96\x7B\r\nx", TextEncoding::Legacy, {u"日本", u"x"}},
      {"\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC 1\r\n2", TextEncoding::Utf8, {u"日本 1", u"2"}},
      {"\xEF\xBB\xBF" "a\xFF" "b", TextEncoding::Utf8, {u"a\uFFFDb"}},
      {"\xFF\xFE\xE5\x65\x2C\x67\r\0\n\0x\0"s, TextEncoding::Utf16LE, {u"日本", u"x"}},
      {"\xFE\xFF\x65\xE5\x67\x2C\0\r\0x"s, TextEncoding::Utf16BE, {u"日本", u"x"}},
      {"\xFF\xFE" "a\0b"s, TextEncoding::Utf16LE, {u"a\uFFFD"}},
      {"\xFF\xFE" "a\0\n\0b"s, TextEncoding::Utf16LE, {u"a", u"\uFFFD"}},
      {"\xFF\xFE\x3D\xD8\0\xDC"s, TextEncoding::Utf16LE, {u"\U0001F400"}},
      // A line feed's low byte inside a UTF-16 unit is no break.
      {"\xFF\xFE\x0A\x30\x0D\x30"s, TextEncoding::Utf16LE, {u"\u300A\u300D"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(TextLineReader(c.bytes).Encoding(), c.encoding);
    EXPECT_EQ(AllLines(c.bytes), c.lines);
  }
}

TEST(TextLineReader, LongLineIsOneLine) {
  std::string bytes(5'000'000, 'x');
  bytes += "\r\ny";
  auto lines = AllLines(bytes);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 5'000'000u);
  EXPECT_EQ(lines[1], u"y");
}

// Lone CRs far from any LF: each byte must be searched once, or this never ends.
TEST(TextLineReader, ManyLinesWithLoneCarriageReturns) {
  std::string bytes;
  for (int i = 0; i < 300'000; ++i) bytes += "ab\r";
  bytes += "\n";
  TextLineReader reader(bytes);
  std::u16string line;
  int count = 0;
  while (reader.Next(line)) count += line == u"ab";
  EXPECT_EQ(count, 300'000);
}

// ASCII lines of UTF-8 and legacy files come back as their bytes; every other line
// is decoded, and Next gives the same text either way.
TEST(TextLineReader, NextLineHandsOutAsciiLinesAsBytes) {
  using namespace std::string_literals;
  using Form = TextLineReader::LineForm;
  struct FormCase {
    std::string bytes;
    std::vector<Form> forms;
  };
  const FormCase cases[] = {
      {"", {}},
      {"ab\r\n\x93\xFA\r\n\tx\x01\x7F", {Form::Ascii, Form::Decoded, Form::Ascii}},
      {"\xEF\xBB\xBF" "a b\n\xE6\x97\xA5\n\n", {Form::Ascii, Form::Decoded, Form::Ascii}},
      {"\xFF\xFE" "a\0\n\0b\0"s, {Form::Decoded, Form::Decoded}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    TextLineReader reader(c.bytes);
    std::vector<Form> forms;
    std::vector<std::u16string> lines;
    std::string_view ascii;
    std::u16string line;
    for (Form f; (f = reader.NextLine(ascii, line)) != Form::End;) {
      forms.push_back(f);
      lines.push_back(f == Form::Ascii ? std::u16string(ascii.begin(), ascii.end()) : line);
    }
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(forms, c.forms);
    EXPECT_EQ(lines, AllLines(c.bytes));
  }
}

// Line ends are searched several bytes at a time: a break, a tab or another control
// byte, or a non-ASCII byte at every position of a word must still be found exactly.
TEST(TextLineReader, BreaksAndOddBytesAtEveryOffset) {
  for (std::size_t at = 0; at < 20; ++at) {
    for (const char* odd : {"\r", "\n", "\r\n", "\t", "\x01", "\x0D\x0A", "\xC3\xA9"}) {
      std::string bytes = std::string(at, 'a') + odd + std::string(20 - at, 'b') + "\nz";
      std::vector<std::u16string> expected;
      std::u16string first(at, u'a');
      std::u16string rest(20 - at, u'b');
      std::string o = odd;
      if (o == "\t" || o == "\x01") {
        expected = {first + static_cast<char16_t>(o[0]) + rest, u"z"};
      } else if (o == "\xC3\xA9") {
        expected = {first + u"\u00E9" + rest, u"z"};
      } else {
        expected = {first, rest, u"z"};
      }
      SCOPED_TRACE(testing::PrintToString(bytes));
      EXPECT_EQ(AllLines("\xEF\xBB\xBF" + bytes), expected);
    }
  }
}

// Read in blocks of a few bytes, a text gives the lines it gives whole, in the same
// forms, wherever a block ends: within a CR LF, a UTF-8 or code page 932 character,
// a UTF-16 unit or surrogate pair, a line longer than a block; with the last block
// empty or not; with or without a break after the last line.
TEST(TextLineReader, BlocksGiveTheLinesOfTheWholeText) {
  using namespace std::string_literals;
  using Form = TextLineReader::LineForm;
  const std::string texts[] = {
      "ab\r\ncd\r\n",
      "ab\rcd\r\r\nef\n\rgh",
      "\xEF\xBB\xBF" "a\xE6\x97\xA5" "b\r\n\xF0\x9F\x90\x80\r\nlong line of many bytes\r\n",
      "\x93\xFA\x96\x7B x\r\nab",
      "\xFF\xFE" "a\0\r\0\n\0\x3D\xD8\0\xDC\r\0b\0"s,
      "\xFE\xFF\0a\0\r\0\n\xD8\x3D\xDC\0\0\r\0b\0"s,
      "\xFF\xFE" "a\0b"s,
      "\xEF\xBB",
  };
  for (const std::string& text : texts) {
    std::vector<Form> wholeForms;
    std::vector<std::u16string> wholeLines;
    TextLineReader whole(text);
    std::string_view ascii;
    std::u16string line;
    for (Form f; (f = whole.NextLine(ascii, line)) != Form::End;) {
      wholeForms.push_back(f);
      wholeLines.push_back(f == Form::Ascii ? std::u16string(ascii.begin(), ascii.end()) : line);
    }
    for (std::size_t block = 1; block <= text.size() + 1; ++block) {
      SCOPED_TRACE(testing::PrintToString(text) + " in blocks of " + std::to_string(block));
      test_support::SmallBlocks source(text);
      TextLineReader reader(source, block);
      EXPECT_EQ(reader.Encoding(), whole.Encoding());
      std::vector<Form> forms;
      std::vector<std::u16string> lines;
      for (Form f; (f = reader.NextLine(ascii, line)) != Form::End;) {
        forms.push_back(f);
        lines.push_back(f == Form::Ascii ? std::u16string(ascii.begin(), ascii.end()) : line);
      }
      EXPECT_EQ(forms, wholeForms);
      EXPECT_EQ(lines, wholeLines);
      EXPECT_FALSE(reader.Failed());
    }
  }
}

// The runs of whole lines hold every byte after the mark once, each run ending
// with a break unless it is the last; a text that one read took whole restarts.
TEST(TextLineReader, RunsOfLinesCoverTheText) {
  const std::string text = "\xEF\xBB\xBFhk 1\r\n0 0 1 1\r\rci 0 0 5\nlast";
  for (std::size_t block = 1; block <= text.size() + 1; ++block) {
    SCOPED_TRACE(block);
    test_support::SmallBlocks source(text);
    TextLineReader reader(source, block);
    std::string seen;
    for (std::string_view run; !(run = reader.NextLines()).empty();) {
      if (seen.size() + run.size() < text.size() - 3) {
        EXPECT_TRUE(run.back() == '\r' || run.back() == '\n');
      }
      seen += run;
    }
    EXPECT_EQ(seen, text.substr(3));
    EXPECT_EQ(reader.Restart(), block >= text.size());
  }
  TextLineReader inMemory(text);
  while (!inMemory.NextLines().empty()) {
  }
  ASSERT_TRUE(inMemory.Restart());
  std::u16string line;
  ASSERT_TRUE(inMemory.Next(line));
  EXPECT_EQ(line, u"hk 1");
}

TEST(TextLineReader, FailedReadEndsTheLines) {
  test_support::SmallBlocks source("ab\r\ncd\r\nef\r\n", 6);
  TextLineReader reader(source, 4);
  std::u16string line;
  std::vector<std::u16string> lines;
  while (reader.Next(line)) lines.push_back(line);
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(lines, std::vector<std::u16string>{u"ab"});
}

}  // namespace
