// The splitters of a line against the reference one, on the lines where a shortcut
// is likeliest to part from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/splitters.h"

namespace {

std::string Numbers(int from, int to) {
  std::string s;
  for (int k = from; k <= to; ++k) {
    s += ' ';
    s += std::to_string(k);
  }
  return s;
}

std::vector<std::string> TrickyLines() {
  using namespace std::string_literals;
  std::vector<std::string> lines = {
      // blanks, tabs and blanks at the end
      "", " ", "\t", " \t ", "hk 1.5", "  hk   1.5", "hk\t2.5", "\t\thk", "hk 1.5 ", "hk 1.5 \t ",
      "1\t2\t3\t4", "  1 2 3 4  ",
      // quotes and '='
      "\"", "=", "\"\"", "==", "a=b c", "=a b", "a \"b c", "a\"b c", "\"abc def", "a b\"", "a b=",
      "ch 0 0 1 0 \"a  b\tc \"d\"", "cn$x=y z\x01", "file=C:\\jw data\\a b.jww", "cs 1 2 1 0 \"3,640",
      "a \" b", "a = b", "a\t\"\tb", "x=\"y\"",
      // control characters, the NUL among them, and DEL, which is a field's
      "\x01", "h\x01k 2\x07", "ci 1 2 3\x1F", "a\0b c"s, "\0"s, " \x1b[0m x", "a\x7F b", "a \x01 b",
      "\"a\x01 b", "=\x02\x03", "a\x0B\x0C b",
      // bytes beyond ASCII: UTF-8, the code page, lone high bytes
      "BL 1 2 \"\xE6\x89\x89 W800", "\xE6\x89\x89 \xE7\xAA\x93", "\xE3\x80\x80x", "\x82\xA0 \x82\xA2",
      "a\xA0" "b c", "\xFF", " \x80 \x81\t\xFE ", "cn\"$\x82\x6c\x82\x72 \x96\xbe",
      // 400 fields and more, and what ends them
      "lgn" + Numbers(1, 398), "lgn" + Numbers(1, 399), "lgn" + Numbers(1, 399) + " ",
      "lgn" + Numbers(1, 399) + "\t\t", "lgn" + Numbers(1, 400), "lgn" + Numbers(1, 450),
      Numbers(1, 401), Numbers(1, 398) + " \"tail of it", Numbers(1, 399) + " \"tail", Numbers(1, 400) + " \"tail",
      Numbers(1, 399) + "=x", Numbers(1, 420) + "\x01", "hrgb" + Numbers(1, 400),
  };
  // Across the 16-byte chunks: one byte of each class at every place of lines of
  // 1 to 40 bytes that are otherwise one field, ...
  for (char c : {' ', '\t', '"', '=', '\x01', '\x80', '\0'}) {
    for (std::size_t size = 1; size <= 40; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string line(size, '7');
        line[at] = c;
        lines.push_back(line);
      }
    }
  }
  // ... and fields of every width up to 18 bytes, one or two blanks apart, some
  // with a blank at the end.
  for (std::size_t width = 1; width <= 18; ++width) {
    for (const char* gap : {" ", "  ", "\t "}) {
      std::string line;
      for (int k = 0; k < 6; ++k) line += std::string(width, static_cast<char>('a' + k)) + gap;
      lines.push_back(line);
      lines.push_back(line.substr(0, line.size() - 1));
    }
  }
  return lines;
}

// A line alone, between others, and last of its text after a break, as the reader
// and the row lookup meet it.
TEST(ReaderSplit, EverySplitterAgreesWithTheReference) {
  for (const std::string& line : TrickyLines()) {
    SCOPED_TRACE(testing::PrintToString(line));
    EXPECT_EQ(test_support::SplittersDisagree(line, 0), "");
    const std::string between = "lc2 \"x\r\n" + line + "\r\nhk 1.5\n";
    EXPECT_EQ(test_support::SplittersDisagree(between, 8), "");
    const std::string last = "hq\n" + line;
    EXPECT_EQ(test_support::SplittersDisagree(last, 3), "");
  }
}

}  // namespace
